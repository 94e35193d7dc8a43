/*
 * Lays out a window with two date boxes and reports the number of days between them in a message
 * box. The tables at the top feed kDesign, which the constructor hands to the base class before it
 * fetches the two boxes by control name. The result button runs countDays, which reads both boxes
 * anew at each press, so no count is kept between presses; a refused input gives a warning instead
 * of a count.
 */
#include "tools/date/day_count.h"

#include "conversions/date_answers.h"
#include "conversions/numbers.h"
#include "services/focus_and_selection.h"
#include "services/message_box.h"
#include "shell/message_texts.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

namespace {

const ControlDesign kControls[] = {
    {Form1::Label1,
     u"日数計算",
     {240, 120, 1455, 375},
     {.font = Gothic(14.25, Weight::Bold), .fill = Fill::SystemWindow}},
    {Form1::Label3,
     u"西暦YYYY年/MM月/DD日",
     {360, 840, 2295, 255},
     {.font = Gothic(9.75), .fill = Fill::SystemHighlightedText}},
    {Form1::Text1, u"", {840, 1440, 1125, 270}, {.font = Gothic(9), .accessibleName = u"開始日"}},
    {Form1::Command1, u"結　果", {3720, 1320, 800, 630}, {.font = Gothic(9)}},
    {Form1::Label4,
     u"西暦YYYY年/MM月/DD日",
     {360, 2040, 2295, 255},
     {.font = Gothic(9.75), .fill = Fill::SystemWindow}},
    {Form1::Text2, u"", {840, 2760, 1125, 270}, {.font = Gothic(9), .accessibleName = u"終了日"}},
    {Form1::Command2, u"戻る", {3960, 120, 615, 495}, {.font = Gothic(9)}},
    {Form1::Command3, u"クリア", {3840, 2520, 615, 495}, {.font = Gothic(9)}},
};

// Listed apart from the layout above: the result button Command1 stands between the two date
// boxes, and the labels are left out.
const ControlName kTabOrder[] = {Form1::Text1, Form1::Command1, Form1::Text2, Form1::Command2,
                                 Form1::Command3};

} // namespace

const WindowDesign Form1::kDesign = {
    .name = "Form1",
    .caption = u"日数計算",
    .clientWidth = 4680,
    .clientHeight = 3330,
    .font = Gothic(8.25),
    .controls = kControls,
    .tabOrder = kTabOrder,
};

Form1::Form1(WindowContext &context)
    : ToolWindow(kDesign, context, Command2),
      first_(control(Text1)),
      second_(control(Text2))
{
    connect(control(Command1), &QPushButton::clicked, this, &Form1::countDays);
    connect(control(Command3), &QPushButton::clicked, this, [this] {
        SetFocus(first_);
        Clear({first_, second_});
    });
}

void Form1::countDays()
{
    const ToolAnswer<long long> days = DaysBetweenTexts(first_->text(), second_->text());
    // With a refusal there is no number to dereference below, so this must return first; the typed
    // dates are left in their boxes to be corrected.
    if (!days.value) {
        Warn(days.refusal);
        return;
    }
    context().messages.ShowMessage(QString(QStringLiteral("この間の日数は、") +
                                           NumberText(*days.value) + QStringLiteral("日です")),
                                   messages::kResultTitle, MessageIcon::None);
}

} // namespace zeplo
