/*
 * Writes the program's messages and Qt's to standard error, the program's own in the language
 * picked from the locale. Qt's messages come through one handler, which shares a mutex-guarded
 * state with QtStart: while a QtStart lives they are held back, and its destructor prints them;
 * otherwise they are printed at once. A fatal message during that time ends the process inside the
 * handler, so the destructor does not run.
 */
#include "services/terminal.h"

#include "conversions/terminal_text.h"

#include <QByteArray>
#include <QStringList>

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <mutex>
#include <unistd.h>

namespace zeplo {

namespace {

Language language = Language::English;

std::string Escaped(const QString &text)
{
    return EscapedForTerminal(text.toStdString());
}

struct QtMessages {
    std::mutex mutex;
    LinesSaidOnce said;
    bool starting = false;
    QStringList held;
    std::function<void()> abandon;
};

QtMessages &Messages()
{
    static QtMessages messages;
    return messages;
}

void SayQtLine(const QString &line)
{
    Write(stderr, line + u'\n');
}

void HandleQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QtMessages &messages = Messages();
    const std::lock_guard lock(messages.mutex);
    // Escaped before the duplicate check, which therefore compares lines in the form they are
    // printed.
    const std::string shown = Escaped(qFormatLogMessage(type, context, message).trimmed());
    const bool first = messages.said.Admit(shown);
    const QString line = QString::fromStdString(shown);
    // Comes before the return for repeated messages, so a fatal one still ends the program when
    // its text was seen before.
    if (messages.starting && type == QtFatalMsg) {
        // Qt's first word of the trouble says more than its last, which only
        // says that no platform could be started.
        const QString why =
            messages.held.isEmpty()
                ? QString::fromStdString(Escaped(message.section(u'\n', 0, 0).trimmed()))
                : messages.held.first();
        Write(stderr, Words(Message::Problem).arg(Words(Message::QtCannotStart), why));
        // Runs with the mutex held, so abandon must not cause a Qt message: the handler would lock
        // the same mutex again.
        if (messages.abandon)
            messages.abandon();
        // Qt is half started: nothing of it is to be torn down.
        ::_exit(1);
    }
    if (!first)
        return;
    if (messages.starting)
        messages.held.append(line);
    else
        SayQtLine(line);
}

} // namespace

void ChooseTerminalLanguage()
{
    std::setlocale(LC_ALL, "");
    // A null locale only asks for the current setting and changes nothing.
    const char *messages = std::setlocale(LC_MESSAGES, nullptr);
    const char *languages = std::getenv("LANGUAGE");
    language = LanguageOfLocale(messages ? messages : "", nl_langinfo(CODESET),
                                languages ? languages : "");
}

Language TerminalLanguage()
{
    return language;
}

QString Words(Message message)
{
    return Words(message, language);
}

bool Write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The precision limits the read to the byte count, and fprintf's result is compared with it,
    // so a failed write gives false; so does a text with a zero character, where %s stops.
    return std::fprintf(stream, "%.*s", int(bytes.size()), bytes.constData()) == bytes.size();
}

void Say(Message what, const QString &why)
{
    Write(stderr, Words(Message::Problem).arg(Words(what), QString::fromStdString(Escaped(why))));
}

void Say(Message what)
{
    Write(stderr, Words(Message::Alone).arg(Words(what)));
}

void InstallQtMessages()
{
    qInstallMessageHandler(HandleQtMessage);
}

QtStart::QtStart(std::function<void()> abandon)
{
    QtMessages &messages = Messages();
    const std::lock_guard lock(messages.mutex);
    messages.starting = true;
    messages.abandon = std::move(abandon);
}

QtStart::~QtStart()
{
    QtMessages &messages = Messages();
    const std::lock_guard lock(messages.mutex);
    messages.starting = false;
    messages.abandon = nullptr;
    for (const QString &line : std::as_const(messages.held))
        SayQtLine(line);
    messages.held.clear();
}

} // namespace zeplo
