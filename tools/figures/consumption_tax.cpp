#include "tools/figures/consumption_tax.h"

#include "platform/figures.h"
#include "platform/numbers.h"
#include "platform/window_services.h"
#include "shell/messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace zeplo {

namespace {

// clang-format off
const ControlDesign kControls[] = {
    {"Label2", ControlKind::Label, "消費税の額", {120, 240, 1575, 375}, Gothic(14.25, Weight::Bold), Fill::SystemWindow},
    {"Command1", ControlKind::Button, "戻る", {3480, 120, 615, 495}},
    {"Label1", ControlKind::Label, "\u3000金\u3000額", {120, 960, 735, 255}, {}, Fill::SystemWindow},
    {"Text1", ControlKind::TextBox, "", {120, 1320, 1695, 270}, {}, Fill::Inherit, nullptr, "金額"},
    {"Combo1", ControlKind::ComboBox, "なし", {2400, 1320, 1695, 300}, {}, Fill::Inherit, "切り捨て\n切り上げ\n四捨五入", "端数処理"},
    {"Label4", ControlKind::Label, "税額", {1800, 1920, 495, 375}, {}, Fill::SystemWindow},
    {"Text2", ControlKind::TextBox, "", {2400, 1920, 1695, 375}, {}, Fill::Inherit, nullptr, "税額"},
    {"Label3", ControlKind::Label, "税込", {1800, 2520, 495, 375}, {}, Fill::SystemWindow},
    {"Text3", ControlKind::TextBox, "", {2400, 2520, 1695, 375}, {}, Fill::Inherit, nullptr, "税込"},
    {"Label5", ControlKind::Label, "税抜", {1800, 3120, 495, 375}, {}, Fill::SystemWindow},
    {"Text4", ControlKind::TextBox, "", {2400, 3120, 1695, 375}, {}, Fill::Inherit, nullptr, "税抜"},
    {"Command3", ControlKind::Button, "コピー", {120, 2040, 615, 495}},
    {"Command2", ControlKind::Button, "クリア", {120, 2640, 615, 495}},
};

const char *const kTabOrder[] = {"Text1", "Combo1", "Text2", "Command1", "Text3", "Command2", "Text4", "Command3"};

const WindowDesign kDesign = {
    "Form6", "消費税の額", 4260, 3660, kToolBackground, {}, WindowIcon::Tool, kControls, kTabOrder,
};
// clang-format on

// The rules in the order of Combo1's rows.
constexpr std::array kRoundingRows = {Rounding::Down, Rounding::Up, Rounding::Nearest};

} // namespace

Form6::Form6(Navigator &navigator)
    : ToolWindow(kDesign, navigator, "Command1"), amount_(control<QLineEdit>("Text1")),
      rounding_(control<QComboBox>("Combo1")), tax_(control<QLineEdit>("Text2")),
      withTax_(control<QLineEdit>("Text3")), withoutTax_(control<QLineEdit>("Text4"))
{
    connect(rounding_, &QComboBox::activated, this, &Form6::computeTax);

    connect(control<QPushButton>("Command2"), &QPushButton::clicked, this, [this] {
        Clear({{amount_, u""}, {tax_, u""}, {withTax_, u""}, {withoutTax_, u""}}, amount_);
    });
    connect(control<QPushButton>("Command3"), &QPushButton::clicked, this, [this] {
        CopyResult(tax_, u"税額をコピーしました");
        SelectAllText(tax_);
    });
}

void Form6::computeTax(int row)
{
    if (row < 0 || row >= int(kRoundingRows.size()))
        return;
    const std::optional<Decimal> amount = LeadingNumber(amount_->text());
    if (!amount) {
        Warn(messages::kEnterCorrectData);
        SetFocus(amount_);
        return;
    }
    const TaxFigures figures = ConsumptionTax(*amount, kRoundingRows[std::size_t(row)]);
    tax_->setText(figures.tax);
    withTax_->setText(figures.withTax);
    withoutTax_->setText(figures.withoutTax);
}

} // namespace zeplo
