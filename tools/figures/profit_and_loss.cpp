#include "tools/figures/profit_and_loss.h"

#include "platform/figures.h"
#include "platform/window_services.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

namespace {

// clang-format off
const ControlDesign kControls[] = {
    {"Label5", ControlKind::Label, "簡易損益計算書", {120, 120, 2415, 375}, Gothic(15.75, Weight::Bold), Fill::SystemHighlightedText},
    {"Command2", ControlKind::Button, "戻る", {4320, 120, 615, 495}},
    {"Label6", ControlKind::Label, "\u3000純     利\u3000   益", {720, 720, 1455, 255}, {}, Fill::SystemHighlightedText},
    {"Command1", ControlKind::Button, "金額", {3360, 840, 735, 615}},
    {"Text9", ControlKind::TextBox, "", {600, 1080, 1935, 375}, Gothic(14.25, Weight::Bold), Fill::SystemWindow, nullptr, "純利益"},
    {"Text1", ControlKind::TextBox, "", {300, 1680, 1400, 270}, {}, Fill::White, nullptr, "売上高(収益1)"},
    {"Label1", ControlKind::Label, "売上高(収益1)", {2000, 1680, 1670, 255}, {}, Fill::SystemHighlightedText},
    {"Text2", ControlKind::TextBox, "", {300, 2040, 1400, 270}, {}, Fill::White, nullptr, "売上原価(費用1)"},
    {"Label2", ControlKind::Label, "売上原価(費用1)", {2000, 2040, 1665, 255}, {}, Fill::SystemHighlightedText},
    {"Text3", ControlKind::TextBox, "", {300, 2400, 1400, 270}, {}, Fill::White, nullptr, "販売費及び一般管理費(費用2)"},
    {"Label3", ControlKind::Label, "販売費及び一般管理費(費用2)", {2000, 2400, 1665, 375}, {}, Fill::SystemHighlightedText},
    {"Text4", ControlKind::TextBox, "", {300, 2850, 1400, 270}, {}, Fill::SystemWindow, nullptr, "営業外収益(収益2)"},
    {"Label4", ControlKind::Label, "営業外収益(収益2)", {2000, 2880, 1665, 255}, {}, Fill::SystemHighlightedText},
    {"Text5", ControlKind::TextBox, "", {300, 3240, 1400, 285}, Gothic(9.75), Fill::SystemWindow, nullptr, "営業外費用(費用3)"},
    {"Label7", ControlKind::Label, "営業外費用(費用3)", {2000, 3240, 1665, 255}, Gothic(9.75), Fill::SystemHighlightedText},
    {"Text6", ControlKind::TextBox, "", {300, 3690, 1400, 270}, {}, Fill::SystemWindow, nullptr, "特別利益(収益3)"},
    {"Label8", ControlKind::Label, "特別利益(収益3)", {2000, 3720, 1665, 255}, {}, Fill::SystemHighlightedText},
    {"Text7", ControlKind::TextBox, "", {300, 4080, 1400, 270}, {}, Fill::White, nullptr, "特別損失(費用4)"},
    {"Label9", ControlKind::Label, "特別損失(費用4)", {2000, 4080, 1680, 255}, {}, Fill::SystemHighlightedText},
    {"Text8", ControlKind::TextBox, "", {300, 4440, 1400, 285}, {}, Fill::SystemWindow, nullptr, "法人税等(費用5)"},
    {"Label10", ControlKind::Label, "法人税等(費用5)", {2000, 4440, 1665, 255}, {}, Fill::SystemHighlightedText},
    {"Command4", ControlKind::Button, "コピー", {4200, 3240, 795, 735}},
    {"Command3", ControlKind::Button, "クリア", {4320, 4200, 615, 495}},
};

const char *const kTabOrder[] = {
    "Text1", "Text2", "Text3", "Command1", "Command2", "Text4", "Text5",
    "Command3", "Text6", "Text7", "Text8", "Text9", "Command4",
};

const WindowDesign kDesign = {
    "Form9", "簡易損益計算書", 5220, 5025, kToolBackground, {}, WindowIcon::Tool, kControls, kTabOrder,
};
// clang-format on

} // namespace

Form9::Form9(Navigator &navigator)
    : SummingWindow(kDesign, navigator, "Command2"), amounts_{control<QLineEdit>("Text1"),
                                                              control<QLineEdit>("Text2"),
                                                              control<QLineEdit>("Text3"),
                                                              control<QLineEdit>("Text4"),
                                                              control<QLineEdit>("Text5"),
                                                              control<QLineEdit>("Text6"),
                                                              control<QLineEdit>("Text7"),
                                                              control<QLineEdit>("Text8")},
      netProfit_(control<QLineEdit>("Text9"))
{
    connect(control<QPushButton>("Command1"), &QPushButton::clicked, this,
            [this] { ShowSum(amounts_, &NetProfit, netProfit_); });
    connect(control<QPushButton>("Command3"), &QPushButton::clicked, this, [this] {
        Clear({{amounts_[0], u""},
               {amounts_[1], u""},
               {amounts_[2], u""},
               {amounts_[3], u""},
               {amounts_[4], u""},
               {amounts_[5], u""},
               {amounts_[6], u""},
               {amounts_[7], u""},
               {netProfit_, u""}},
              amounts_[0]);
    });
    connect(control<QPushButton>("Command4"), &QPushButton::clicked, this, [this] {
        CopyResult(netProfit_, u"純利益をコピーしました");
        SelectAllText(netProfit_);
    });
}

} // namespace zeplo
