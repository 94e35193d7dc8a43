/*
 * Drives the real navigator by synthetic clicks and, when a click changes the window, waits until
 * the new one is active, since focus checks depend on that. A timer runs all the while to close
 * stray modal dialogs, whose nested event loop would otherwise hold up the click that opened them.
 */
#include "tests/support/ui_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace zeplo::test {

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns that it cannot pass size hints on at every
// window shown; thousands of those would drown what a test has to say.
void QuietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    previousHandler(type, context, message);
}

} // namespace

UiFixture::UiFixture()
    : navigator(std::make_unique<Navigator>(recorder, clock, clipboard, faces, Tools()))
{
    // Installed once per process: a second install would hand back QuietHandler itself as the
    // previous handler, and it would then call itself without end.
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(QuietHandler);
    watchdog_.setInterval(200);
    QObject::connect(&watchdog_, &QTimer::timeout, &watchdog_, [this] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            strayDialog_ = modal->windowTitle();
            modal->close();
        }
    });
    watchdog_.start();
}

UiFixture::~UiFixture()
{
    // The navigator goes first, while the recorders, clock and faces handed to it still exist.
    navigator.reset();
    if (!strayDialog_.isNull())
        QTest::qFail(qPrintable(QStringLiteral("a window opened the dialog \"%1\" and left it up")
                                    .arg(strayDialog_)),
                     __FILE__, __LINE__);
}

void UiFixture::Start()
{
    navigator->Start();
    waitForActive();
}

DesignedWindow *UiFixture::Open(const ToolEntry &tool)
{
    Click(tool.launcherButton);
    return window();
}

void UiFixture::Click(Control<QPushButton> button)
{
    auto *target = find(button);
    QVERIFY2(target, button.name);
    const QWidget *before = window();
    QTest::mouseClick(target, Qt::LeftButton);
    // Deferred deletes wait for the event loop, and a synthetic click does not return to it.
    FlushDeletes();
    if (window() && window() != before)
        waitForActive();
}

void UiFixture::FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget *UiFixture::focus() const
{
    return QApplication::focusWidget();
}

void UiFixture::waitForActive()
{
    QVERIFY(window());
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
}

} // namespace zeplo::test
