#include "tools/figures/tally_counter.h"

#include "platform/figures.h"
#include "platform/numbers.h"
#include "platform/window_services.h"
#include "shell/messages.h"

#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace zeplo {

namespace {

// clang-format off
const ControlDesign kControls[] = {
    {"Label1", ControlKind::Label, "  COUNTER", {240, 240, 2175, 375}, Gothic(14.25, Weight::Bold), Fill::SystemHighlightedText},
    {"Command4", ControlKind::Button, "戻る", {3840, 240, 615, 495}},
    {"Command1", ControlKind::Button, "①", {500, 960, 480, 450}, Gothic(11.25)},
    {"Text1", ControlKind::TextBox, "", {1560, 960, 1000, 350}, Gothic(11.25, Weight::Bold), Fill::Inherit, nullptr, "カウンター①"},
    {"Command2", ControlKind::Button, "②", {500, 1560, 480, 450}, Gothic(11.25)},
    {"Text2", ControlKind::TextBox, "", {1560, 1560, 1000, 350}, Gothic(11.25, Weight::Bold), Fill::Inherit, nullptr, "カウンター②"},
    {"Command3", ControlKind::Button, "③", {500, 2160, 480, 450}, Gothic(11.25)},
    {"Text3", ControlKind::TextBox, "", {1560, 2160, 1000, 350}, Gothic(11.25, Weight::Bold), Fill::Inherit, nullptr, "カウンター③"},
    {"Command5", ControlKind::Button, "④", {500, 2760, 480, 450}, Gothic(11.25)},
    {"Text4", ControlKind::TextBox, "", {1560, 2760, 1000, 350}, Gothic(11.25, Weight::Bold), Fill::Inherit, nullptr, "カウンター④"},
    {"Command6", ControlKind::Button, "⑤", {500, 3360, 480, 450}, Gothic(11.25)},
    {"Text5", ControlKind::TextBox, "", {1560, 3360, 1000, 350}, Gothic(11.25, Weight::Bold), Fill::Inherit, nullptr, "カウンター⑤"},
    {"Command9", ControlKind::Button, "コピー", {3840, 2640, 615, 495}},
    {"Command8", ControlKind::Button, "クリア", {3840, 3240, 615, 495}},
    {"Command7", ControlKind::Button, "合計", {2640, 3955, 570, 490}, Gothic(9.75)},
    {"Text6", ControlKind::TextBox, "", {3240, 3960, 1215, 450}, Gothic(14.25, Weight::Bold), Fill::Inherit, nullptr, "合計"},
};

const char *const kTabOrder[] = {
    "Command1", "Command2", "Text1", "Text2", "Command4", "Command3", "Command5", "Command6",
    "Text3", "Text4", "Text5", "Command7", "Text6", "Command8", "Command9",
};

const WindowDesign kDesign = {
    "Form4", "COUNTER", 4680, 4515, kToolBackground, {}, WindowIcon::Tool, kControls, kTabOrder,
};
// clang-format on

// Each counter's button and box; the fourth and fifth buttons are Command5 and
// Command6, since Command4 is "戻る".
const std::array<std::pair<const char *, const char *>, 5> kCounters = {{
    {"Command1", "Text1"},
    {"Command2", "Text2"},
    {"Command3", "Text3"},
    {"Command5", "Text4"},
    {"Command6", "Text5"},
}};

} // namespace

Form4::Form4(Navigator &navigator)
    : SummingWindow(kDesign, navigator, "Command4"), total_(control<QLineEdit>("Text6"))
{
    for (std::size_t i = 0; i < kCounters.size(); ++i) {
        QLineEdit *counter = control<QLineEdit>(kCounters[i].second);
        counters_[i] = counter;
        connect(control<QPushButton>(kCounters[i].first), &QPushButton::clicked, this,
                [this, counter] { increment(counter); });
    }
    connect(control<QPushButton>("Command7"), &QPushButton::clicked, this,
            [this] { ShowSum(counters_, &CounterTotal, total_); });
    connect(control<QPushButton>("Command8"), &QPushButton::clicked, this, &Form4::clear);
    connect(control<QPushButton>("Command9"), &QPushButton::clicked, this, [this] {
        CopyResult(total_, u"合計をコピーしました");
        SelectAllText(total_);
    });
    clear();
}

void Form4::increment(QLineEdit *counter)
{
    // A box that holds no number, or whose next count would not fit in 16
    // bits, keeps its text.
    const std::optional<std::int16_t> next = NextCount(counter->text());
    if (next)
        counter->setText(NumberText(*next));
    else
        Warn(messages::kEnterCorrectData);
    SetFocus(counter);
}

void Form4::clear()
{
    Clear({{counters_[0], u"0"},
           {counters_[1], u"0"},
           {counters_[2], u"0"},
           {counters_[3], u"0"},
           {counters_[4], u"0"},
           {total_, u""}},
          nullptr);
}

} // namespace zeplo
