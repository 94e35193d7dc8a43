/*
 * Decides whether terminal output is in English or Japanese, and supplies the wording from one
 * constant table. The decision rests only on the three strings passed in, so nothing here reads
 * the environment or sets a locale. A caller takes the Language from LanguageOfLocale and hands it
 * to Words with a Message. Words uses the message's number as an index into kTexts, so the rows
 * must stand in the order of the enumerators, which is checked at compile time.
 */
#include "conversions/terminal_messages.h"

#include <algorithm>
#include <iterator>

namespace zeplo {

namespace {

// "ja" of "ja_JP.UTF-8@mod", "ja_JP" or "ja".
std::string_view LanguageOf(std::string_view locale)
{
    // Without a separator find_first_of gives npos and substr keeps the whole name; an empty name
    // stays empty. "C.UTF-8" is cut to "C", so it meets the same test as the plain C locale.
    return locale.substr(0, locale.find_first_of("_.@"));
}

// Takes "UTF-8" and "utf8" in any mix of ASCII case; every other spelling, the empty one included,
// counts as not UTF-8.
bool IsUtf8(std::string_view codeset)
{
    std::string lower;
    // Lowered by hand because std::tolower follows the current locale and must not be given a
    // negative char; bytes outside A to Z pass unchanged.
    std::transform(codeset.begin(), codeset.end(), std::back_inserter(lower),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return lower == "utf-8" || lower == "utf8";
}

// The Japanese words are those of the manual page zeplo.ja.1, and the English
// ones those of zeplo.1.
constexpr Bilingual<Message> kTexts[] = {
    {Message::Usage, u"zeplo [-h | --help | --version] [Qt options], or zeplo COMMAND [INPUT...]",
     u"zeplo [-h | --help | --version] [Qt のオプション]、または zeplo コマンド [入力...]"},
    {Message::UsageLine, u"Usage: %1\n", u"使い方: %1\n"},
    {Message::Help,
     u"ZEPLO 3.00: a launcher and nine small calculators for dates, Japanese\n"
     u"eras and amounts. The windows are in Japanese.\n"
     u"\n"
     u"  -h, --help  print this text and exit\n"
     u"  --version   print the version and exit\n"
     u"\n"
     u"Qt's own options are taken as well, for example -platform NAME,\n"
     u"-style NAME, -reverse and -display DISPLAY.\n"
     u"\n"
     u"The commands answer in one line, as the windows do, without a display:\n"
     u"  days FROM TO            the days from one date to another\n"
     u"  age BIRTH [ON]          the age in whole years, on ON or today\n"
     u"  weekday DATE            the day of the week\n"
     u"  era YEAR                a Western year as a year of its era\n"
     u"  zodiac DATE             the zodiac sign of a birthday\n"
     u"  tax AMOUNT [ROUNDING]   the consumption tax, the amounts with and without it\n"
     u"  profit A B C D E F G H  the net profit of eight amounts\n"
     u"  today                   today's date and the time\n"
     u"An input given as - is read from standard input, one a line. zeplo help\n"
     u"COMMAND explains a command. See zeplo(1).\n",
     u"ZEPLO 3.00: ランチャーと、日付、和暦、金額の小さな計算ウィンドウ九つ。\n"
     u"画面の文字はすべて日本語です。\n"
     u"\n"
     u"  -h, --help  短い使い方を書いて終わります\n"
     u"  --version   版を書いて終わります\n"
     u"\n"
     u"Qt のプログラムが共通に受け付けるオプションも使えます。たとえば\n"
     u"-platform 名前、-style 名前、-reverse、-display ディスプレイ。\n"
     u"\n"
     u"コマンドはウィンドウと同じ答えを1行で書きます。ディスプレイは要りません:\n"
     u"  days 開始日 終了日        二つの日付の間の日数\n"
     u"  age 生年月日 [基準日]     基準日（なければ今日）の満年齢\n"
     u"  weekday 日付              日付の曜日\n"
     u"  era 西暦年                西暦年を和暦の年に\n"
     u"  zodiac 日付               誕生日の星座\n"
     u"  tax 金額 [端数処理]       消費税の額、税込と税抜の額\n"
     u"  profit A B C D E F G H    八つの金額から純利益\n"
     u"  today                     今日の日付と時刻\n"
     u"入力を - とすると標準入力から1行に一つずつ読みます。zeplo help コマンド\n"
     u"でコマンドの説明を書きます。zeplo(1) を参照。\n"},
    {Message::Version, u"zeplo 3.00\nCopyright 2026 ZEPLO developers; MIT License.\n",
     u"zeplo 3.00\nCopyright 2026 ZEPLO 開発チーム。MIT ライセンス。\n"},
    {Message::UnknownArgument, u"zeplo: unknown argument '%1'; usage: %2\n",
     u"zeplo: 分からない引数 '%1'。使い方: %2\n"},
    {Message::MissingValue, u"zeplo: the option '%1' needs a value; usage: %2\n",
     u"zeplo: オプション '%1' に値がありません。使い方: %2\n"},
    {Message::Problem, u"zeplo: %1 (%2)\n", u"zeplo: %1（%2）\n"},
    {Message::Alone, u"zeplo: %1\n", u"zeplo: %1\n"},
    {Message::CopyUnreachable, u"another copy runs, but it could not be reached",
     u"動いているもう一つに届きません"},
    {Message::NotChecking, u"not checking for another copy",
     u"もう一つが動いているかを確かめません"},
    {Message::LaterStartsCannotReach, u"later starts cannot reach this copy",
     u"あとから起動した方はこれに届きません"},
    {Message::NoRuntimeDirectory, u"there is no runtime directory",
     u"実行時ディレクトリがありません"},
    {Message::Unread, u"the running copy did not read the request within %1 s",
     u"動いている方が %1 秒のうちに求めを読みませんでした"},
    {Message::ClosedUnread, u"the running copy closed the request unread",
     u"動いている方が求めを読まずに切りました"},
    {Message::ReadUnanswered, u"the running copy read the request but gave no answer within %1 s",
     u"動いている方が求めを読みましたが %1 秒のうちに応えません"},
    {Message::EndedWithoutAnswer, u"the running copy ended the request without an answer",
     u"動いている方が応えずに切りました"},
    {Message::ForeignAnswer, u"the running copy gave no answer of ours",
     u"動いている方の応えが ZEPLO のものではありません"},
    {Message::FontsMissing,
     u"Japanese fonts are missing; install fonts-ipafont-gothic and fonts-ipafont-mincho",
     u"日本語のフォントがありません。fonts-ipafont-gothic と fonts-ipafont-mincho "
     u"を入れてください"},
    {Message::QtCannotStart, u"Qt cannot open the windows", u"Qt がウィンドウを開けません"},
    {Message::RuntimeDirectoryReplaced,
     u"the runtime directory cannot be used; %1 serves in its place",
     u"実行時ディレクトリが使えないので、代わりに %1 を使います"},
    {Message::RuntimeDirectoryMode, u"%1: its mode is %2, not 0700",
     u"%1: 権限が %2 で、0700 ではありません"},
    {Message::RuntimeDirectoryOwner, u"%1: it belongs to UID %2, not to this user (UID %3)",
     u"%1: 持ち主が UID %2 で、このユーザー（UID %3）ではありません"},
    {Message::RuntimeDirectoryLink, u"%1: a symbolic link, not a directory",
     u"%1: ディレクトリではなくシンボリックリンクです"},
    {Message::DisplayLost, u"the connection to the display broke",
     u"ディスプレイとの接続が切れました"},
};

// Words indexes the table without a bounds check and relies on this. A Message added after
// DisplayLost needs its row in kTexts and its name here: this check sees only the table and the
// key it is given, not the end of the enum.
static_assert(InKeyOrder(kTexts, Message::DisplayLost));

} // namespace

Language LanguageOfLocale(std::string_view messagesLocale, std::string_view codeset,
                          std::string_view languages)
{
    // The C locale is English whatever LANGUAGE says, as gettext has it.
    const std::string_view language = LanguageOf(messagesLocale);
    // The codeset is tested before LANGUAGE is looked at, so a list that begins with "ja" still
    // gives English on a terminal that is not UTF-8.
    if (language.empty() || language == "C" || language == "POSIX" || !IsUtf8(codeset))
        return Language::English;
    // Only an empty list lets the locale's own language decide. With any other list the locale is
    // not consulted again: ja_JP with the list "de" gives English.
    if (languages.empty())
        return language == "ja" ? Language::Japanese : Language::English;
    // The first of LANGUAGE's entries that the program has a text for decides;
    // where none, the texts stay as written, in English.
    while (!languages.empty()) {
        // The last entry has no colon after it; find then gives npos, and the clamp makes the rest
        // of the list the entry.
        const std::size_t end = std::min(languages.find(':'), languages.size());
        const std::string_view entry = LanguageOf(languages.substr(0, end));
        if (entry == "ja")
            return Language::Japanese;
        // Not redundant with the English fallback below: for "en:ja" the search must stop here, or
        // it would go on to Japanese.
        if (entry == "en")
            return Language::English;
        // Drops the entry and its colon. "de:ja_JP" loses three characters and leaves "ja_JP",
        // which the next round takes as Japanese. After the last entry end + 1 would exceed the
        // size, which remove_prefix does not allow; the clamp empties the list and ends the loop.
        // An empty entry still drops its colon, so each round moves on.
        languages.remove_prefix(std::min(end + 1, languages.size()));
    }
    return Language::English;
}

// The text comes back with its %1 and %2 still in place, for the caller to fill.
QString Words(Message message, Language language)
{
    return WordsOf(kTexts, message, language);
}

} // namespace zeplo
