/*
 * Works out the tax on a typed amount and fills three result boxes: the tax, the amount with tax
 * and the amount without it. There is no calculate button: choosing a row in the rounding list
 * starts computeTax, so the amount has to be typed before the choice is made. The row number
 * doubles as the rounding rule passed to TaxOfText.
 */
#include "tools/figures/consumption_tax.h"

#include "conversions/amounts.h"
#include "services/focus_and_selection.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

namespace zeplo {

namespace {

const ControlDesign kControls[] = {
    {Form6::Label2,
     u"消費税の額",
     {120, 240, 1575, 375},
     {.font = Gothic(14.25, Weight::Bold), .fill = Fill::SystemWindow}},
    {Form6::Command1, u"戻る", {3480, 120, 615, 495}},
    {Form6::Label1, u"\u3000金\u3000額", {120, 960, 735, 255}, {.fill = Fill::SystemWindow}},
    {Form6::Text1, u"", {120, 1320, 1695, 270}, {.accessibleName = u"金額"}},
    {Form6::Combo1,
     u"なし",
     {2400, 1320, 1695, 300},
     {.rows = kRoundingRows, .accessibleName = u"端数処理"}},
    {Form6::Label4, u"税額", {1800, 1920, 495, 375}, {.fill = Fill::SystemWindow}},
    {Form6::Text2, u"", {2400, 1920, 1695, 375}, {.accessibleName = u"税額"}},
    {Form6::Label3, u"税込", {1800, 2520, 495, 375}, {.fill = Fill::SystemWindow}},
    {Form6::Text3, u"", {2400, 2520, 1695, 375}, {.accessibleName = u"税込"}},
    {Form6::Label5, u"税抜", {1800, 3120, 495, 375}, {.fill = Fill::SystemWindow}},
    {Form6::Text4, u"", {2400, 3120, 1695, 375}, {.accessibleName = u"税抜"}},
    {Form6::Command3, u"コピー", {120, 2040, 615, 495}},
    {Form6::Command2, u"クリア", {120, 2640, 615, 495}},
};

const ControlName kTabOrder[] = {Form6::Text1, Form6::Combo1,   Form6::Text2, Form6::Command1,
                                 Form6::Text3, Form6::Command2, Form6::Text4, Form6::Command3};

} // namespace

const WindowDesign Form6::kDesign = {
    .name = "Form6",
    .caption = u"消費税の額",
    .clientWidth = 4260,
    .clientHeight = 3660,
    .controls = kControls,
    .tabOrder = kTabOrder,
};

Form6::Form6(WindowContext &context)
    : ToolWindow(kDesign, context, Command1),
      amount_(control(Text1)),
      rounding_(control(Combo1)),
      tax_(control(Text2)),
      withTax_(control(Text3)),
      withoutTax_(control(Text4))
{
    // activated fires when the user picks a row, even the one already current, so a new amount can
    // be worked out under the same rule; currentIndexChanged would stay silent then.
    connect(rounding_, &QComboBox::activated, this, &Form6::computeTax);

    connect(control(Command2), &QPushButton::clicked, this, [this] {
        SetFocus(amount_);
        // The rounding list is left as it is, and clearing starts no computation.
        Clear({amount_, tax_, withTax_, withoutTax_});
    });
    connect(control(Command3), &QPushButton::clicked, this,
            [this] { CopyResultAndSelectAll(tax_, u"税額をコピーしました"); });
}

void Form6::computeTax(int row)
{
    // The cast to Rounding below checks nothing, so a row outside the list, such as -1, stops
    // here. The order of kRoundingRows must match the values of Rounding.
    if (row < 0 || row >= int(std::size(kRoundingRows)))
        return;
    const ToolAnswer<TaxFigures> figures = TaxOfText(amount_->text(), Rounding(row));
    // On a refusal the three results keep their earlier figures, and the focus returns to the
    // amount.
    if (!figures.value) {
        Warn(figures.refusal);
        SetFocus(amount_);
        return;
    }
    ShowResult(tax_, figures.value->tax);
    ShowResult(withTax_, figures.value->withTax);
    ShowResult(withoutTax_, figures.value->withoutTax);
}

} // namespace zeplo
