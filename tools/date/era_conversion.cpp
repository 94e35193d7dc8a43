#include "tools/date/era_conversion.h"

#include "platform/era_year.h"
#include "platform/numbers.h"
#include "shell/messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

namespace {

// clang-format off
const ControlDesign kControls[] = {
    {"Label1", ControlKind::Label, "和暦変換", {240, 240, 1575, 375}, Gothic(18), Fill::SystemHighlightedText},
    {"Label2", ControlKind::Label, "西暦", {360, 1080, 615, 255}, Gothic(12), Fill::SystemHighlightedText},
    {"Text1", ControlKind::TextBox, "", {1080, 1080, 1095, 270}, {}, Fill::Inherit, nullptr, "西暦"},
    {"Command2", ControlKind::Button, "和暦変換", {3000, 1080, 975, 495}},
    {"Command1", ControlKind::Button, "戻る", {3240, 240, 615, 495}},
    {"Text3", ControlKind::TextBox, "  ", {480, 2280, 1575, 375}, Gothic(14.25, Weight::Bold), Fill::Inherit, nullptr, "和暦"},
    {"Command4", ControlKind::Button, "コピー", {2640, 2280, 615, 375}, Gothic(8.25)},
    {"Command3", ControlKind::Button, "クリア", {3360, 2280, 615, 375}, Gothic(8.25)},
};
// clang-format on

const char *const kTabOrder[] = {"Text1", "Command1", "Command2", "Text3", "Command3", "Command4"};

const WindowDesign kDesign = {
    "Form8", "和暦変換", 4125, 2865, kToolBackground, {}, WindowIcon::Tool, kControls, kTabOrder,
};

} // namespace

Form8::Form8(Navigator &navigator)
    : ToolWindow(kDesign, navigator, "Command1"), year_(control<QLineEdit>("Text1")),
      eraYear_(control<QLineEdit>("Text3"))
{
    connect(control<QPushButton>("Command2"), &QPushButton::clicked, this, &Form8::convert);
    // This window alone leaves the copied result's selection as it was.
    connect(control<QPushButton>("Command4"), &QPushButton::clicked, this,
            [this] { CopyResult(eraYear_, u"和暦をコピーしました"); });
    connect(control<QPushButton>("Command3"), &QPushButton::clicked, this, [this] {
        Clear({{year_, u""}, {eraYear_, u""}}, year_);
    });
}

void Form8::convert()
{
    // The text is read as typed: only the number it begins with counts, so
    // "2008年" is 2008. A number too large to read gives no era.
    const QString text = year_->text();
    const auto year = LeadingNumber(text);
    const auto inEra = year ? YearInEraOf(*year) : std::nullopt;
    if (!inEra) {
        Warn(text.isEmpty() ? messages::kEnterSomeValue : messages::kValueInvalid);
        return;
    }
    eraYear_->setText(inEra->era->name.toString() + NumberText(inEra->year) + u'年');
}

} // namespace zeplo
