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
#include "services/terminal.h"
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

using zeplo::Message;
using zeplo::Words;

// Answers a command line that asks for something other than running, and
// gives the exit status.
int Answer(const zeplo::CommandLine &command)
{
    using Request = zeplo::CommandLine::Request;
    if (command.request == Request::Refuse || command.request == Request::MissingValue) {
        const std::string shown = zeplo::EscapedForTerminal(command.argument);
        zeplo::Write(stderr, Words(command.request == Request::Refuse ? Message::UnknownArgument
                                                                      : Message::MissingValue)
                                 .arg(QString::fromStdString(shown), Words(Message::Usage)));
        return 2;
    }
    const bool written =
        command.request == Request::Help
            ? zeplo::Write(stdout, Words(Message::UsageLine).arg(Words(Message::Usage)) +
                                       Words(Message::Help))
            : zeplo::Write(stdout, Words(Message::Version));
    // A text that could not be written (a full disk, a closed pipe) is a failure.
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}

std::string_view Environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// Another copy runs: it is asked to bring its window forward, with the token
// that the launcher gave this start, by which the desktop lets it take the
// focus; this one ends without a window, having waited a second at most. A
// copy that cannot be reached is said, with a status that tells it.
int AskRunningCopy(const QString &socketPath)
{
    const zeplo::RequestOutcome outcome =
        zeplo::RequestShow(socketPath, zeplo::LaunchToken(Environment("XDG_ACTIVATION_TOKEN"),
                                                          Environment("DESKTOP_STARTUP_ID")));
    if (outcome.answered)
        return 0;
    zeplo::Say(Message::CopyUnreachable, outcome.problem);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    zeplo::ChooseTerminalLanguage();
    // The command line is read before Qt starts, which would need a display
    // first; Qt then takes its own options out of it.
    const zeplo::CommandLine command = zeplo::ReadCommandLine(
        std::span<const char *const>(argv + (argc > 0), std::size_t(argc > 0 ? argc - 1 : 0)));
    if (command.request != zeplo::CommandLine::Request::Run)
        return Answer(command);

    // Before Qt too: a later start needs no display and builds nothing, and
    // the running copy listens as soon as it holds the lock.
    zeplo::InstallQtMessages();
    zeplo::SettleRuntimeDirectory();
    zeplo::StartupDecision startup;
    switch (startup.outcome()) {
    case zeplo::StartupDecision::Outcome::AskRunningCopy:
        return AskRunningCopy(startup.socketPath());
    case zeplo::StartupDecision::Outcome::RunUnchecked:
        zeplo::Say(Message::NotChecking, startup.problem());
        break;
    case zeplo::StartupDecision::Outcome::Run:
        if (!startup.problem().isEmpty())
            zeplo::Say(Message::LaterStartsCannotReach, startup.problem());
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
    std::optional<QApplication> app;
    {
        // A start that Qt cannot make leaves no socket for later starts to find.
        const zeplo::QtStart starting([&startup] { startup.Abandon(); });
        app.emplace(argc, argv);
    }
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
        QObject::connect(&*requests, &zeplo::ShowRequests::showRequested, &*requests,
                         [&navigator](const QByteArray &activationToken) {
                             if (QWidget *window = navigator.current())
                                 zeplo::BringForward(window, activationToken);
                         });
    }
    navigator.Start();
    zeplo::ActivateFirstWindow(navigator.current(), startupId);
    return app->exec();
}
