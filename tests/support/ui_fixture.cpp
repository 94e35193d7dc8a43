#include "tests/support/ui_fixture.h"

#include "platform/window_services.h"
#include "tools/tool_factory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace zeplo::test {

namespace {

const char *launcherButton(Tool tool)
{
    static const char *const buttons[] = {"Command1", "Command2", "Command3",
                                          "Command4", "Command5", "Command6",
                                          "Command7", "Command8", "Command9"};
    return buttons[int(tool)];
}

QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns that it cannot pass size hints on at every
// window shown; thousands of those would drown what a test has to say.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    previousHandler(type, context, message);
}

} // namespace

UiFixture::UiFixture()
    : navigator(std::make_unique<Navigator>(Services{recorder, clock, instance}, &CreateTool))
{
    if (!previousHandler) {
        previousHandler = qInstallMessageHandler(quietHandler);
        InstallFonts();
    }
    watchdog_.setInterval(200);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            strayDialog_ = true;
            modal->close();
        }
    });
    watchdog_.start();
}

UiFixture::~UiFixture()
{
    navigator.reset();
}

void UiFixture::start()
{
    QVERIFY(navigator->Start());
    waitForActive();
}

DesignedWindow *UiFixture::open(Tool tool)
{
    click(launcherButton(tool));
    return window();
}

void UiFixture::click(const char *button)
{
    auto *target = find<QAbstractButton>(button);
    QVERIFY2(target, button);
    const QWidget *before = window();
    QTest::mouseClick(target, Qt::LeftButton);
    flushDeletes();
    if (window() && window() != before)
        waitForActive();
}

void UiFixture::flushDeletes()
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
