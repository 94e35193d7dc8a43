#include "tools/date/today.h"

#include "platform/clock.h"
#include "platform/format.h"
#include "platform/window_services.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

namespace {

// clang-format off
const ControlDesign kControls[] = {
    {"Command1", ControlKind::Button, "今日？", {480, 360, 975, 615}, Gothic(9.75)},
    {"Text1", ControlKind::TextBox, "", {1920, 480, 2295, 270}, {}, Fill::Inherit, nullptr, "今日の日付"},
    {"Command3", ControlKind::Button, "何時？", {480, 1320, 975, 615}, Gothic(9.75)},
    {"Text2", ControlKind::TextBox, "", {1920, 1440, 2295, 270}, Gothic(9.75), Fill::Inherit, nullptr, "現在の時刻"},
    {"Command4", ControlKind::Button, "コピー1", {1920, 2280, 735, 495}},
    {"Command5", ControlKind::Button, "コピー2", {1920, 2880, 735, 495}},
    {"Command2", ControlKind::Button, "戻る", {3480, 2760, 735, 495}},
};

const char *const kTabOrder[] = {"Command1", "Command2", "Text1", "Command3",
                                 "Text2",    "Command4", "Command5"};

const WindowDesign kDesign = {
    "Form2", "本日の時刻", 4425, 3480, kToolBackground, {}, WindowIcon::Tool, kControls, kTabOrder,
};
// clang-format on

} // namespace

Form2::Form2(Navigator &navigator)
    : ToolWindow(kDesign, navigator, "Command2"), date_(control<QLineEdit>("Text1")),
      time_(control<QLineEdit>("Text2"))
{
    connect(control<QPushButton>("Command1"), &QPushButton::clicked, this, &Form2::showDate);
    connect(control<QPushButton>("Command3"), &QPushButton::clicked, this, &Form2::showTime);
    connect(control<QPushButton>("Command4"), &QPushButton::clicked, this, [this] {
        CopyResult(date_, u"日付をコピーしました");
        SelectAllText(date_);
    });
    connect(control<QPushButton>("Command5"), &QPushButton::clicked, this, [this] {
        CopyResult(time_, u"時刻をコピーしました");
        SelectAllText(time_);
    });
}

// Pressing the focused button again and again walks date, time, then back.
void Form2::showDate()
{
    date_->setText(FormatByPattern(CurrentDateTime(clock()), kEraDatePattern));
    SetFocus(control<QPushButton>("Command3"));
}

void Form2::showTime()
{
    time_->setText(FormatByPattern(CurrentDateTime(clock()), kTime12Pattern));
    SetFocus(control<QPushButton>("Command2"));
}

} // namespace zeplo
