/*
 * Works out an age in years from a typed birth date and lets the result be copied. Constant tables
 * lay out the window, and the constructor connects its buttons. The result button and the Tab key
 * in the birth box both lead to timecalc(), which takes today from the context's clock and either
 * shows the age or warns. It shows an age only while ageDisplaySelection in the context's state is
 * not 0, and the result button sets that to 1.
 */
#include "tools/date/age.h"

#include "conversions/age_in_years.h"
#include "conversions/dates.h"
#include "conversions/numbers.h"
#include "conversions/value_text.h"
#include "services/clock.h"
#include "services/focus_and_selection.h"
#include "shell/message_texts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

namespace {

// Each rectangle is left, top, width, height in the units of the client size below: Label3 ends at
// 3720 + 375 = 4095, inside the width of 4275.
const ControlDesign kControls[] = {
    {Form7::Label1,
     u"年齢計算",
     {120, 120, 1695, 375},
     {.font = Gothic(15.75, Weight::Bold), .fill = Fill::SystemWindow}},
    {Form7::Label2,
     u"西暦YYYY年/MM月/DD日",
     {360, 960, 2055, 255},
     {.font = Gothic(9), .fill = Fill::SystemWindow}},
    {Form7::Text1, u"", {360, 1440, 1215, 270}, {.font = Gothic(9), .accessibleName = u"生年月日"}},
    {Form7::Label4,
     u"年齢",
     {1680, 1440, 495, 255},
     {.font = Gothic(9.75), .fill = Fill::SystemHighlightedText}},
    {Form7::Command2, u"結果", {240, 2520, 735, 615}, {.font = Gothic(9)}},
    {Form7::Command4, u"コピー", {1560, 2160, 735, 375}, {.font = Gothic(9)}},
    {Form7::Command3, u"クリア", {1560, 2640, 735, 375}, {.font = Gothic(9)}},
    {Form7::Text2,
     u"",
     {2760, 2640, 855, 420},
     {.font = Gothic(14.25, Weight::Bold), .accessibleName = u"年齢"}},
    {Form7::Label3,
     u"歳",
     {3720, 2640, 375, 420},
     {.font = Gothic(15.75, Weight::Bold), .fill = Fill::SystemWindow}},
    {Form7::Command1, u"戻る", {3480, 120, 615, 495}, {.font = Gothic(9)}},
};

const ControlName kTabOrder[] = {Form7::Text1,    Form7::Command1, Form7::Text2,
                                 Form7::Command2, Form7::Command3, Form7::Command4};

} // namespace

const WindowDesign Form7::kDesign = {
    .name = "Form7",
    .caption = u"年齢計算",
    .clientWidth = 4275,
    .clientHeight = 3210,
    .font = Gothic(9.75, Weight::Bold),
    .controls = kControls,
    .tabOrder = kTabOrder,
};

Form7::Form7(WindowContext &context)
    : ToolWindow(kDesign, context, Command1),
      birth_(control(Text1)),
      age_(control(Text2))
{
    connect(control(Command2), &QPushButton::clicked, this, [this] {
        // Must be set before timecalc(), which otherwise may stop at the warning for a missing
        // choice.
        this->context().state.ageDisplaySelection = 1;
        timecalc();
    });
    connect(control(Command4), &QPushButton::clicked, this, &Form7::copyAge);
    connect(control(Command3), &QPushButton::clicked, this, [this] {
        SetFocus(birth_);
        Clear({birth_, age_});
    });
    // Without this the birth box's key presses never reach eventFilter(), and Tab would calculate
    // nothing.
    birth_->installEventFilter(this);
}

void Form7::timecalc()
{
    const ToolAnswer<int> age = AgeOfText(birth_->text(), CurrentDate(context().clock));
    if (!age.value) {
        Warn(age.refusal);
        SetFocus(birth_);
        birth_->clear();
        return;
    }
    // Only Tab can arrive here with 0. The date has already been accepted, so it stays in the box.
    if (context().state.ageDisplaySelection == 0) {
        Warn(messages::kClickDisplayChoice);
        return;
    }
    // Birth years run from 1000 to 9999, so the age always fits.
    ShowResult(age_, NumberText(std::int16_t(*age.value)));
}

// Qt moves the focus on Tab before a line edit sees the key, so catch it here.
// The focus then moves on as usual, unless a refused date has just sent it back
// into the emptied box for the date to be typed again.
bool Form7::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == birth_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        // Read before timecalc(), which empties the box on a refusal; afterwards the typed text
        // would be gone.
        const bool dateRefused = !IsDateText(birth_->text());
        timecalc();
        return dateRefused;
    }
    return ToolWindow::eventFilter(watched, event);
}

void Form7::copyAge()
{
    // Blanks alone, of any kind, are no age: nothing to copy.
    const QString text = age_->text();
    // No value at all differs from an empty one: such text goes on to the copy below, and if that
    // fails the other warning appears.
    const std::optional<QStringView> value = ValueText(text);
    if (value && value->isEmpty()) {
        Warn(messages::kEnterSomeData);
        return;
    }
    if (!CopyResultAsInteger16(age_, u"結果をコピーしました"))
        Warn(messages::kEnterCorrectData);
}

} // namespace zeplo
