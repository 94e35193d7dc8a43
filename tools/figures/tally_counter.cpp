/*
 * Runs five counters whose counts live in the text of their boxes: a press parses the box, adds
 * one and writes the new text back, so counting goes on from whatever number the box holds. The
 * constructor ties each button to its box from one table of pairs and keeps the boxes in an array,
 * which the total and the clearing step then share. The total is worked out on request and does
 * not follow later presses.
 */
#include "tools/figures/tally_counter.h"

#include "conversions/amounts.h"
#include "conversions/numbers.h"
#include "services/focus_and_selection.h"
#include "shell/message_texts.h"

#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace zeplo {

namespace {

const ControlDesign kControls[] = {
    {Form4::Label1,
     u"  COUNTER",
     {240, 240, 2175, 375},
     {.font = Gothic(14.25, Weight::Bold), .fill = Fill::SystemHighlightedText}},
    {Form4::Command4, u"戻る", {3840, 240, 615, 495}},
    {Form4::Command1, u"①", {500, 960, 480, 450}, {.font = Gothic(11.25)}},
    {Form4::Text1,
     u"",
     {1560, 960, 1000, 350},
     {.font = Gothic(11.25, Weight::Bold), .accessibleName = u"カウンター①"}},
    {Form4::Command2, u"②", {500, 1560, 480, 450}, {.font = Gothic(11.25)}},
    {Form4::Text2,
     u"",
     {1560, 1560, 1000, 350},
     {.font = Gothic(11.25, Weight::Bold), .accessibleName = u"カウンター②"}},
    {Form4::Command3, u"③", {500, 2160, 480, 450}, {.font = Gothic(11.25)}},
    {Form4::Text3,
     u"",
     {1560, 2160, 1000, 350},
     {.font = Gothic(11.25, Weight::Bold), .accessibleName = u"カウンター③"}},
    {Form4::Command5, u"④", {500, 2760, 480, 450}, {.font = Gothic(11.25)}},
    {Form4::Text4,
     u"",
     {1560, 2760, 1000, 350},
     {.font = Gothic(11.25, Weight::Bold), .accessibleName = u"カウンター④"}},
    {Form4::Command6, u"⑤", {500, 3360, 480, 450}, {.font = Gothic(11.25)}},
    {Form4::Text5,
     u"",
     {1560, 3360, 1000, 350},
     {.font = Gothic(11.25, Weight::Bold), .accessibleName = u"カウンター⑤"}},
    {Form4::Command9, u"コピー", {3840, 2640, 615, 495}},
    {Form4::Command8, u"クリア", {3840, 3240, 615, 495}},
    {Form4::Command7, u"合計", {2640, 3955, 570, 490}, {.font = Gothic(9.75)}},
    {Form4::Text6,
     u"",
     {3240, 3960, 1215, 450},
     {.font = Gothic(14.25, Weight::Bold), .accessibleName = u"合計"}},
};

// Buttons and boxes are not visited in pairs: Command1 and Command2 both come before Text1 and
// Text2.
const ControlName kTabOrder[] = {Form4::Command1, Form4::Command2, Form4::Text1,    Form4::Text2,
                                 Form4::Command4, Form4::Command3, Form4::Command5, Form4::Command6,
                                 Form4::Text3,    Form4::Text4,    Form4::Text5,    Form4::Command7,
                                 Form4::Text6,    Form4::Command8, Form4::Command9};

// Each counter's button and box; the fourth and fifth buttons are Command5 and
// Command6, since Command4 is "戻る".
const std::array<std::pair<Control<QPushButton>, Control<QLineEdit>>, 5> kCounters = {{
    {Form4::Command1, Form4::Text1},
    {Form4::Command2, Form4::Text2},
    {Form4::Command3, Form4::Text3},
    {Form4::Command5, Form4::Text4},
    {Form4::Command6, Form4::Text5},
}};

} // namespace

const WindowDesign Form4::kDesign = {
    .name = "Form4",
    .caption = u"COUNTER",
    .clientWidth = 4680,
    .clientHeight = 4515,
    .controls = kControls,
    .tabOrder = kTabOrder,
};

Form4::Form4(WindowContext &context)
    : SummingWindow(kDesign, context, Command4),
      total_(control(Text6))
{
    for (std::size_t i = 0; i < kCounters.size(); ++i) {
        QLineEdit *counter = control(kCounters[i].second);
        // Both the total and clear() go through this array, so a pair left out of it would count
        // but be neither summed nor reset.
        counters_[i] = counter;
        // The pointer is captured by value because the lambda runs long after this pass of the
        // loop, when the local variable is gone.
        connect(control(kCounters[i].first), &QPushButton::clicked, this,
                [this, counter] { increment(counter); });
    }
    // With 3, 0, 2, 0 and 1 in the boxes, the total shown is 6.
    connect(control(Command7), &QPushButton::clicked, this,
            [this] { ShowSum(counters_, &CounterTotal, total_); });
    connect(control(Command8), &QPushButton::clicked, this, &Form4::clear);
    connect(control(Command9), &QPushButton::clicked, this,
            [this] { CopyResultAndSelectAll(total_, u"合計をコピーしました"); });
    // The control table leaves the counters empty, so this puts in their starting zeros. It has to
    // follow the loop, which fills counters_.
    clear();
}

void Form4::increment(QLineEdit *counter)
{
    // A box that holds no number, or whose next count would not fit in 16
    // bits, keeps its text.
    const std::optional<std::int16_t> next = NextCount(counter->text());
    // A box holding 41 goes on to 42; one holding 32767, the largest signed 16-bit value, has no
    // next count and brings the warning.
    if (!next)
        Warn(messages::kEnterCorrectData);
    // The focus goes to the box in both cases, so a text that could not be counted can be
    // corrected at once.
    SetFocus(counter);
    if (next)
        ShowResult(counter, NumberText(*next));
}

void Form4::clear()
{
    // A counter restarts at 0 rather than empty because ShowSum warns when the first box is empty.
    Clear(counters_, u"0");
    // The total is emptied instead, so that no old sum stands beside the new zeros.
    Clear({total_});
}

} // namespace zeplo
