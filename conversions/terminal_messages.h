#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

namespace zeplo {

enum class Language { English, Japanese };

// A text that the program says on a terminal, in English and in Japanese.
template <typename Key> struct Bilingual {
    Key key;
    std::u16string_view english;
    std::u16string_view japanese;
};

// Whether a table of texts holds every key from the first to `last` in their
// order, so that a text is found by its key's number and none lacks its pair.
template <typename Key, std::size_t N>
constexpr bool InKeyOrder(const Bilingual<Key> (&table)[N], Key last)
{
    for (std::size_t at = 0; at < N; ++at)
        if (table[at].key != Key(at))
            return false;
    return N == std::size_t(last) + 1;
}

// The text of `key` in that language, from a table in the order of its keys.
template <typename Key, std::size_t N>
QString WordsOf(const Bilingual<Key> (&table)[N], Key key, Language language)
{
    const Bilingual<Key> &pair = table[std::size_t(key)];
    const std::u16string_view text = language == Language::Japanese ? pair.japanese : pair.english;
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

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
