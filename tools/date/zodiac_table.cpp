#include "tools/date/zodiac_table.h"

#include "conversions/zodiac_signs.h"
#include "services/focus_and_selection.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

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
     {.rows = kZodiacRanges, .accessibleName = u"誕生日の範囲"}},
    {Form10::Text1,
     u"",
     {2520, 840, 1695, 420},
     {.font = Gothic(14.25, Weight::Bold), .accessibleName = u"星座"}},
    {Form10::Command2, u"コピー", {2520, 2400, 735, 615}},
    {Form10::Command1, u"戻る", {3480, 2400, 735, 615}},
};

const ControlName kTabOrder[] = {Form10::List1, Form10::Text1, Form10::Command1, Form10::Command2};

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
    ShowResult(sign_, kZodiacSigns[ranges_->row(selected.first())].toString());
}

} // namespace zeplo
