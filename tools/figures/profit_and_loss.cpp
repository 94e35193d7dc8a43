/*
 * Lays out eight amount boxes and works out the net profit from them. Command1 hands the boxes and
 * the NetProfit function to the inherited ShowSum, which reads the texts, lets NetProfit combine
 * them, and either shows the result or warns. The call does not say which box is a revenue and
 * which an expense: that rests on position alone, so the order of the array must agree with the
 * order NetProfit expects.
 */
#include "tools/figures/profit_and_loss.h"

#include "conversions/amounts.h"
#include "services/focus_and_selection.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

namespace {

// The captions give the role of each box: Text1, Text4 and Text6 are revenues, and Text2, Text3,
// Text5, Text7 and Text8 are expenses. With 1000, 600, 100, 50, 20, 0, 0 and 110 in Text1 to
// Text8, revenues of 1050 less expenses of 830 leave a net profit of 220.
const ControlDesign kControls[] = {
    {Form9::Label5,
     u"簡易損益計算書",
     {120, 120, 2415, 375},
     {.font = Gothic(15.75, Weight::Bold), .fill = Fill::SystemHighlightedText}},
    {Form9::Command2, u"戻る", {4320, 120, 615, 495}},
    {Form9::Label6,
     u"\u3000純     利\u3000   益",
     {720, 720, 1455, 255},
     {.fill = Fill::SystemHighlightedText}},
    {Form9::Command1, u"金額", {3360, 840, 735, 615}},
    {Form9::Text9,
     u"",
     {600, 1080, 1935, 375},
     {.font = Gothic(14.25, Weight::Bold),
      .fill = Fill::SystemWindow,
      .accessibleName = u"純利益"}},
    {Form9::Text1,
     u"",
     {300, 1680, 1400, 270},
     {.fill = Fill::White, .accessibleName = u"売上高(収益1)"}},
    {Form9::Label1,
     u"売上高(収益1)",
     {2000, 1680, 1670, 255},
     {.fill = Fill::SystemHighlightedText}},
    {Form9::Text2,
     u"",
     {300, 2040, 1400, 270},
     {.fill = Fill::White, .accessibleName = u"売上原価(費用1)"}},
    {Form9::Label2,
     u"売上原価(費用1)",
     {2000, 2040, 1665, 255},
     {.fill = Fill::SystemHighlightedText}},
    {Form9::Text3,
     u"",
     {300, 2400, 1400, 270},
     {.fill = Fill::White, .accessibleName = u"販売費及び一般管理費(費用2)"}},
    {Form9::Label3,
     u"販売費及び一般管理費(費用2)",
     {2000, 2400, 1665, 375},
     {.fill = Fill::SystemHighlightedText}},
    {Form9::Text4,
     u"",
     {300, 2850, 1400, 270},
     {.fill = Fill::SystemWindow, .accessibleName = u"営業外収益(収益2)"}},
    {Form9::Label4,
     u"営業外収益(収益2)",
     {2000, 2880, 1665, 255},
     {.fill = Fill::SystemHighlightedText}},
    {Form9::Text5,
     u"",
     {300, 3240, 1400, 285},
     {.font = Gothic(9.75), .fill = Fill::SystemWindow, .accessibleName = u"営業外費用(費用3)"}},
    {Form9::Label7,
     u"営業外費用(費用3)",
     {2000, 3240, 1665, 255},
     {.font = Gothic(9.75), .fill = Fill::SystemHighlightedText}},
    {Form9::Text6,
     u"",
     {300, 3690, 1400, 270},
     {.fill = Fill::SystemWindow, .accessibleName = u"特別利益(収益3)"}},
    {Form9::Label8,
     u"特別利益(収益3)",
     {2000, 3720, 1665, 255},
     {.fill = Fill::SystemHighlightedText}},
    {Form9::Text7,
     u"",
     {300, 4080, 1400, 270},
     {.fill = Fill::White, .accessibleName = u"特別損失(費用4)"}},
    {Form9::Label9,
     u"特別損失(費用4)",
     {2000, 4080, 1680, 255},
     {.fill = Fill::SystemHighlightedText}},
    {Form9::Text8,
     u"",
     {300, 4440, 1400, 285},
     {.fill = Fill::SystemWindow, .accessibleName = u"法人税等(費用5)"}},
    {Form9::Label10,
     u"法人税等(費用5)",
     {2000, 4440, 1665, 255},
     {.fill = Fill::SystemHighlightedText}},
    {Form9::Command4, u"コピー", {4200, 3240, 795, 735}},
    {Form9::Command3, u"クリア", {4320, 4200, 615, 495}},
};

// Tabbing leaves the amounts after Text3 for two buttons and comes back at Text4. This order has
// no bearing on the sum, which follows amounts_.
const ControlName kTabOrder[] = {Form9::Text1,    Form9::Text2, Form9::Text3, Form9::Command1,
                                 Form9::Command2, Form9::Text4, Form9::Text5, Form9::Command3,
                                 Form9::Text6,    Form9::Text7, Form9::Text8, Form9::Text9,
                                 Form9::Command4};

} // namespace

const WindowDesign Form9::kDesign = {
    .name = "Form9",
    .caption = u"簡易損益計算書",
    .clientWidth = 5220,
    .clientHeight = 5025,
    .controls = kControls,
    .tabOrder = kTabOrder,
};

// The boxes go in by number because ShowSum uses positions in this array: it focuses the first
// entry, and finds an out-of-range box by its index.
Form9::Form9(WindowContext &context)
    : SummingWindow(kDesign, context, Command2),
      amounts_{control(Text1), control(Text2), control(Text3), control(Text4),
               control(Text5), control(Text6), control(Text7), control(Text8)},
      netProfit_(control(Text9))
{
    // ShowSum deduces its N from both the array and NetProfit's parameter, so the two lengths must
    // agree or the call does not compile.
    connect(control(Command1), &QPushButton::clicked, this,
            [this] { ShowSum(amounts_, &NetProfit, netProfit_); });
    connect(control(Command3), &QPushButton::clicked, this, [this] {
        SetFocus(amounts_[0]);
        Clear(amounts_);
        // The result box is not part of amounts_ and needs its own call, or the old profit would
        // stand beside empty amounts.
        Clear({netProfit_});
    });
    // After an out-of-range warning the box still holds its earlier text, and that is what this
    // button works on.
    connect(control(Command4), &QPushButton::clicked, this,
            [this] { CopyResultAndSelectAll(netProfit_, u"純利益をコピーしました"); });
}

} // namespace zeplo
