#include "tools/date/day_count.h"

#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/window_services.h"
#include "shell/messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

namespace {

// clang-format off
const ControlDesign kControls[] = {
    {"Label1", ControlKind::Label, "日数計算", {240, 120, 1455, 375}, Gothic(14.25, Weight::Bold), Fill::SystemWindow},
    {"Label3", ControlKind::Label, "西暦YYYY年/MM月/DD日", {360, 840, 2295, 255}, Gothic(9.75), Fill::SystemHighlightedText},
    {"Text1", ControlKind::TextBox, "", {840, 1440, 1125, 270}, Gothic(9), Fill::Inherit, nullptr, "開始日"},
    {"Command1", ControlKind::Button, "結　果", {3720, 1320, 800, 630}, Gothic(9)},
    {"Label4", ControlKind::Label, "西暦YYYY年/MM月/DD日", {360, 2040, 2295, 255}, Gothic(9.75), Fill::SystemWindow},
    {"Text2", ControlKind::TextBox, "", {840, 2760, 1125, 270}, Gothic(9), Fill::Inherit, nullptr, "終了日"},
    {"Command2", ControlKind::Button, "戻る", {3960, 120, 615, 495}, Gothic(9)},
    {"Command3", ControlKind::Button, "クリア", {3840, 2520, 615, 495}, Gothic(9)},
};

const char *const kTabOrder[] = {"Text1", "Command1", "Text2", "Command2", "Command3"};

const WindowDesign kDesign = {
    "Form1", "日数計算", 4680, 3330, kToolBackground, Gothic(8.25), WindowIcon::Tool, kControls, kTabOrder,
};
// clang-format on

} // namespace

Form1::Form1(Navigator &navigator)
    : ToolWindow(kDesign, navigator, "Command2"), first_(control<QLineEdit>("Text1")),
      second_(control<QLineEdit>("Text2"))
{
    connect(control<QPushButton>("Command1"), &QPushButton::clicked, this, &Form1::countDays);
    connect(control<QPushButton>("Command3"), &QPushButton::clicked, this, [this] {
        Clear({{first_, u""}, {second_, u""}}, first_);
    });
}

void Form1::countDays()
{
    const auto from = DateOfText(first_->text());
    const auto to = from ? DateOfText(second_->text()) : std::nullopt;
    if (!from || !to) {
        Warn(messages::kEnterDateCorrectly);
        return;
    }
    messages().ShowMessage(QStringLiteral("この間の日数は、") +
                               NumberText(DaysBetween(*from, *to)) + QStringLiteral("日です"),
                           messages::kResultTitle, MessageIcon::None);
}

} // namespace zeplo
