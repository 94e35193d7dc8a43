/*
 * Shows the date and the time on request: each of two buttons reads the clock anew, formats the
 * reading by a pattern, writes it into its own box and hands the focus on. The boxes are filled
 * separately, so the date and the time may come from different moments. Two more buttons copy the
 * text of one box each.
 */
#include "tools/date/today.h"

#include "conversions/format.h"
#include "services/clock.h"
#include "services/focus_and_selection.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

namespace {

const ControlDesign kControls[] = {
    {Form2::Command1, u"今日？", {480, 360, 975, 615}, {.font = Gothic(9.75)}},
    {Form2::Text1, u"", {1920, 480, 2295, 270}, {.accessibleName = u"今日の日付"}},
    {Form2::Command3, u"何時？", {480, 1320, 975, 615}, {.font = Gothic(9.75)}},
    {Form2::Text2,
     u"",
     {1920, 1440, 2295, 270},
     {.font = Gothic(9.75), .accessibleName = u"現在の時刻"}},
    {Form2::Command4, u"コピー1", {1920, 2280, 735, 495}},
    {Form2::Command5, u"コピー2", {1920, 2880, 735, 495}},
    {Form2::Command2, u"戻る", {3480, 2760, 735, 495}},
};

// Kept apart from the order of the table above: Command2 comes second here but last there.
const ControlName kTabOrder[] = {Form2::Command1, Form2::Command2, Form2::Text1,   Form2::Command3,
                                 Form2::Text2,    Form2::Command4, Form2::Command5};

} // namespace

const WindowDesign Form2::kDesign = {
    .name = "Form2",
    .caption = u"本日の時刻",
    .clientWidth = 4425,
    .clientHeight = 3480,
    .controls = kControls,
    .tabOrder = kTabOrder,
};

// Command2 gets no handler in the body; it is handed to ToolWindow instead.
Form2::Form2(WindowContext &context)
    : ToolWindow(kDesign, context, Command2),
      date_(control(Text1)),
      time_(control(Text2))
{
    connect(control(Command1), &QPushButton::clicked, this, &Form2::showDate);
    connect(control(Command3), &QPushButton::clicked, this, &Form2::showTime);
    // The lambda passes the box, not a text saved earlier, so it works on what the box holds at
    // the click.
    connect(control(Command4), &QPushButton::clicked, this,
            [this] { CopyResultAndSelectAll(date_, u"日付をコピーしました"); });
    connect(control(Command5), &QPushButton::clicked, this,
            [this] { CopyResultAndSelectAll(time_, u"時刻をコピーしました"); });
}

// Pressing the focused button again and again walks date, time, then back.
void Form2::showDate()
{
    ShowResult(date_, FormatByPattern(CurrentDateTime(context().clock), kEraDatePattern));
    SetFocus(control(Command3));
}

void Form2::showTime()
{
    ShowResult(time_, FormatByPattern(CurrentDateTime(context().clock), kTime12Pattern));
    SetFocus(control(Command2));
}

} // namespace zeplo
