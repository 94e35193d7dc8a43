#include "commands/subcommands.h"
#include "conversions/activation_token.h"
#include "conversions/command_line.h"
#include "conversions/terminal_text.h"
#include "services/clipboard.h"
#include "services/clock.h"
#include "services/japanese_setup.h"
#include "services/message_box.h"
#include "services/qt_platform.h"
#include "services/terminal.h"
#include "shell/navigator.h"
#include "startup/qt_start.h"
#include "startup/show_socket.h"
#include "startup/startup_decision.h"
#include "startup/window_activation.h"
#include "tools/tool_table.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace {

using zeplo::Language;
using zeplo::Message;
using zeplo::Words;

// Answers a command line that asks for something other than running, and
// gives the exit status.
int Answer(const zeplo::CommandLine &command, Language language)
{
    using Request = zeplo::CommandLine::Request;
    const auto words = [language](Message message) { return Words(message, language); };
    if (command.request == Request::Refuse || command.request == Request::MissingValue) {
        const std::string shown = zeplo::EscapedForTerminal(command.argument);
        zeplo::Write(stderr, words(command.request == Request::Refuse ? Message::UnknownArgument
                                                                      : Message::MissingValue)
                                 .arg(QString::fromStdString(shown), words(Message::Usage)));
        return 2;
    }
    const bool written =
        command.request == Request::Help
            ? zeplo::Write(stdout, words(Message::UsageLine).arg(words(Message::Usage)) +
                                       words(Message::Help))
            : zeplo::Write(stdout, words(Message::Version));
    // A text that could not be written (a full disk, a closed pipe) is a failure.
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}

// Says what the start-up decision has to say, and gives the exit status of
// a start that ends there; nullopt where this copy runs.
std::optional<int> Conclude(const zeplo::StartupDecision::Outcome &outcome, Language language)
{
    using Decision = zeplo::StartupDecision;
    struct Conclusion {
        Language language;
        std::optional<int> operator()(const Decision::Run &) const { return std::nullopt; }
        std::optional<int> operator()(const Decision::RunUnreachable &run) const
        {
            zeplo::Say(Message::LaterStartsCannotReach, run.socketError, language);
            return std::nullopt;
        }
        std::optional<int> operator()(const Decision::RunUnchecked &run) const
        {
            zeplo::Say(Message::NotChecking, run.lockError, language);
            return std::nullopt;
        }
        std::optional<int> operator()(const Decision::Answered &) const { return 0; }
        std::optional<int> operator()(const Decision::Unanswered &start) const
        {
            zeplo::Say(Message::CopyUnreachable, start.requestProblem, language);
            return 1;
        }
    };
    return std::visit(Conclusion{language}, outcome);
}

std::string_view Environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

} // namespace

int main(int argc, char *argv[])
{
    // Everything the program says on the terminal is said in this language.
    const Language language = zeplo::ChooseTerminalLanguage();
    // A subcommand (zeplo days, era, ...) answers here, before Qt: no display.
    if (const std::optional<int> status = zeplo::RunSubcommand(argc, argv, language))
        return *status;
    // The command line is read before Qt starts, which would need a display
    // first; Qt then takes its own options out of it.
    const zeplo::CommandLine command = zeplo::ReadCommandLine(
        std::span<const char *const>(argv + (argc > 0), std::size_t(argc > 0 ? argc - 1 : 0)));
    if (command.request != zeplo::CommandLine::Request::Run)
        return Answer(command, language);

    // Before Qt too: a later start needs no display and builds nothing, and
    // the running copy listens as soon as it holds the lock. Another copy
    // that runs is asked to bring its window forward, with the token that
    // the launcher gave this start, by which the desktop lets it take the
    // focus; this one then ends without a window. A copy that cannot be
    // reached in time is said, with a status that tells it.
    zeplo::InstallQtMessages(language);
    zeplo::SettleRuntimeDirectory(language);
    zeplo::StartupDecision startup(
        zeplo::InstanceLock::DefaultPath(), zeplo::InstanceLock::DefaultSocketPath(), language,
        zeplo::LaunchToken(Environment("XDG_ACTIVATION_TOKEN"), Environment("DESKTOP_STARTUP_ID")));
    if (const std::optional<int> status = Conclude(startup.outcome(), language))
        return *status;

    // Qt's X11 platform takes the start's id out of the environment as it
    // starts; the first window is activated at the id's time once shown.
    const zeplo::ActivationToken startupId(Environment("DESKTOP_STARTUP_ID"));
    // Docks and task switchers tie the windows to the desktop entry by its
    // name: Qt gives it as the Wayland app_id, and the application's name as
    // the class of X11's WM_CLASS.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZEPLO_APP_ID));
    QCoreApplication::setApplicationName(QStringLiteral(ZEPLO_APP_ID));
    // A start that Qt cannot make, or a copy whose display has gone, leaves
    // no socket for later starts to find.
    const zeplo::QtEnding ending([&startup] { startup.Abandon(); });
    std::optional<QApplication> app;
    {
        const zeplo::QtStart starting;
        app.emplace(argc, argv);
    }
    const zeplo::Faces faces = zeplo::InstallFonts(language);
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
                         [&navigator, &requests](const zeplo::ActivationToken &activationToken) {
                             if (QWidget *window = navigator.current())
                                 zeplo::BringForward(window, activationToken);
                             else
                                 requests->Close();
                         });
    }
    navigator.Start();
    zeplo::ActivateFirstWindow(navigator.current(), startupId);
    const int status = app->exec();
    // Qt's and the windows' teardown takes a while yet; a start meanwhile
    // finds nobody listening, takes the lock and runs.
    requests.reset();
    startup.Leave();
    zeplo::EndBeforeQtTeardown(status);
    return status;
}
