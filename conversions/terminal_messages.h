#pragma once

#include <QString>

#include <string_view>

namespace zeplo {

enum class Language { English, Japanese };

// The language of what the program writes on a terminal, as a program with
// English and Japanese messages takes it from the C library: messagesLocale is
// the name that setlocale(LC_MESSAGES, "") yields (the C library has looked
// at LC_ALL, LC_MESSAGES and LANG in that order, passing over empty ones, and
// yields "C" where the locale named is not installed); codeset is
// nl_langinfo(CODESET) of LC_CTYPE; languages is LANGUAGE, the list that
// gettext reads before the locale, and so the C library's own messages (the
// reasons of strerror) too. Japanese needs a UTF-8 terminal: the texts are
// UTF-8, and a ja_JP.eucJP terminal would show them garbled, so it is told in
// English.
Language LanguageOfLocale(std::string_view messagesLocale, std::string_view codeset,
                          std::string_view languages);

// Every text the program writes on a terminal, in both languages; %1, %2 are
// what each fills in, so that each language orders them its own way.
enum class Message {
    Usage,
    UsageLine,
    Help,
    Version,
    UnknownArgument,
    MissingValue,
    Problem,
    Alone,
    CopyUnreachable,
    NotChecking,
    LaterStartsCannotReach,
    NoRuntimeDirectory,
    Unread,
    ClosedUnread,
    ReadUnanswered,
    EndedWithoutAnswer,
    ForeignAnswer,
    FontsMissing,
    QtCannotStart,
    RuntimeDirectoryReplaced,
    RuntimeDirectoryMode,
    RuntimeDirectoryOwner,
    RuntimeDirectoryLink,
    DisplayLost,
};

QString Words(Message message, Language language);

} // namespace zeplo
