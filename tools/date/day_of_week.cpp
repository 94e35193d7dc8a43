#include "tools/date/day_of_week.h"

#include "platform/dates.h"
#include "platform/window_services.h"
#include "shell/messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

namespace {

// The two placeholders differ only in the order of their first two characters:
// a full-width space and a space at opening, the reverse after "クリア".
constexpr char kOpeningPlaceholder[] = "　 ? 曜日";
constexpr QStringView kClearingPlaceholder = u" 　? 曜日";

// clang-format off
const ControlDesign kControls[] = {
    {"Label2", ControlKind::Label, " 何曜日？", {120, 240, 1935, 375}, Gothic(14.25, Weight::Bold), Fill::SystemWindow},
    {"Label1", ControlKind::Label, "西暦YYYY年/MM月/DD日", {120, 1080, 2055, 255}, {}, Fill::SystemWindow},
    {"Text1", ControlKind::TextBox, "", {360, 1440, 1695, 270}, {}, Fill::Inherit, nullptr, "日付"},
    {"Command3", ControlKind::Button, "結果", {3240, 1080, 855, 615}},
    {"Text2", ControlKind::TextBox, kOpeningPlaceholder, {120, 2760, 2535, 375}, Mincho(12, Weight::Bold), Fill::Inherit, nullptr, "曜日"},
    {"Command4", ControlKind::Button, "コピー", {3480, 2040, 615, 495}},
    {"Command2", ControlKind::Button, "クリア", {3480, 2760, 615, 495}},
    {"Command1", ControlKind::Button, "戻る", {3480, 120, 615, 495}},
};
// clang-format on

// "戻る" comes first, so it has the focus when the window opens.
const char *const kTabOrder[] = {"Command1", "Command2", "Command3", "Text1", "Text2", "Command4"};

const WindowDesign kDesign = {
    "Form5", "何曜日", 4275, 3360, kToolBackground, {}, WindowIcon::Tool, kControls, kTabOrder,
};

// clang-format off
// By WeekdayOf, 1 Sunday to 7 Saturday.
constexpr QStringView kSentences[] = {
    u"この日は、日曜日です", u"この日は、月曜日です", u"この日は、火曜日です", u"この日は、水曜日です",
    u"この日は、木曜日です", u"この日は、金曜日です", u"この日は、土曜日です",
};
// clang-format on

} // namespace

Form5::Form5(Navigator &navigator)
    : ToolWindow(kDesign, navigator, "Command1"), date_(control<QLineEdit>("Text1")),
      sentence_(control<QLineEdit>("Text2"))
{
    connect(control<QPushButton>("Command3"), &QPushButton::clicked, this, &Form5::lookUpWeekday);
    connect(control<QPushButton>("Command4"), &QPushButton::clicked, this, [this] {
        CopyResult(sentence_, u"コピーしました");
        SelectAllText(sentence_);
    });
    connect(control<QPushButton>("Command2"), &QPushButton::clicked, this, [this] {
        Clear({{date_, u""}, {sentence_, kClearingPlaceholder}}, date_);
    });
}

void Form5::lookUpWeekday()
{
    const QString text = date_->text();
    // Only the empty text counts as nothing typed; blanks are a wrong date.
    if (text.isEmpty()) {
        Warn(messages::kEnterSomeData);
        SetFocus(date_);
        return;
    }
    const auto date = DateOfText(text);
    if (!date) {
        Warn(messages::kEnterCorrectData);
        sentence_->clear();
        SetFocus(sentence_);
        return;
    }
    sentence_->setText(kSentences[WeekdayOf(*date) - 1].toString());
}

} // namespace zeplo
