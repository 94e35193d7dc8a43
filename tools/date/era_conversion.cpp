/*
 * Turns a typed Western year into its Japanese era year and shows it in a second box, from which
 * it can be copied. The button Command2 runs convert, which passes the raw text to EraYearOfText
 * and either shows the answer or warns with the refusal. The two boxes are the only state, so
 * copying takes whatever the result box holds at that moment.
 */
#include "tools/date/era_conversion.h"

#include "conversions/era_year.h"
#include "services/focus_and_selection.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

namespace {

const ControlDesign kControls[] = {
    {Form8::Label1,
     u"和暦変換",
     {240, 240, 1575, 375},
     {.font = Gothic(18), .fill = Fill::SystemHighlightedText}},
    {Form8::Label2,
     u"西暦",
     {360, 1080, 615, 255},
     {.font = Gothic(12), .fill = Fill::SystemHighlightedText}},
    {Form8::Text1, u"", {1080, 1080, 1095, 270}, {.accessibleName = u"西暦"}},
    {Form8::Command2, u"和暦変換", {3000, 1080, 975, 495}},
    {Form8::Command1, u"戻る", {3240, 240, 615, 495}},
    {Form8::Text3,
     u"  ",
     {480, 2280, 1575, 375},
     {.font = Gothic(14.25, Weight::Bold), .accessibleName = u"和暦"}},
    {Form8::Command4, u"コピー", {2640, 2280, 615, 375}, {.font = Gothic(8.25)}},
    {Form8::Command3, u"クリア", {3360, 2280, 615, 375}, {.font = Gothic(8.25)}},
};

const ControlName kTabOrder[] = {Form8::Text1, Form8::Command1, Form8::Command2,
                                 Form8::Text3, Form8::Command3, Form8::Command4};

} // namespace

const WindowDesign Form8::kDesign = {
    .name = "Form8",
    .caption = u"和暦変換",
    .clientWidth = 4125,
    .clientHeight = 2865,
    .controls = kControls,
    .tabOrder = kTabOrder,
};

// The base class is built from kDesign before the members are initialised, so the control lookups
// for year_ and eraYear_ depend on that order and on both names having a row in kControls.
Form8::Form8(WindowContext &context)
    : ToolWindow(kDesign, context, Command1),
      year_(control(Text1)),
      eraYear_(control(Text3))
{
    connect(control(Command2), &QPushButton::clicked, this, &Form8::convert);
    // This window alone leaves the copied result's selection as it was.
    connect(control(Command4), &QPushButton::clicked, this,
            [this] { CopyResult(eraYear_, u"和暦をコピーしました"); });
    connect(control(Command3), &QPushButton::clicked, this, [this] {
        SetFocus(year_);
        Clear({year_, eraYear_});
    });
}

void Form8::convert()
{
    const ToolAnswer<QString> eraYear = EraYearOfText(year_->text());
    // A refused year leaves the result box untouched, so an era year from an earlier conversion
    // stays on show after the warning.
    if (!eraYear.value) {
        Warn(eraYear.refusal);
        return;
    }
    ShowResult(eraYear_, *eraYear.value);
}

} // namespace zeplo
