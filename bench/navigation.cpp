// Navigation on the offscreen platform: OpenTool and then ReturnToLauncher for
// each tool, with the windows handed to deleteLater destroyed, median per
// cycle over 51 cycles. Measured twice: the navigation calls alone, and with
// the events that follow them handled too (the new windows laid out and
// painted), as the event loop would between two clicks. Goal: under 2 ms.
#include "median_timer.h"
#include "services/clipboard.h"
#include "services/clock.h"
#include "services/japanese_setup.h"
#include "services/message_box.h"
#include "shell/navigator.h"
#include "tools/tool_table.h"

#include <QApplication>

using namespace zeplo;

namespace {

class NoMessages final : public MessagePresenter {
public:
    void ShowMessage(QStringView, QStringView, MessageIcon) override {}
};

class NoClipboard final : public Clipboard {
public:
    void PutText(const QString &) override {}
};

constexpr double kGoalNanoseconds = 2e6;

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Faces faces = InstallFonts(Language::English);
    NoMessages messages;
    const SystemClock clock;
    NoClipboard clipboard;
    Navigator navigator(messages, clock, clipboard, faces, Tools());
    navigator.Start();

    const auto flushDeletes = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    std::printf(
        "navigation: OpenTool + ReturnToLauncher, median per cycle (51 cycles), offscreen\n");
    std::printf("  %-16s %14s %18s\n", "window", "calls alone", "with events");
    bool allMet = true;
    for (const ToolEntry &tool : Tools()) {
        navigator.OpenTool(tool);
        const QByteArray name = navigator.current()->objectName().toUtf8();
        navigator.ReturnToLauncher();
        flushDeletes();
        const double alone = bench::MedianNanoseconds(
            [&] {
                navigator.OpenTool(tool);
                navigator.ReturnToLauncher();
                flushDeletes();
            },
            51);
        const double withEvents = bench::MedianNanoseconds(
            [&] {
                navigator.OpenTool(tool);
                QCoreApplication::processEvents();
                navigator.ReturnToLauncher();
                QCoreApplication::processEvents();
                flushDeletes();
            },
            51);
        const bool met = alone < kGoalNanoseconds && withEvents < kGoalNanoseconds;
        allMet = allMet && met;
        std::printf("  %-16s %11.3f ms %15.3f ms   %s\n", name.constData(), alone / 1e6,
                    withEvents / 1e6, met ? "met" : "MISSED (goal < 2 ms)");
    }
    std::printf("reproduce: cmake --preset release && cmake --build --preset release --target "
                "bench_navigation && build/release/bench/bench_navigation\n");
    navigator.EndProgram();
    return allMet ? 0 : 1;
}
