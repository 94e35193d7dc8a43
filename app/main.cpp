#include "conversions/command_line.h"
#include "conversions/show_request.h"
#include "conversions/terminal_text.h"
#include "services/clipboard.h"
#include "services/clock.h"
#include "services/focus_and_selection.h"
#include "services/japanese_setup.h"
#include "services/message_box.h"
#include "services/show_requests.h"
#include "services/startup_decision.h"
#include "services/window_activation.h"
#include "shell/navigator.h"
#include "tools/tool_table.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

constexpr char kUsage[] = "zeplo [-h | --help | --version] [Qt options]";

constexpr char kHelp[] = "ZEPLO 3.00: a launcher and nine small calculators for dates, Japanese\n"
                         "eras and amounts. The windows are in Japanese.\n"
                         "\n"
                         "  -h, --help  print this text and exit\n"
                         "  --version   print the version and exit\n"
                         "\n"
                         "Qt's own options are taken as well, for example -platform NAME,\n"
                         "-style NAME, -reverse and -display DISPLAY. See zeplo(1).\n";

constexpr char kVersion[] = "zeplo 3.00\n"
                            "Copyright 2026 ZEPLO developers; MIT License.\n";

// Answers a command line that asks for something other than running, and
// gives the exit status.
int Answer(const zeplo::CommandLine &command)
{
    using Request = zeplo::CommandLine::Request;
    if (command.request == Request::Refuse || command.request == Request::MissingValue) {
        const std::string shown = zeplo::EscapedForTerminal(command.argument);
        std::fprintf(stderr,
                     command.request == Request::Refuse
                         ? "zeplo: unknown argument '%s'; usage: %s\n"
                         : "zeplo: the option '%s' needs a value; usage: %s\n",
                     shown.c_str(), kUsage);
        return 2;
    }
    if (command.request == Request::Help)
        std::printf("Usage: %s\n%s", kUsage, kHelp);
    else
        std::fputs(kVersion, stdout);
    // A text that could not be written (a full disk, a closed pipe) is a failure.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// One line on standard error: what failed, and why.
void Say(const char *what, const QString &why)
{
    std::fprintf(stderr, "zeplo: %s (%s)\n", what,
                 zeplo::EscapedForTerminal(why.toStdString()).c_str());
}

std::string_view Environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

} // namespace

int main(int argc, char *argv[])
{
    // The command line is read before Qt starts, which would need a display
    // first; Qt then takes its own options out of it.
    const zeplo::CommandLine command = zeplo::ReadCommandLine(
        std::span<const char *const>(argv + (argc > 0), std::size_t(argc > 0 ? argc - 1 : 0)));
    if (command.request != zeplo::CommandLine::Request::Run)
        return Answer(command);

    // Before Qt too: a later start needs no display and builds nothing, and
    // the running copy listens as soon as it holds the lock. Another copy
    // that runs is asked to bring its window forward, with the token that
    // the launcher gave this start, by which the desktop lets it take the
    // focus; this one then ends without a window. A copy that cannot be
    // reached in time is said, with a status that tells it.
    zeplo::SettleRuntimeDirectory();
    zeplo::StartupDecision startup(
        zeplo::InstanceLock::DefaultPath(), zeplo::InstanceLock::DefaultSocketPath(),
        zeplo::LaunchToken(Environment("XDG_ACTIVATION_TOKEN"), Environment("DESKTOP_STARTUP_ID")));
    switch (startup.outcome()) {
    case zeplo::StartupDecision::Outcome::Answered:
        return 0;
    case zeplo::StartupDecision::Outcome::Unanswered:
        Say("another copy runs, but it could not be reached", startup.problem());
        return 1;
    case zeplo::StartupDecision::Outcome::RunUnchecked:
        Say("not checking for another copy", startup.problem());
        break;
    case zeplo::StartupDecision::Outcome::Run:
        if (!startup.problem().isEmpty())
            Say("later starts cannot reach this copy", startup.problem());
        break;
    }

    // Qt's X11 platform takes the start's id out of the environment as it
    // starts; the first window is activated at the id's time once shown.
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    // Docks and task switchers tie the windows to the desktop entry by its
    // name: Qt gives it as the Wayland app_id, and the application's name as
    // the class of X11's WM_CLASS.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZEPLO_APP_ID));
    QCoreApplication::setApplicationName(QStringLiteral(ZEPLO_APP_ID));
    QApplication app(argc, argv);
    const zeplo::Faces faces = zeplo::InstallFonts();
    zeplo::InstallQtTranslation(zeplo::QtTranslationsDirectory());
    const zeplo::SystemClock clock;
    zeplo::MessageBoxPresenter messages;
    zeplo::SystemClipboard clipboard;
    zeplo::Navigator navigator(messages, clock, clipboard, faces, zeplo::Tools());
    std::optional<zeplo::ShowRequests> requests;
    if (const zeplo::ShowSocket *socket = startup.showSocket()) {
        requests.emplace(*socket);
        // The requests go before the navigator, and the connection with them.
        // A request read in the pass of the event loop that ends the
        // program finds no window: it goes unanswered, and its start runs in
        // this copy's place.
        QObject::connect(&*requests, &zeplo::ShowRequests::showRequested, &*requests,
                         [&navigator, &requests](const QByteArray &activationToken) {
                             if (QWidget *window = navigator.current())
                                 zeplo::BringForward(window, activationToken);
                             else
                                 requests->Close();
                         });
    }
    navigator.Start();
    zeplo::ActivateFirstWindow(navigator.current(), startupId);
    const int status = app.exec();
    // Qt's and the windows' teardown takes a while yet; a start meanwhile
    // finds nobody listening, takes the lock and runs.
    requests.reset();
    startup.Leave();
    return status;
}
