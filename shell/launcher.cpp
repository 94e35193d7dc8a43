#include "shell/launcher.h"

#include "platform/window_services.h"
#include "shell/messages.h"
#include "shell/navigator.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <array>

namespace zeplo {

namespace {

// clang-format off
const ControlDesign kControls[] = {
    {"Label1", ControlKind::Label, " ZEPLO", {240, 120, 2055, 375}, Gothic(18, Weight::Bold), Fill::White},
    {"Command1", ControlKind::Button, "日数計算", {2160, 600, 1215, 855}},
    {"Command2", ControlKind::Button, "今日？何時？", {360, 600, 1215, 855}},
    {"Command3", ControlKind::Button, "counter", {360, 1800, 1215, 855}, Gothic(14.25)},
    {"Command4", ControlKind::Button, "年齢計算", {2160, 3000, 1215, 855}},
    {"Command5", ControlKind::Button, "何曜日", {2160, 1800, 1215, 855}},
    {"Command6", ControlKind::Button, "消費税の額", {360, 3000, 1215, 855}},
    {"Command7", ControlKind::Button, "和暦変換", {3960, 600, 1215, 855}},
    {"Command8", ControlKind::Button, "簡易損益計算書", {3960, 1800, 1215, 855}},
    {"Command9", ControlKind::Button, "星座対照表", {3960, 3000, 1215, 855}},
};

const char *const kTabOrder[] = {"Command1", "Command2", "Command3", "Command4", "Command5",
                                 "Command6", "Command7", "Command8", "Command9"};

const WindowDesign kDesign = {
    "Form3", "ZEPLO3.00", 5550, 4110, qRgb(255, 255, 192), {}, WindowIcon::Launcher, kControls, kTabOrder,
};
// clang-format on

struct ToolButton {
    const char *button;
    Tool tool;
};

const std::array kToolButtons = {
    ToolButton{"Command1", Tool::DayCount},      ToolButton{"Command2", Tool::Today},
    ToolButton{"Command3", Tool::TallyCounter},  ToolButton{"Command4", Tool::Age},
    ToolButton{"Command5", Tool::DayOfWeek},     ToolButton{"Command6", Tool::ConsumptionTax},
    ToolButton{"Command7", Tool::EraConversion}, ToolButton{"Command8", Tool::ProfitAndLoss},
    ToolButton{"Command9", Tool::ZodiacTable},
};

} // namespace

QString ScrolledTitle(QStringView title)
{
    if (title.isEmpty())
        return {};
    return title.mid(1).toString() + title.front();
}

QString AboutText()
{
    const QChar cr = QLatin1Char('\r');
    return QString(QChar(0x3000)) + QString(10, QLatin1Char(' ')) + QStringLiteral("ZEPLO") + cr +
           cr + QString(11, QLatin1Char(' ')) + QStringLiteral("Ver3.00") + cr +
           QStringLiteral("Copyright (C) ZEPLO 開発チーム All rights reserved.") + cr + cr +
           QStringLiteral("制作：ZEPLO 開発チーム");
}

Form3::Form3(Navigator &navigator)
    : DesignedWindow(kDesign, navigator), title_(control<QLabel>("Label1")),
      timer_(new QTimer(this))
{
    for (const ToolButton &entry : kToolButtons) {
        const Tool tool = entry.tool;
        connect(control<QPushButton>(entry.button), &QPushButton::clicked, this,
                [this, tool] { this->navigator().OpenTool(tool); });
    }

    QMenu *menu = menuBar()->addMenu(QStringLiteral("ファイル"));
    menu->setObjectName(QStringLiteral("menu"));
    QAction *end = menu->addAction(QStringLiteral("終了"));
    end->setObjectName(QStringLiteral("sr"));
    end->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(end, &QAction::triggered, this, [this] { this->navigator().EndProgram(); });
    QAction *help = menu->addAction(QStringLiteral("ヘルプ"));
    help->setObjectName(QStringLiteral("hp"));
    help->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(help, &QAction::triggered, this, &Form3::showAbout);

    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &Form3::scrollTitle);
    timer_->start();
}

void Form3::scrollTitle()
{
    title_->setText(ScrolledTitle(title_->text()));
}

void Form3::showAbout()
{
    messages().ShowMessage(AboutText(), messages::kAboutTitle, MessageIcon::None);
}

} // namespace zeplo
