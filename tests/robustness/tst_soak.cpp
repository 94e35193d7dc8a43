// A long run: navigation that builds and destroys every window ten thousand
// times holds its memory and its widgets flat, and the launcher's title keeps
// to its six-step cycle over a hundred thousand steps. Under the sanitizer
// build, LeakSanitizer checks at exit that nothing was lost on the way. On a
// real X display (e2e_soak_on_display), where each window is mapped, framed
// by the window manager and handed its icon, the navigation runs fewer cycles,
// each window waited for until it is shown.
#include "shell/launcher.h"
#include "tests/support/ui_fixture.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEPLO_UNDER_ASAN
#endif
#endif
#ifdef ZEPLO_UNDER_ASAN
#include <sanitizer/allocator_interface.h>
#endif

using namespace zeplo;
using namespace zeplo::test;

namespace {

// Resident memory of this process, from the second field of /proc/self/statm.
qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// The memory the program holds: its resident memory; under ASan, whose own
// bookkeeping (shadow memory, the store of allocation stacks) keeps growing
// over a long run, the bytes the program has allocated and not freed.
qint64 HeldBytes()
{
#ifdef ZEPLO_UNDER_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return ResidentBytes();
#endif
}

// What the event loop does between two clicks: pending events, then the
// windows handed to deleteLater.
void Settle()
{
    QCoreApplication::processEvents();
    UiFixture::FlushDeletes();
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void navigationHoldsMemoryFlat()
    {
        // Two switches a cycle: to a tool, and back to the launcher.
        const bool onDisplay = QGuiApplication::platformName() == u"xcb";
        const int kCycles = onDisplay ? 1600 : 10000;
        const int kWarmUp = onDisplay ? 100 : 1000;
        UiFixture ui;
        ui.Start();
        qint64 heldAfterWarmUp = 0;
        qsizetype widgetsAfterWarmUp = 0;
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            ui.navigator->OpenTool(Tools()[std::size_t(cycle) % Tools().size()]);
            Settle();
            QVERIFY(ui.window());
            QVERIFY(QTest::qWaitForWindowExposed(ui.window()));
            ui.navigator->ReturnToLauncher();
            Settle();
            QVERIFY(QTest::qWaitForWindowExposed(ui.window()));
            if (cycle + 1 == kWarmUp) {
                heldAfterWarmUp = HeldBytes();
                widgetsAfterWarmUp = QApplication::allWidgets().size();
            }
        }
        QVERIFY(heldAfterWarmUp > 0);
        QCOMPARE(ui.window()->objectName(), QStringLiteral("Form3"));
        QCOMPARE(QApplication::allWidgets().size(), widgetsAfterWarmUp);
        const qint64 growth = HeldBytes() - heldAfterWarmUp;
        // Straight to stderr: the offscreen platform's warning at every window
        // uses up Qt Test's message allowance long before this.
        std::fprintf(stderr,
                     "after %d cycles: resident %.1f MiB, growth of the memory held over the "
                     "last %d: %lld KiB\n",
                     kCycles, ResidentBytes() / 1048576.0, kCycles - kWarmUp, growth / 1024);
        QVERIFY2(growth < 1024 * 1024,
                 qPrintable(QStringLiteral("grew by %1 KiB").arg(growth / 1024)));
    }

    void titleKeepsItsCycle()
    {
        constexpr int kSteps = 100000;
        UiFixture ui;
        ui.Start();
        auto *timer = ui.window()->findChild<QTimer *>(QStringLiteral("Timer1"));
        auto *title = ui.find(Form3::Label1);
        QVERIFY(timer && title);
        const QString start = title->text();
        for (int step = 0; step < kSteps; ++step) {
            QTimerEvent tick(timer->timerId());
            QCoreApplication::sendEvent(timer, &tick);
        }
        // Each step moves one character from the front to the back.
        const qsizetype moved = kSteps % start.size();
        QCOMPARE(title->text(), start.mid(moved) + start.left(moved));
    }
};

QTEST_MAIN(TestSoak)

#include "tst_soak.moc"
