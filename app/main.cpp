#include "services/clipboard.h"
#include "services/clock.h"
#include "services/focus_and_selection.h"
#include "services/instance_lock.h"
#include "services/japanese_setup.h"
#include "services/message_box.h"
#include "shell/navigator.h"
#include "tools/tool_table.h"

#include <QApplication>

#include <cstdio>
#include <optional>
#include <string_view>

namespace {

constexpr char kUsage[] = "zeplo [--help | --version] [Qt options]";

constexpr char kHelp[] = "ZEPLO 3.00: a launcher and nine small calculators for dates, Japanese\n"
                         "eras and amounts. The windows are in Japanese.\n"
                         "\n"
                         "  --help      print this text and exit\n"
                         "  --version   print the version and exit\n"
                         "\n"
                         "Qt's own options are taken as well, for example -platform NAME,\n"
                         "-style NAME, -reverse and -display DISPLAY. See zeplo(1).\n";

constexpr char kVersion[] = "zeplo 3.00\n"
                            "Copyright 2026 ZEPLO developers; MIT License.\n";

enum class Request { Run, Help, Version, Refuse };

// What the arguments after the program's name ask for; the first one decides.
Request RequestOf(int argc, char *argv[])
{
    if (argc < 2)
        return Request::Run;
    const std::string_view first = argv[1];
    if (first == "--help")
        return Request::Help;
    if (first == "--version")
        return Request::Version;
    return Request::Refuse;
}

// Answers a request other than Run and gives the exit status.
int Answer(Request request, const char *argument)
{
    if (request == Request::Refuse) {
        std::fprintf(stderr, "zeplo: unknown argument '%s'; usage: %s\n", argument, kUsage);
        return 2;
    }
    if (request == Request::Help)
        std::printf("Usage: %s\n%s", kUsage, kHelp);
    else
        std::fputs(kVersion, stdout);
    // A text that could not be written (a full disk, a closed pipe) is a failure.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // --help and --version are answered before Qt starts, so that they work
    // without a display. So is a first argument that is no option at all: Qt
    // would never take it.
    if (argc > 1) {
        const Request early = RequestOf(argc, argv);
        if (early != Request::Refuse || argv[1][0] != '-')
            return Answer(early, argv[1]);
    }

    // Docks and task switchers tie the windows to the desktop entry by its
    // name: Qt gives it as the Wayland app_id, and the application's name as
    // the class of X11's WM_CLASS.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZEPLO_APP_ID));
    QCoreApplication::setApplicationName(QStringLiteral(ZEPLO_APP_ID));
    // QApplication takes its own options (-platform, -style, -reverse, ...)
    // out of argv; whatever is left is ours.
    QApplication app(argc, argv);
    if (const Request request = RequestOf(argc, argv); request != Request::Run)
        return Answer(request, argv[1]);

    const zeplo::InstanceLock lock;
    if (!lock.held() && !lock.AnotherInstanceRunning())
        std::fprintf(stderr, "zeplo: not checking for another copy (%s)\n",
                     qPrintable(lock.error()));
    zeplo::InstallFonts();
    zeplo::InstallQtTranslation(zeplo::QtTranslationsDirectory());
    const zeplo::SystemClock clock;
    zeplo::MessageBoxPresenter messages;
    zeplo::SystemClipboard clipboard;
    zeplo::Navigator navigator(messages, clock, clipboard, zeplo::Tools());
    // Where another copy runs, this one builds no window: it asks that copy to
    // bring its window forward, and ends.
    if (!navigator.Start(lock)) {
        zeplo::RequestShow(zeplo::InstanceLock::DefaultSocketPath());
        return 0;
    }
    std::optional<zeplo::ShowRequests> requests;
    if (lock.held()) {
        requests.emplace(zeplo::InstanceLock::DefaultSocketPath());
        QObject::connect(&*requests, &zeplo::ShowRequests::showRequested, [&navigator] {
            if (QWidget *window = navigator.current())
                zeplo::BringForward(window);
        });
    }
    return app.exec();
}
