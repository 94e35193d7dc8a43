/*
 * Holds the help texts and error lines of the subcommands in English and Japanese, and looks them
 * up by SubcommandText and Language. Words is the one way into the table; it hands back the text
 * with its %1, %2 and %3 still open, and the caller fills them with QString::arg before writing.
 * SynopsisOf goes through Words and cuts the result down, so usage errors and full help quote the
 * same synopsis. The table is constant and nothing else is kept, so calls may come in any order.
 */
#include "commands/subcommand_texts.h"

#include <iterator>
#include <string_view>

namespace zeplo {

namespace {

// Each help text's first line is its synopsis. The words are those of the
// manual pages zeplo.1 and zeplo.ja.1.
constexpr Bilingual<SubcommandText> kTexts[] = {
    {SubcommandText::DaysHelp,
     u"zeplo days FROM TO\n"
     u"The days from the date FROM to the date TO, as 日数計算 counts them:\n"
     u"negative when TO is the earlier, the time of day dropped. Answers the\n"
     u"number alone, such as -3.\n",
     u"zeplo days 開始日 終了日\n"
     u"開始日から終了日までの日数を 日数計算 と同じく数えます。終了日が前なら\n"
     u"負の数、時刻は見ません。-3 のように数だけを答えます。\n"},
    {SubcommandText::AgeHelp,
     u"zeplo age BIRTH [ON]\n"
     u"The age in whole years, on the date ON or today, of someone born on\n"
     u"the date BIRTH, as 年齢計算 counts it. Answers the number alone.\n",
     u"zeplo age 生年月日 [基準日]\n"
     u"生年月日に生まれた人の基準日（なければ今日）の満年齢を 年齢計算 と同じく\n"
     u"数えます。数だけを答えます。\n"},
    {SubcommandText::WeekdayHelp,
     u"zeplo weekday DATE\n"
     u"The day of the week of the date, as 何曜日 finds it. Answers the\n"
     u"weekday alone, such as 火曜日, without the window's sentence around it.\n",
     u"zeplo weekday 日付\n"
     u"日付の曜日を 何曜日 と同じく求めます。ウィンドウの文を除いた 火曜日 の\n"
     u"ような曜日だけを答えます。\n"},
    {SubcommandText::EraHelp,
     u"zeplo era YEAR\n"
     u"The Western year that the text begins with as a year of its era, as\n"
     u"和暦変換 writes it: 2008 is 平成20年, the value the window shows.\n",
     u"zeplo era 西暦年\n"
     u"文字の初めの西暦年を 和暦変換 と同じく和暦の年にします。2008 は 平成20年、\n"
     u"ウィンドウに出るとおりの値です。\n"},
    {SubcommandText::ZodiacHelp,
     u"zeplo zodiac DATE\n"
     u"The zodiac sign of a birthday on the date, by the table of 星座対照表:\n"
     u"2000/3/21 is おひつじ座. Answers the sign alone.\n",
     u"zeplo zodiac 日付\n"
     u"その日付が誕生日の人の星座を 星座対照表 の表で答えます。2000/3/21 は\n"
     u"おひつじ座。星座だけを答えます。\n"},
    {SubcommandText::TaxHelp,
     u"zeplo tax AMOUNT [ROUNDING]\n"
     u"The 5 % consumption tax on the amount, the amount with it and the\n"
     u"amount without it (less five per cent), as 消費税の額 works them out:\n"
     u"three numbers, separated by tabs. ROUNDING is 切り捨て or down (the\n"
     u"default), 切り上げ or up, 四捨五入 or nearest.\n",
     u"zeplo tax 金額 [端数処理]\n"
     u"金額の 5％ の消費税、税込と税抜（5％ 引き）の額を 消費税の額 と同じく\n"
     u"求め、三つの数をタブで区切って答えます。端数処理は 切り捨て か down\n"
     u"（省いたとき）、切り上げ か up、四捨五入 か nearest。\n"},
    {SubcommandText::ProfitHelp,
     u"zeplo profit A B C D E F G H\n"
     u"The net profit of eight amounts, in the order of 簡易損益計算書: A sales,\n"
     u"B cost of sales, C selling and administrative expenses, D non-operating\n"
     u"revenue, E non-operating expenses, F extraordinary gains, G extraordinary\n"
     u"losses, H taxes. An empty A is warned about, as the window does, and\n"
     u"counts 0. Answers the number alone.\n",
     u"zeplo profit A B C D E F G H\n"
     u"八つの金額から純利益を 簡易損益計算書 と同じ順で求めます。A 売上高、\n"
     u"B 売上原価、C 販売費及び一般管理費、D 営業外収益、E 営業外費用、\n"
     u"F 特別利益、G 特別損失、H 法人税等。A が空ならウィンドウと同じく注意し、\n"
     u"0 と数えます。数だけを答えます。\n"},
    {SubcommandText::TodayHelp,
     u"zeplo today\n"
     u"Today's date and the time, as 今日？何時？ writes them, separated by a\n"
     u"tab: 令和8年12月20日 (日曜日)	PM 02時05分09秒, without the time box's\n"
     u"trailing blank.\n",
     u"zeplo today\n"
     u"今日の日付と時刻を 今日？何時？ と同じ形でタブで区切って答えます。\n"
     u"令和8年12月20日 (日曜日)	PM 02時05分09秒。時刻の欄の末尾の空白は\n"
     u"付けません。\n"},
    {SubcommandText::ListsHelp,
     u"Inputs are read as the windows read them. An input given as - is read\n"
     u"from standard input, one a line, and each line is answered in one line;\n"
     u"a refused input is said on standard error with the window's warning,\n"
     u"and a refused line answered by an empty line. See zeplo(1).\n",
     u"入力はウィンドウと同じく読みます。入力を - とすると標準入力から1行に\n"
     u"一つずつ読み、1行ごとに1行で答えます。受け付けない入力はウィンドウの\n"
     u"注意を標準エラーに書き、その行には空の行で答えます。zeplo(1) を参照。\n"},
    {SubcommandText::UsageLine, u"Usage: %1\n", u"使い方: %1\n"},
    {SubcommandText::InputCount, u"zeplo %1: the inputs are not the command's; usage: %2\n",
     u"zeplo %1: 入力の数が違います。使い方: %2\n"},
    {SubcommandText::TwoLists, u"zeplo %1: only one input can be - (standard input); usage: %2\n",
     u"zeplo %1: - （標準入力）にできる入力は一つだけです。使い方: %2\n"},
    {SubcommandText::UnknownCommand, u"zeplo: unknown command '%1'; usage: %2\n",
     u"zeplo: 分からないコマンド '%1'。使い方: %2\n"},
    {SubcommandText::Refused, u"zeplo %1: %2\n", u"zeplo %1: %2\n"},
    {SubcommandText::RefusedLine, u"zeplo %1: line %2: %3\n", u"zeplo %1: %2 行目: %3\n"},
    {SubcommandText::NotUtf8, u"the input is not UTF-8 text", u"入力が UTF-8 の文字ではありません"},
    {SubcommandText::TooLong, u"the input is longer than a box holds (32767 characters)",
     u"入力が箱に入る長さ（32767 文字）を超えています"},
    {SubcommandText::UnknownRounding,
     u"no rounding is called '%1': 切り捨て or down, 切り上げ or up, 四捨五入 or nearest",
     u"端数処理 '%1' はありません。切り捨て か down、切り上げ か up、四捨五入 か nearest"},
};

// The entries stand in the order of the enumerators, from DaysHelp to UnknownRounding, and an
// entry out of place stops the build here. UnknownRounding is named because it is the last
// enumerator: a text added after it has to be named here instead.
static_assert(InKeyOrder(kTexts, SubcommandText::UnknownRounding));

} // namespace

// Most texts end in their own line feed, but NotUtf8, TooLong and UnknownRounding have none, since
// they go in as the reason inside Refused or RefusedLine, which end the line. For `zeplo tax 100
// foo`, UnknownRounding takes foo, and Refused then gives "zeplo tax: no rounding is called 'foo':
// ..." with one line feed.
QString Words(SubcommandText text, Language language)
{
    // Callers pass the same arguments whichever language comes back, so both wordings of an entry
    // must use the same place numbers: RefusedLine has the line number at %2 and the reason at %3
    // in both.
    return WordsOf(kTexts, text, language);
}

// DaysHelp in English gives "zeplo days FROM TO". The line feed is left off because the result is
// put into InputCount or TwoLists as %2, and those bring their own.
QString SynopsisOf(SubcommandText help, Language language)
{
    // Section 0 to 0 is what stands before the first line feed; a text without one would come back
    // whole.
    return Words(help, language).section(u'\n', 0, 0);
}

} // namespace zeplo
