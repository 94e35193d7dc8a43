/*
 * Builds the launcher from a static table of controls and runs its title, menu and tool buttons.
 * The base class creates the controls from kDesign first, so the constructor can then look them up
 * by name and connect them. Tool clicks and the menu's end entry go to the navigation, which
 * replaces or closes the window, while a timer scrolls the title once a second.
 */
#include "shell/launcher.h"

#include "services/menu_key.h"
#include "services/message_box.h"
#include "shell/message_texts.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace zeplo {

namespace {

// Rectangles are left, top, width and height in twips: {2160, 600, 1215, 855} becomes 144, 40, 81
// and 57 pixels. The buttons' left edges at 360, 2160 and 3960 make three columns.
const ControlDesign kControls[] = {
    {Form3::Label1,
     u" ZEPLO",
     {240, 120, 2055, 375},
     {.font = Gothic(18, Weight::Bold), .fill = Fill::White}},
    {Form3::Command1, u"日数計算", {2160, 600, 1215, 855}},
    {Form3::Command2, u"今日？何時？", {360, 600, 1215, 855}},
    {Form3::Command3, u"counter", {360, 1800, 1215, 855}, {.font = Gothic(14.25)}},
    {Form3::Command4, u"年齢計算", {2160, 3000, 1215, 855}},
    {Form3::Command5, u"何曜日", {2160, 1800, 1215, 855}},
    {Form3::Command6, u"消費税の額", {360, 3000, 1215, 855}},
    {Form3::Command7, u"和暦変換", {3960, 600, 1215, 855}},
    {Form3::Command8, u"簡易損益計算書", {3960, 1800, 1215, 855}},
    {Form3::Command9, u"星座対照表", {3960, 3000, 1215, 855}},
};

// Command1 comes first and so gets the focus when the window is shown. Each name here must also be
// in kControls, or building the window ends in qFatal.
const ControlName kTabOrder[] = {
    Form3::Command1, Form3::Command2, Form3::Command3, Form3::Command4, Form3::Command5,
    Form3::Command6, Form3::Command7, Form3::Command8, Form3::Command9,
};

} // namespace

const WindowDesign Form3::kDesign = {
    .name = "Form3",
    .caption = u"ZEPLO3.00",
    .clientWidth = 5550,
    .clientHeight = 4110,
    .controls = kControls,
    .tabOrder = kTabOrder,
    .background = qRgb(255, 255, 192),
    .icon = WindowIcon::Launcher,
};

QString ScrolledTitle(QStringView title)
{
    if (title.isEmpty())
        return {};
    // " ZEPLO" becomes "ZEPLO ", and after six steps, one for each character, it is back at the
    // start.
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

Form3::Form3(WindowContext &context, std::span<const ToolEntry> tools)
    : DesignedWindow(kDesign, context),
      title_(control(Label1)),
      timer_(new QTimer(this))
{
    // Each lambda keeps a reference to its table entry, not a copy, so the table must outlive this
    // window.
    for (const ToolEntry &tool : tools)
        connect(control(tool.launcherButton), &QPushButton::clicked, this,
                [this, &tool] { this->context().navigation.OpenTool(tool); });

    KeepAltForMenuBar(menuBar());
    QMenu *menu = menuBar()->addMenu(QStringLiteral("ファイル"));
    menu->setObjectName(QStringLiteral("menu"));
    QAction *end = menu->addAction(QStringLiteral("終了"));
    end->setObjectName(QStringLiteral("sr"));
    end->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(end, &QAction::triggered, this, [this] { this->context().navigation.EndProgram(); });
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
    // The label's text is itself the scroll position, so setting it elsewhere would make the
    // scrolling go on from the new text.
    title_->setText(ScrolledTitle(title_->text()));
}

void Form3::showAbout()
{
    context().messages.ShowMessage(AboutText(), messages::kAboutTitle, MessageIcon::None);
}

} // namespace zeplo
