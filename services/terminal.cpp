#include "services/terminal.h"

#include "conversions/qt_messages.h"
#include "conversions/terminal_text.h"

#include <QByteArray>
#include <QStringList>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace zeplo {

namespace {

std::string Escaped(const QString &text)
{
    return EscapedForTerminal(text.toStdString());
}

struct QtMessages {
    std::mutex mutex;
    Language language = Language::English;
    LinesSaidOnce said;
    bool holding = false; // while Qt starts its platform
    QStringList held;
    QString firstHeld; // the first line that waited: the reason where Qt cannot start
    std::function<void()> abandon;
};

QtMessages &Messages()
{
    static QtMessages messages;
    return messages;
}

// One line of Qt's, marked as the program's.
QString Marked(const std::string &line, Language language)
{
    return Words(Message::Alone, language).arg(QString::fromStdString(line));
}

// Qt would end the program: says why in the program's line instead, lets go
// of what later starts would find, and ends.
[[noreturn]] void End(QtMessages &messages, const QString &line)
{
    Write(stderr, line);
    if (messages.abandon)
        messages.abandon();
    std::fflush(nullptr);
    // Qt is half started, or its display has gone: nothing of it is to be
    // torn down.
    ::_exit(1);
}

void HandleQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QtMessages &messages = Messages();
    const std::lock_guard lock(messages.mutex);
    const Language language = messages.language;
    const std::string text = qFormatLogMessage(type, context, message).trimmed().toStdString();
    if (IsRuntimeDirectoryWarning(text))
        return;
    if (IsDisplayLost(message.toStdString()))
        End(messages, Words(Message::Alone, language).arg(Words(Message::DisplayLost, language)));
    const std::vector<std::string> lines = EscapedLines(text);
    if (messages.holding && type == QtFatalMsg) {
        // Qt's first word of the trouble says more than its last, which only
        // says that no platform could be started.
        const std::vector<std::string> fatal = EscapedLines(message.toStdString());
        const QString why = !messages.firstHeld.isEmpty() ? messages.firstHeld
                            : fatal.empty()               ? QString()
                                                          : QString::fromStdString(fatal.front());
        End(messages,
            Words(Message::Problem, language).arg(Words(Message::QtCannotStart, language), why));
    }
    if (!messages.said.Admit(text) || lines.empty())
        return;
    if (messages.holding && messages.firstHeld.isEmpty())
        messages.firstHeld = QString::fromStdString(lines.front());
    for (const std::string &line : lines) {
        if (messages.holding)
            messages.held.append(Marked(line, language));
        else
            Write(stderr, Marked(line, language));
    }
}

} // namespace

Language ChooseTerminalLanguage()
{
    std::setlocale(LC_ALL, "");
    const char *messages = std::setlocale(LC_MESSAGES, nullptr);
    const char *languages = std::getenv("LANGUAGE");
    return LanguageOfLocale(messages ? messages : "", nl_langinfo(CODESET),
                            languages ? languages : "");
}

bool Write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The precision limits the read to the byte count, and fprintf's result is compared with it,
    // so a failed write gives false; so does a text with a zero character, where %s stops.
    return std::fprintf(stream, "%.*s", int(bytes.size()), bytes.constData()) == bytes.size();
}

void Say(Message what, const QString &why, Language language)
{
    Say(Words(what, language), why, language);
}

void Say(const QString &what, const QString &why, Language language)
{
    Write(stderr,
          Words(Message::Problem, language).arg(what, QString::fromStdString(Escaped(why))));
}

void Say(Message what, Language language)
{
    Write(stderr, Words(Message::Alone, language).arg(Words(what, language)));
}

void InstallQtMessages(Language language)
{
    {
        QtMessages &messages = Messages();
        const std::lock_guard lock(messages.mutex);
        messages.language = language;
    }
    qInstallMessageHandler(HandleQtMessage);
}

void AbandonWhenQtEnds(std::function<void()> abandon)
{
    QtMessages &messages = Messages();
    const std::lock_guard lock(messages.mutex);
    messages.abandon = std::move(abandon);
}

void HoldQtMessages()
{
    QtMessages &messages = Messages();
    const std::lock_guard lock(messages.mutex);
    messages.holding = true;
}

void SayHeldQtMessages()
{
    QtMessages &messages = Messages();
    const std::lock_guard lock(messages.mutex);
    messages.holding = false;
    for (const QString &line : std::as_const(messages.held))
        Write(stderr, line);
    messages.held.clear();
    messages.firstHeld.clear();
}

} // namespace zeplo
