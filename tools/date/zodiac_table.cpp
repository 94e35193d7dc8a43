#include "tools/date/zodiac_table.h"

#include "services/focus_and_selection.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <iterator>

namespace zeplo {

namespace {

const ControlDesign kControls[] = {
    {Form10::Label1,
     u"星座対照表",
     {360, 240, 1935, 375},
     {.font = Gothic(15.75, Weight::Bold), .fill = Fill::SystemHighlightedText}},
    {Form10::List1,
     u"",
     {360, 840, 1695, 2220},
     {.rows = u"3月21日～4月20日\n4月21日～5月21日\n5月22日～6月21日\n6月22日～7月22日\n"
              "7月23日～8月22日\n8月23日～9月23日\n9月24日～10月23日\n10月24日～11月22日\n"
              "11月23日～12月21日\n12月22日～1月20日\n1月21日～2月18日\n2月19日～3月20日",
      .accessibleName = u"誕生日の範囲"}},
    {Form10::Text1,
     u"",
     {2520, 840, 1695, 420},
     {.font = Gothic(14.25, Weight::Bold), .accessibleName = u"星座"}},
    {Form10::Command2, u"コピー", {2520, 2400, 735, 615}},
    {Form10::Command1, u"戻る", {3480, 2400, 735, 615}},
};

const ControlName kTabOrder[] = {Form10::List1, Form10::Text1, Form10::Command1, Form10::Command2};

// The sign of each row of List1, in the same order.
const char16_t *const kSignNames[] = {
    u"おひつじ座", u"おうし座", u"ふたご座", u"かに座", u"しし座",     u"おとめ座",
    u"てんびん座", u"さそり座", u"いて座",   u"やぎ座", u"みずがめ座", u"うお座",
};

} // namespace

const WindowDesign Form10::kDesign = {
    .name = "Form10",
    .caption = u"星座対照表",
    .clientWidth = 4455,
    .clientHeight = 3315,
    .controls = kControls,
    .tabOrder = kTabOrder,
};

Form10::Form10(WindowContext &context)
    : ToolWindow(kDesign, context, Command1),
      ranges_(control(List1)),
      sign_(control(Text1))
{
    Q_ASSERT(ranges_->count() == int(std::size(kSignNames)));
    // Without a current row the list would make its first row current when it
    // takes the focus, and the first arrow key would then skip that row.
    ranges_->setCurrentIndex(QModelIndex());
    // Mouse and arrow keys both change the selection; a click on the row
    // already selected changes nothing and leaves a typed name alone.
    connect(ranges_, &QListWidget::itemSelectionChanged, this, &Form10::showSign);
    connect(control(Command2), &QPushButton::clicked, this,
            [this] { CopyResultAndSelectAll(sign_, u"星座名をコピーしました"); });
}

void Form10::showSign()
{
    const QList<QListWidgetItem *> selected = ranges_->selectedItems();
    if (selected.isEmpty())
        return;
    ShowResult(sign_, QString::fromUtf16(kSignNames[ranges_->row(selected.first())]));
}

} // namespace zeplo
