#include "tools/date/day_of_week.h"

#include "conversions/date_answers.h"
#include "services/focus_and_selection.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

namespace {

// The two placeholders differ only in the order of their first two characters:
// a full-width space and a space at opening, the reverse after "クリア".
constexpr QStringView kOpeningPlaceholder = u"　 ? 曜日";
constexpr QStringView kClearingPlaceholder = u" 　? 曜日";

const ControlDesign kControls[] = {
    {Form5::Label2,
     u" 何曜日？",
     {120, 240, 1935, 375},
     {.font = Gothic(14.25, Weight::Bold), .fill = Fill::SystemWindow}},
    {Form5::Label1, u"西暦YYYY年/MM月/DD日", {120, 1080, 2055, 255}, {.fill = Fill::SystemWindow}},
    {Form5::Text1, u"", {360, 1440, 1695, 270}, {.accessibleName = u"日付"}},
    {Form5::Command3, u"結果", {3240, 1080, 855, 615}},
    {Form5::Text2,
     kOpeningPlaceholder,
     {120, 2760, 2535, 375},
     {.font = Mincho(12, Weight::Bold), .accessibleName = u"曜日"}},
    {Form5::Command4, u"コピー", {3480, 2040, 615, 495}},
    {Form5::Command2, u"クリア", {3480, 2760, 615, 495}},
    {Form5::Command1, u"戻る", {3480, 120, 615, 495}},
};

// "戻る" comes first, so it has the focus when the window opens.
const ControlName kTabOrder[] = {Form5::Command1, Form5::Command2, Form5::Command3,
                                 Form5::Text1,    Form5::Text2,    Form5::Command4};

// By WeekdayOf, 1 Sunday to 7 Saturday.
constexpr QStringView kSentences[] = {
    u"この日は、日曜日です", u"この日は、月曜日です", u"この日は、火曜日です",
    u"この日は、水曜日です", u"この日は、木曜日です", u"この日は、金曜日です",
    u"この日は、土曜日です",
};

} // namespace

const WindowDesign Form5::kDesign = {
    .name = "Form5",
    .caption = u"何曜日",
    .clientWidth = 4275,
    .clientHeight = 3360,
    .controls = kControls,
    .tabOrder = kTabOrder,
};

Form5::Form5(WindowContext &context)
    : ToolWindow(kDesign, context, Command1),
      date_(control(Text1)),
      sentence_(control(Text2))
{
    connect(control(Command3), &QPushButton::clicked, this, &Form5::lookUpWeekday);
    connect(control(Command4), &QPushButton::clicked, this,
            [this] { CopyResultAndSelectAll(sentence_, u"コピーしました"); });
    connect(control(Command2), &QPushButton::clicked, this, [this] {
        SetFocus(date_);
        Clear({date_});
        Clear({sentence_}, kClearingPlaceholder);
    });
}

void Form5::lookUpWeekday()
{
    const QString text = date_->text();
    const ToolAnswer<int> weekday = WeekdayOfText(text);
    if (!weekday.value) {
        Warn(weekday.refusal);
        // Nothing typed goes back to be typed; a wrong date loses the sentence.
        if (text.isEmpty()) {
            SetFocus(date_);
        } else {
            SetFocus(sentence_);
            sentence_->clear();
        }
        return;
    }
    ShowResult(sentence_, kSentences[*weekday.value - 1].toString());
}

} // namespace zeplo
