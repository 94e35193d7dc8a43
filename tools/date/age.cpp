#include "tools/date/age.h"

#include "platform/age.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/window_services.h"
#include "shell/messages.h"
#include "shell/navigator.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

namespace {

// clang-format off
const ControlDesign kControls[] = {
    {"Label1", ControlKind::Label, "年齢計算", {120, 120, 1695, 375}, Gothic(15.75, Weight::Bold), Fill::SystemWindow},
    {"Label2", ControlKind::Label, "西暦YYYY年/MM月/DD日", {360, 960, 2055, 255}, Gothic(9), Fill::SystemWindow},
    {"Text1", ControlKind::TextBox, "", {360, 1440, 1215, 270}, Gothic(9), Fill::Inherit, nullptr, "生年月日"},
    {"Label4", ControlKind::Label, "年齢", {1680, 1440, 495, 255}, Gothic(9.75), Fill::SystemHighlightedText},
    {"Command2", ControlKind::Button, "結果", {240, 2520, 735, 615}, Gothic(9)},
    {"Command4", ControlKind::Button, "コピー", {1560, 2160, 735, 375}, Gothic(9)},
    {"Command3", ControlKind::Button, "クリア", {1560, 2640, 735, 375}, Gothic(9)},
    {"Text2", ControlKind::TextBox, "", {2760, 2640, 855, 420}, Gothic(14.25, Weight::Bold), Fill::Inherit, nullptr, "年齢"},
    {"Label3", ControlKind::Label, "歳", {3720, 2640, 375, 420}, Gothic(15.75, Weight::Bold), Fill::SystemWindow},
    {"Command1", ControlKind::Button, "戻る", {3480, 120, 615, 495}, Gothic(9)},
};

const char *const kTabOrder[] = {"Text1", "Command1", "Text2", "Command2", "Command3", "Command4"};

const WindowDesign kDesign = {
    "Form7", "年齢計算", 4275, 3210, kToolBackground, Gothic(9.75, Weight::Bold), WindowIcon::Tool, kControls, kTabOrder,
};
// clang-format on

} // namespace

Form7::Form7(Navigator &navigator)
    : ToolWindow(kDesign, navigator, "Command1"), birth_(control<QLineEdit>("Text1")),
      age_(control<QLineEdit>("Text2"))
{
    connect(control<QPushButton>("Command2"), &QPushButton::clicked, this, [this] {
        variables().displaySelection = 1;
        timecalc();
    });
    connect(control<QPushButton>("Command4"), &QPushButton::clicked, this, &Form7::copyAge);
    connect(control<QPushButton>("Command3"), &QPushButton::clicked, this, [this] {
        Clear({{birth_, u""}, {age_, u""}}, birth_);
    });
    birth_->installEventFilter(this);
}

Form7::Variables &Form7::variables() const
{
    return navigator().variables<Variables>();
}

void Form7::timecalc()
{
    const auto birth = DateOfText(birth_->text());
    if (!birth) {
        Warn(messages::kEnterInDateForm);
        birth_->clear();
        SetFocus(birth_);
        return;
    }
    Variables &vars = variables();
    if (vars.displaySelection == 0) {
        Warn(messages::kClickDisplayChoice);
        return;
    }
    // Birth years run from 1000 to 9999, so the age always fits.
    vars.age = std::int16_t(AgeOn(*birth, CurrentDate(clock())));
    age_->setText(NumberText(vars.age));
}

// Qt moves the focus on Tab before a line edit sees the key, so catch it here.
// The focus then moves on as usual, unless a refused date has just sent it back
// into the emptied box for the date to be typed again.
bool Form7::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == birth_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        const bool dateRefused = !IsDateText(birth_->text());
        timecalc();
        return dateRefused;
    }
    return ToolWindow::eventFilter(watched, event);
}

void Form7::copyAge()
{
    const QString text = age_->text();
    if (text.trimmed().isEmpty()) {
        Warn(messages::kEnterSomeData);
        return;
    }
    if (!CopyResultAsInteger16(age_, u"結果をコピーしました")) {
        Warn(messages::kEnterCorrectData);
        return;
    }
    variables().copied = *ToInteger16(text);
    SelectAllText(age_);
}

} // namespace zeplo
