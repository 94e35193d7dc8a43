/*
 * Checks how text is read as a date, how days fall into eras, and the arithmetic on days. The
 * tables of text go through DateOfText, and two of the tests also hold IsDateText to the same
 * verdict. The era tests work in both directions: they ask EraOn and EraYear about a day, build or
 * take the era text, and read it back. Results are compared as ISO text, in which a refused date
 * has a word of its own, so that a failure shows which day came out.
 */
#include "conversions/dates.h"
#include "conversions/era_calendar.h"
#include "conversions/format.h"

#include "tests/support/calendar_day.h"
#include "tests/support/text_compare.h"

#include <QDateTime>
#include <QTest>

#include <chrono>
#include <ctime>

using namespace Qt::StringLiterals;
using zeplo::Date;
using zeplo::test::D;
using zeplo::test::Iso;

namespace {

// EraOn gives a null pointer for a day before the first era; the word none stands for it here and
// in the eraStarts table, so both can be compared as text.
QString EraName(const zeplo::Era *era)
{
    return era ? era->name.toString() : QStringLiteral("none");
}

// 令和元年5月1日 for 2019-05-01 in 令和.
QString EraDateText(const QString &era, const QString &eraYear, const Date &date)
{
    // The era year comes as text so that 元 fits as well as a number. Month and day are written
    // without leading zeros, and no check is made that the era holds the day: the tests also build
    // dates that must be refused.
    return era + eraYear + u"年"_s + QString::number(unsigned(date.month())) + u"月"_s +
           QString::number(unsigned(date.day())) + u"日"_s;
}

} // namespace

// Qt Test joins a slot to its table by name, the slot's own plus _data. Renaming one of a pair
// alone leaves QFETCH without its columns.
class TestDates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dateForms_data();
    void dateForms();
    void pastedDates_data();
    void pastedDates();
    void eraStarts_data();
    void eraStarts();
    void eraEnds_data();
    void eraEnds();
    void yearAndMonthOfText();
    void daysBetween_data();
    void daysBetween();
    void weekdayOf_data();
    void weekdayOf();
};

void TestDates::dateForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Date>("expected"); // Date{} where the text is refused

    // A Date made from {} has month 0 and day 0, so its ok() is false. dateForms turns it into an
    // empty optional, which lets one column hold both the days and the refusals.
    const Date refused{};
    const Date oct28 = D(2008, 10, 28);

    // form                     example
    // Y/M/D                    2008/10/28, 2008/1/5
    QTest::newRow("Y/M/D 2008/10/28") << u"2008/10/28"_s << oct28;
    QTest::newRow("Y/M/D one-digit month and day 2008/1/5") << u"2008/1/5"_s << D(2008, 1, 5);
    QTest::newRow("Y/M/D leading zeros 2008/01/05") << u"2008/01/05"_s << D(2008, 1, 5);
    // Y-M-D, Y.M.D
    QTest::newRow("Y-M-D 2008-10-28") << u"2008-10-28"_s << oct28;
    QTest::newRow("Y.M.D 2008.10.28") << u"2008.10.28"_s << oct28;
    // Y年M月D日
    QTest::newRow("Y年M月D日 2008年10月28日") << u"2008年10月28日"_s << oct28;
    // YYYYMMDD
    QTest::newRow("YYYYMMDD 20081028") << u"20081028"_s << oct28;
    // era 年 M 月 D 日
    QTest::newRow("era 令和8年12月20日") << u"令和8年12月20日"_s << D(2026, 12, 20);
    QTest::newRow("era first year 令和元年5月1日") << u"令和元年5月1日"_s << D(2019, 5, 1);
    // era Y.M.D, Y/M/D, Y-M-D
    QTest::newRow("era name 平成20.10.28") << u"平成20.10.28"_s << oct28;
    // Era years count from 1 in the year the era began: 平成 began in 1989, so H20 is 1989 + 20 - 1
    // = 2008.
    QTest::newRow("era letter H20/10/28") << u"H20/10/28"_s << oct28;
    QTest::newRow("era lower-case letter h20/10/28") << u"h20/10/28"_s << oct28;
    QTest::newRow("era two-digit year R08.12.20") << u"R08.12.20"_s << D(2026, 12, 20);
    QTest::newRow("era initial 令8.12.20") << u"令8.12.20"_s << D(2026, 12, 20);
    // The last day of 昭和: 1926 + 64 - 1 = 1989. One day later the same era would be refused.
    QTest::newRow("era hyphen 昭和64-1-7") << u"昭和64-1-7"_s << D(1989, 1, 7);
    QTest::newRow("era 元 with separators 平成元.1.8") << u"平成元.1.8"_s << D(1989, 1, 8);
    // full-width input and blanks
    QTest::newRow("full-width ２００８／１０／２８") << u"２００８／１０／２８"_s << oct28;
    QTest::newRow("full-width ２００８－１０－２８") << u"２００８－１０－２８"_s << oct28;
    QTest::newRow("full-width letter Ｈ２０．１０．２８") << u"Ｈ２０．１０．２８"_s << oct28;
    QTest::newRow("full-width ２００８年１０月２８日") << u"２００８年１０月２８日"_s << oct28;
    QTest::newRow("blanks around: U+3000 space tab") << u"\u3000 2008/10/28\t"_s << oct28;
    // as the input method types /, - and . in its Japanese mode
    QTest::newRow("input method ２００８・１０・２８") << u"２００８・１０・２８"_s << oct28;
    QTest::newRow("input method ２００８ー１０ー２８") << u"２００８ー１０ー２８"_s << oct28;
    QTest::newRow("input method ２００８。１０。２８") << u"２００８。１０。２８"_s << oct28;
    QTest::newRow("input method with ASCII digits 2008・1・5") << u"2008・1・5"_s << D(2008, 1, 5);
    QTest::newRow("input method era letter Ｈ２０ー１０ー２８") << u"Ｈ２０ー１０ー２８"_s << oct28;
    QTest::newRow("input method era 令和８。１２。２０")
        << u"令和８。１２。２０"_s << D(2026, 12, 20);
    QTest::newRow("input method with weekday and time ２００８・１０・２８（火）　１２：３０")
        << u"２００８・１０・２８（火）　１２：３０"_s << oct28;
    QTest::newRow("half-width katakana forms 2008･10･28") << u"2008･10･28"_s << oct28;
    QTest::newRow("half-width katakana forms 2008ｰ10ｰ28") << u"2008ｰ10ｰ28"_s << oct28;
    QTest::newRow("half-width katakana forms 2008｡10｡28") << u"2008｡10｡28"_s << oct28;
    // The two widths of one sign count as the same separator. Two different signs do not, as
    // 2008・10/28 among the refused rows shows.
    QTest::newRow("one separator in two widths 2008･10・28") << u"2008･10・28"_s << oct28;
    QTest::newRow("one separator in two widths 2008／10/28") << u"2008／10/28"_s << oct28;
    // Blanks at the ends are taken off before the length is judged; otherwise this text would fall
    // under the limit of 64 characters that a row near the end of the table checks.
    QTest::newRow("30,000 blanks around")
        << (QString(15000, u' ') + u"2008/10/28"_s + QString(15000, u' ')) << oct28;
    // time dropped
    QTest::newRow("time H:MM 2008/10/28 9:05") << u"2008/10/28 9:05"_s << oct28;
    // The last second of a day: 23, 59 and 59 are the highest values taken, and 24:00, 9:60 and
    // 9:05:60 are refused below.
    QTest::newRow("time H:MM:SS 2008/10/28 23:59:59") << u"2008/10/28 23:59:59"_s << oct28;
    QTest::newRow("time 0:00 after 年月日") << u"2008年10月28日 0:00"_s << oct28;
    QTest::newRow("time after YYYYMMDD") << u"20081028 12:30"_s << oct28;
    QTest::newRow("time after era form") << u"H20/10/28 12:30:00"_s << oct28;
    QTest::newRow("full-width time after U+3000")
        << u"２００８／１０／２８\u3000１２：３０"_s << oct28;
    // the weekday in brackets after the date
    QTest::newRow("weekday (火) 2008/10/28(火)") << u"2008/10/28(火)"_s << oct28;
    QTest::newRow("weekday full-width （火） 2008年10月28日（火）")
        << u"2008年10月28日（火）"_s << oct28;
    QTest::newRow("weekday long after a space 2008/10/28 (火曜日)")
        << u"2008/10/28 (火曜日)"_s << oct28;
    QTest::newRow("today window's copy 令和8年12月20日 (日曜日)")
        << u"令和8年12月20日 (日曜日)"_s << D(2026, 12, 20);
    // The today window writes year 1 as a digit where people often write 元. Both must be read, or
    // its own copied text would not come back as the day.
    QTest::newRow("today window's first year 令和1年5月1日 (水曜日)")
        << u"令和1年5月1日 (水曜日)"_s << D(2019, 5, 1);
    QTest::newRow("weekday after U+3000 平成元年1月8日 （日曜日）")
        << u"平成元年1月8日\u3000（日曜日）"_s << D(1989, 1, 8);
    QTest::newRow("weekday after era letter H20.10.28(火)") << u"H20.10.28(火)"_s << oct28;
    QTest::newRow("weekday after YYYYMMDD 20081028(火)") << u"20081028(火)"_s << oct28;
    QTest::newRow("weekday then time 2008/10/28(火) 12:30") << u"2008/10/28(火) 12:30"_s << oct28;
    QTest::newRow("full-width all ２００８／１０／２８（火曜日）")
        << u"２００８／１０／２８（火曜日）"_s << oct28;
    QTest::newRow("Monday's own 2026/12/21（月）") << u"2026/12/21（月）"_s << D(2026, 12, 21);
    // The weekday is checked by the calendar alone, so it also holds for a day that lies in no
    // era: this is the eve of 明治.
    QTest::newRow("weekday before 明治 1868/1/24(金)") << u"1868/1/24(金)"_s << D(1868, 1, 24);
    // range of years
    QTest::newRow("leap day 2024/2/29") << u"2024/2/29"_s << D(2024, 2, 29);
    QTest::newRow("first year 1000/1/1") << u"1000/1/1"_s << D(1000, 1, 1);
    QTest::newRow("last day 9999/12/31") << u"9999/12/31"_s << D(9999, 12, 31);

    // refused
    QTest::newRow("empty") << u""_s << refused;
    QTest::newRow("blanks only") << u" \u3000 "_s << refused;
    QTest::newRow("word") << u"きょう"_s << refused;
    // Without an era a year needs four digits; 26 is not taken for 2026 or for a year of the
    // current era.
    QTest::newRow("two-digit year 26/12/20") << u"26/12/20"_s << refused;
    QTest::newRow("three-digit year 999/1/1") << u"999/1/1"_s << refused;
    // Four digits are not enough either: the year must be 1000 or later, with or without
    // separators.
    QTest::newRow("year 0999/1/1") << u"0999/1/1"_s << refused;
    QTest::newRow("YYYYMMDD year 0999") << u"09990101"_s << refused;
    QTest::newRow("five-digit year 10000/1/1") << u"10000/1/1"_s << refused;
    QTest::newRow("no leap day 2023/2/29") << u"2023/2/29"_s << refused;
    QTest::newRow("YYYYMMDD no leap day 20230229") << u"20230229"_s << refused;
    QTest::newRow("month 13 2008/13/1") << u"2008/13/1"_s << refused;
    QTest::newRow("day 0 2008/10/0") << u"2008/10/0"_s << refused;
    QTest::newRow("April 31 2019/4/31") << u"2019/4/31"_s << refused;
    // Month and day take one or two digits. A leading zero is fine in 01, but 010 is refused
    // although its value would be 10.
    QTest::newRow("three-digit month 2008/010/28") << u"2008/010/28"_s << refused;
    QTest::newRow("mixed separators 2008/10-28") << u"2008/10-28"_s << refused;
    QTest::newRow("年 with a separator 2008年10/28") << u"2008年10/28"_s << refused;
    QTest::newRow("日 missing 2008年10月28") << u"2008年10月28"_s << refused;
    QTest::newRow("input method and ASCII separators 2008・10/28") << u"2008・10/28"_s << refused;
    QTest::newRow("two input method separators ２００８ー１０・２８")
        << u"２００８ー１０・２８"_s << refused;
    QTest::newRow("input method and full-width separators 2008。10．28")
        << u"2008。10．28"_s << refused;
    QTest::newRow("、 is no separator ２００８、１０、２８")
        << u"２００８、１０、２８"_s << refused;
    // ー separates the numbers only; at the ends it is not dropped as a blank would be.
    QTest::newRow("ー before the date ー２００８ー１０ー２８")
        << u"ー２００８ー１０ー２８"_s << refused;
    QTest::newRow("ー after the date ２００８ー１０ー２８ー")
        << u"２００８ー１０ー２８ー"_s << refused;
    QTest::newRow("input method two-digit year ２６・１２・２０")
        << u"２６・１２・２０"_s << refused;
    QTest::newRow("input method no leap day ２０２３・２・２９")
        << u"２０２３・２・２９"_s << refused;
    QTest::newRow("input method past its era 平成３１ー５ー１") << u"平成３１ー５ー１"_s << refused;
    QTest::newRow("ー in a word コーヒー") << u"コーヒー"_s << refused;
    QTest::newRow("year and month only 2008/10") << u"2008/10"_s << refused;
    QTest::newRow("seven digits 2008102") << u"2008102"_s << refused;
    QTest::newRow("nine digits 200810281") << u"200810281"_s << refused;
    QTest::newRow("blank inside 2008 /10/28") << u"2008 /10/28"_s << refused;
    // The year exists in the era but the day does not: 平成31 is 2019 and ended on April 30. The
    // next row is the mirror image, 令和1 before May 1.
    QTest::newRow("era date after its era 平成31年5月1日") << u"平成31年5月1日"_s << refused;
    QTest::newRow("era date before its era 令和1年4月30日") << u"令和1年4月30日"_s << refused;
    QTest::newRow("era year 0 令和0年5月1日") << u"令和0年5月1日"_s << refused;
    QTest::newRow("era three-digit year 平成020.10.28") << u"平成020.10.28"_s << refused;
    QTest::newRow("unknown era letter X20/10/28") << u"X20/10/28"_s << refused;
    QTest::newRow("era with Western year 平成2008/10/28") << u"平成2008/10/28"_s << refused;
    QTest::newRow("time alone 12:30") << u"12:30"_s << refused;
    // Without the blank the day and the hour run together as 2812, so nothing tells where the date
    // ends.
    QTest::newRow("time without blank 2008/10/2812:30") << u"2008/10/2812:30"_s << refused;
    QTest::newRow("hour 24 2008/10/28 24:00") << u"2008/10/28 24:00"_s << refused;
    QTest::newRow("minute 60 2008/10/28 9:60") << u"2008/10/28 9:60"_s << refused;
    QTest::newRow("one-digit minute 2008/10/28 9:5") << u"2008/10/28 9:5"_s << refused;
    QTest::newRow("second 60 2008/10/28 9:05:60") << u"2008/10/28 9:05:60"_s << refused;
    QTest::newRow("hour alone 2008/10/28 9") << u"2008/10/28 9"_s << refused;
    QTest::newRow("text after date 2008/10/28 頃") << u"2008/10/28 頃"_s << refused;
    // October 28, 2008 was a Tuesday. A weekday that contradicts the date refuses the whole text;
    // it is not dropped the way a time is.
    QTest::newRow("another day's weekday 2008/10/28(水)") << u"2008/10/28(水)"_s << refused;
    QTest::newRow("another day's long weekday 2008年10月28日 (月曜日)")
        << u"2008年10月28日 (月曜日)"_s << refused;
    QTest::newRow("today window's text a day off 令和8年12月20日 (月曜日)")
        << u"令和8年12月20日 (月曜日)"_s << refused;
    // A day that does not exist must not roll over: March 1, 2023 was a Wednesday, so February 29
    // moved on by a day would even agree with the weekday given.
    QTest::newRow("weekday of an impossible day 2023/2/29(水)") << u"2023/2/29(水)"_s << refused;
    QTest::newRow("Tuesday after Monday 2026/12/21（火）") << u"2026/12/21（火）"_s << refused;
    QTest::newRow("Tuesday after Monday 2026/12/21(火)") << u"2026/12/21(火)"_s << refused;
    QTest::newRow("Tuesday after Monday by the input method ２０２６・１２・２１（火）")
        << u"２０２６・１２・２１（火）"_s << refused;
    QTest::newRow("empty brackets 2008/10/28()") << u"2008/10/28()"_s << refused;
    QTest::newRow("unclosed bracket 2008/10/28(火") << u"2008/10/28(火"_s << refused;
    QTest::newRow("weekday without brackets 2008/10/28 火") << u"2008/10/28 火"_s << refused;
    QTest::newRow("weekday 火曜 2008/10/28(火曜)") << u"2008/10/28(火曜)"_s << refused;
    QTest::newRow("English weekday 2008/10/28(Tue)") << u"2008/10/28(Tue)"_s << refused;
    QTest::newRow("other brackets 2008/10/28[火]") << u"2008/10/28[火]"_s << refused;
    QTest::newRow("weekday twice 2008/10/28(火)(火)") << u"2008/10/28(火)(火)"_s << refused;
    // The order is fixed: date, weekday, time. The same parts in that order are read above.
    QTest::newRow("weekday after the time 2008/10/28 12:30 (火)")
        << u"2008/10/28 12:30 (火)"_s << refused;
    QTest::newRow("time without blank after weekday 2008/10/28(火)12:30")
        << u"2008/10/28(火)12:30"_s << refused;
    QTest::newRow("weekday alone (火)") << u"(火)"_s << refused;
    // 10 + 60 + 4 = 74 characters. The blanks stand between date and time, where trimming the ends
    // does not remove them, so the limit applies.
    QTest::newRow("longer than 64 characters")
        << (u"2008/10/28"_s + QString(60, u' ') + u"1:00"_s) << refused;
    // Far past the limit, so a very long text has to end in a plain refusal as well.
    QTest::newRow("30,000 digits") << QString(30000, u'2') << refused;
}

void TestDates::dateForms()
{
    QFETCH(QString, text);
    QFETCH(Date, expected);
    // The optional is kept whole and not dereferenced, since half of the table expects it to be
    // empty.
    const std::optional<Date> actual = zeplo::DateOfText(text);
    const std::optional<Date> wanted = expected.ok() ? std::optional(expected) : std::nullopt;
    COMPARE_TEXT(Iso(actual), Iso(wanted));
    // IsDateText must say yes for exactly the texts that DateOfText reads; a caller may then rely
    // on either.
    QCOMPARE(zeplo::IsDateText(text), wanted.has_value());
}

// What other programs bring around a date is not part of it: every kind of
// blank and line end, before it and after it; blanks of every width also
// before its weekday and time. Text of two values is refused.
void TestDates::pastedDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Date>("expected"); // Date{} where the text is refused

    const Date refused{};
    const Date oct28 = D(2008, 10, 28);

    QTest::newRow("LF after, a line of a spreadsheet") << u"2008/10/28\n"_s << oct28;
    QTest::newRow("CR after") << u"2008/10/28\r"_s << oct28;
    QTest::newRow("CR LF after") << u"2008/10/28\r\n"_s << oct28;
    QTest::newRow("two CR LF after") << u"2008/10/28\r\n\r\n"_s << oct28;
    // The one row here with another month, 11, so its expected day is written out instead of using
    // oct28.
    QTest::newRow("two LF after, a line of a web page") << u"2008/11/28\n\n"_s << D(2008, 11, 28);
    QTest::newRow("LF before") << u"\n2008/10/28"_s << oct28;
    QTest::newRow("CR LF around") << u"\r\n2008/10/28\r\n"_s << oct28;
    QTest::newRow("VT and FF after") << u"2008/10/28\v\f"_s << oct28;
    QTest::newRow("U+0085 after") << u"2008/10/28\u0085"_s << oct28;
    QTest::newRow("U+2028 after") << u"2008/10/28\u2028"_s << oct28;
    QTest::newRow("U+2029 after") << u"2008/10/28\u2029"_s << oct28;
    QTest::newRow("U+00A0 after, &nbsp; on a web page") << u"2008年10月28日\u00A0"_s << oct28;
    QTest::newRow("U+00A0 before") << u"\u00A02008/10/28"_s << oct28;
    QTest::newRow("U+202F around") << u"\u202F2008/10/28\u202F"_s << oct28;
    QTest::newRow("U+2002 and U+2009 around") << u"\u20022008/10/28\u2009"_s << oct28;
    QTest::newRow("U+205F and U+1680 around") << u"\u205F2008/10/28\u1680"_s << oct28;
    QTest::newRow("U+3000 after") << u"2008/10/28\u3000"_s << oct28;
    QTest::newRow("tab before") << u"\t2008/10/28"_s << oct28;
    QTest::newRow("tabs after, empty cells beside it") << u"2008/10/28\t\t\n"_s << oct28;
    // U+200B, U+2060 and the byte-order mark have no width. They are dropped at the ends of the
    // text, but unlike a blank they do not separate a date from its weekday; see the refused row
    // with U+200B.
    QTest::newRow("U+200B after") << u"2008/10/28\u200B"_s << oct28;
    QTest::newRow("U+2060 before") << u"\u20602008/10/28"_s << oct28;
    QTest::newRow("byte-order mark before") << u"\uFEFF2008/10/28"_s << oct28;
    QTest::newRow("byte-order mark, era date, CR LF") << u"\uFEFF平成20年10月28日\r\n"_s << oct28;
    // The marks, blanks and line ends come mixed, so they must be stripped as one set. Removing
    // one kind after another in a single pass would leave some behind.
    QTest::newRow("every kind at once")
        << u"\uFEFF\u200B \t\u00A0\u3000\r\n2008/10/28\u202F\u2060\t\r\n\u2029\n"_s << oct28;
    QTest::newRow("U+00A0 before the weekday") << u"2008/10/28\u00A0(火)"_s << oct28;
    QTest::newRow("U+202F before the time") << u"2008/10/28\u202F12:30"_s << oct28;
    QTest::newRow("weekday, time and a line end") << u"2008/10/28 (火) 12:30\r\n"_s << oct28;
    // As with the 30,000 blanks in dateForms, the line ends must go before the length is judged.
    QTest::newRow("30,000 line ends after") << (u"2008/10/28"_s + QString(30000, u'\n')) << oct28;

    QTest::newRow("line ends alone") << u"\r\n\n"_s << refused;
    QTest::newRow("blanks and marks alone") << u"\uFEFF\u00A0\u200B\t"_s << refused;
    QTest::newRow("a word and a line end") << u"きょう\n"_s << refused;
    QTest::newRow("no such day and a line end") << u"2008/2/30\r\n"_s << refused;
    // Both lines name the same day, 平成20 being 2008, and still the text is refused: two values are
    // never merged into one.
    QTest::newRow("two lines, two cells of a column")
        << u"2008/10/28\n平成20年10月28日\n"_s << refused;
    QTest::newRow("two cells of a row") << u"2008/10/28\t1,000\n"_s << refused;
    // A tab is the border between two spreadsheet cells, so inside the text it ends the value,
    // though at the ends it is stripped. A space or U+00A0 in the same place is read.
    QTest::newRow("a date and its weekday in two cells") << u"2008/10/28\t(火)"_s << refused;
    QTest::newRow("a date and a time in two cells") << u"2008/10/28\t12:30"_s << refused;
    QTest::newRow("a line end inside the date") << u"2008/10\n/28"_s << refused;
    QTest::newRow("a word on the line before") << u"日付\r\n2008/10/28"_s << refused;
    QTest::newRow("U+200B before the weekday") << u"2008/10/28\u200B(火)"_s << refused;
    // Blanks may stand around a date and before its weekday or time, but not between its numbers.
    QTest::newRow("U+00A0 inside the date") << u"2008/\u00A010/28"_s << refused;
}

void TestDates::pastedDates()
{
    QFETCH(QString, text);
    QFETCH(Date, expected);
    const std::optional<Date> wanted = expected.ok() ? std::optional(expected) : std::nullopt;
    COMPARE_TEXT(Iso(zeplo::DateOfText(text)), Iso(wanted));
    // Checked on pasted text too, so that IsDateText strips the same blanks and line ends as
    // DateOfText does.
    QCOMPARE(zeplo::IsDateText(text), wanted.has_value());
}

// On the first day of an era the new era is written; the day before belongs to
// the previous one, both when asked and when typed. The previous era is read
// on the first day too where it ended on that day.
void TestDates::eraStarts_data()
{
    QTest::addColumn<QString>("era");
    QTest::addColumn<Date>("firstDay");
    QTest::addColumn<QString>("previousEra"); // "none" before 明治
    QTest::addColumn<QString>("previousEraYear");
    QTest::addColumn<bool>("previousEraOnFirstDay");

    // No era precedes this one, so the year of the previous era stays empty; eraStarts never looks
    // at it, because EraOn gives null for the day before.
    QTest::newRow("明治 1868-01-25")
        << u"明治"_s << D(1868, 1, 25) << u"none"_s << QString() << false;
    // The year is the one the old era had reached: 1912 - 1868 + 1 = 45. true means that
    // 明治45年7月30日 is read as this day as well.
    QTest::newRow("大正 1912-07-30, 明治 read on it")
        << u"大正"_s << D(1912, 7, 30) << u"明治"_s << u"45"_s << true;
    QTest::newRow("昭和 1926-12-25, 大正 read on it")
        << u"昭和"_s << D(1926, 12, 25) << u"大正"_s << u"15"_s << true;
    // From here on an era ends on the day before the next begins, so 昭和64年1月8日 must be refused.
    QTest::newRow("平成 1989-01-08") << u"平成"_s << D(1989, 1, 8) << u"昭和"_s << u"64"_s << false;
    QTest::newRow("令和 2019-05-01") << u"令和"_s << D(2019, 5, 1) << u"平成"_s << u"31"_s << false;
}

void TestDates::eraStarts()
{
    QFETCH(QString, era);
    QFETCH(Date, firstDay);
    QFETCH(QString, previousEra);
    QFETCH(QString, previousEraYear);
    QFETCH(bool, previousEraOnFirstDay);
    // A calendar date has no arithmetic in days, so the step goes through sys_days, a count of
    // days. That also crosses months: 2019-05-01 gives 2019-04-30.
    const Date dayBefore{std::chrono::sys_days{firstDay} - std::chrono::days{1}};

    const zeplo::Era *eraOnFirstDay = zeplo::EraOn(firstDay);
    COMPARE_TEXT(EraName(eraOnFirstDay), era);
    // The pointer is dereferenced, so every first day in the table must lie in an era.
    QCOMPARE(zeplo::EraYear(*eraOnFirstDay, firstDay), 1);
    const zeplo::Era *eraOnDayBefore = zeplo::EraOn(dayBefore);
    COMPARE_TEXT(EraName(eraOnDayBefore), previousEra);

    COMPARE_TEXT(Iso(zeplo::DateOfText(EraDateText(era, u"元"_s, firstDay))), Iso(firstDay));
    // Year 1 of an era does not reach back to the start of its Western year: 令和元年4月30日 is refused
    // although it would fall in 2019.
    COMPARE_TEXT(Iso(zeplo::DateOfText(EraDateText(era, u"元"_s, dayBefore))), u"refused"_s);
    // Skipped for 明治 alone, whose day before lies in no era and has no era text to read.
    if (eraOnDayBefore) {
        QCOMPARE(QString::number(zeplo::EraYear(*eraOnDayBefore, dayBefore)), previousEraYear);
        COMPARE_TEXT(Iso(zeplo::DateOfText(EraDateText(previousEra, previousEraYear, dayBefore))),
                     Iso(dayBefore));
        // The old era's text for the new era's first day. 大正15年12月25日 gives 1926-12-25, while
        // 平成31年5月1日 is refused.
        COMPARE_TEXT(Iso(zeplo::DateOfText(EraDateText(previousEra, previousEraYear, firstDay))),
                     Iso(previousEraOnFirstDay ? std::optional(firstDay) : std::nullopt));
    }
}

// An era is read up to its last day: 明治 and 大正 on the day they ended, on
// which the new era is written all the same; 昭和 and 平成 to the day before
// their successors. Each row is a day or a neighbour of an era's end.
void TestDates::eraEnds_data()
{
    // What is read and what is written are separate columns because they may name different eras:
    // 明治45年7月30日 is read as 1912-07-30 and written as 大正1年7月30日 (火曜日).
    QTest::addColumn<QString>("text");
    QTest::addColumn<Date>("expected"); // Date{} where the text is refused
    QTest::addColumn<QString>("written");

    const Date refused{};
    QTest::newRow("明治45年7月29日")
        << u"明治45年7月29日"_s << D(1912, 7, 29) << u"明治45年7月29日 (月曜日)"_s;
    QTest::newRow("明治45年7月30日, 明治's last day")
        << u"明治45年7月30日"_s << D(1912, 7, 30) << u"大正1年7月30日 (火曜日)"_s;
    // The letter and the one-character initial in the next row must follow the same end of the era
    // as the full name.
    QTest::newRow("M45.7.30, by the era letter")
        << u"M45.7.30"_s << D(1912, 7, 30) << u"大正1年7月30日 (火曜日)"_s;
    QTest::newRow("明45/7/30(火), by the initial with the weekday")
        << u"明45/7/30(火)"_s << D(1912, 7, 30) << u"大正1年7月30日 (火曜日)"_s;
    QTest::newRow("大正元年7月30日, the same day")
        << u"大正元年7月30日"_s << D(1912, 7, 30) << u"大正1年7月30日 (火曜日)"_s;
    // One day further the overlap is over. From here on 1912 belongs to 大正 only, so the last
    // column is empty as in every refused row.
    QTest::newRow("明治45年7月31日, past 明治") << u"明治45年7月31日"_s << refused << QString();
    QTest::newRow("大正元年7月29日, before 大正") << u"大正元年7月29日"_s << refused << QString();
    QTest::newRow("大正15年12月24日")
        << u"大正15年12月24日"_s << D(1926, 12, 24) << u"大正15年12月24日 (金曜日)"_s;
    QTest::newRow("大正15年12月25日, 大正's last day")
        << u"大正15年12月25日"_s << D(1926, 12, 25) << u"昭和1年12月25日 (土曜日)"_s;
    QTest::newRow("T15-12-25(土), by the era letter with the weekday")
        << u"T15-12-25(土)"_s << D(1926, 12, 25) << u"昭和1年12月25日 (土曜日)"_s;
    QTest::newRow("昭和元年12月25日, the same day")
        << u"昭和元年12月25日"_s << D(1926, 12, 25) << u"昭和1年12月25日 (土曜日)"_s;
    QTest::newRow("大正15年12月26日, past 大正") << u"大正15年12月26日"_s << refused << QString();
    QTest::newRow("昭和元年12月24日, before 昭和") << u"昭和元年12月24日"_s << refused << QString();
    // No overlap here: the last day of 昭和 is also written in 昭和, and the two rows after it refuse
    // the neighbours on either side, 昭和64年1月8日 and 平成元年1月7日.
    QTest::newRow("昭和64年1月7日, 昭和's last day")
        << u"昭和64年1月7日"_s << D(1989, 1, 7) << u"昭和64年1月7日 (土曜日)"_s;
    QTest::newRow("昭和64年1月8日, past 昭和") << u"昭和64年1月8日"_s << refused << QString();
    QTest::newRow("平成元年1月7日, before 平成") << u"平成元年1月7日"_s << refused << QString();
    QTest::newRow("平成31年4月30日, 平成's last day")
        << u"平成31年4月30日"_s << D(2019, 4, 30) << u"平成31年4月30日 (火曜日)"_s;
    QTest::newRow("平成31年5月1日, past 平成") << u"平成31年5月1日"_s << refused << QString();
    QTest::newRow("H31.5.1, past 平成 by the letter") << u"H31.5.1"_s << refused << QString();
    QTest::newRow("令和元年4月30日, before 令和") << u"令和元年4月30日"_s << refused << QString();
}

void TestDates::eraEnds()
{
    QFETCH(QString, text);
    QFETCH(Date, expected);
    QFETCH(QString, written);
    const std::optional<Date> actual = zeplo::DateOfText(text);
    // Both sides become optionals first, so that a refusal compares equal to a refusal and a day
    // that should have been refused shows up as its ISO text.
    COMPARE_TEXT(Iso(actual), Iso(expected.ok() ? std::optional(expected) : std::nullopt));
    // A refused text has no day to write, so the last column is compared only where a date was
    // read.
    if (actual)
        COMPARE_TEXT(zeplo::FormatByPattern({*actual, {}}, zeplo::kEraDatePattern), written);
}

void TestDates::yearAndMonthOfText()
{
    // The date is read from an era text so that YearOf has to give the Western year, 1926 + 64 - 1
    // = 1989, and not the 64 that was typed.
    const std::optional<Date> date = zeplo::DateOfText(u"昭和64年1月7日");
    QVERIFY(date);
    QCOMPARE(zeplo::YearOf(*date), 1989);
    // Months count from 1, and the two checks cover both ends, January and December. The suffix u
    // keeps both sides of the comparison unsigned.
    QCOMPARE(zeplo::MonthOf(*date), 1u);
    QCOMPARE(zeplo::MonthOf(D(2008, 12, 31)), 12u);
}

void TestDates::daysBetween_data()
{
    QTest::addColumn<Date>("from");
    QTest::addColumn<Date>("to");
    // The type must match in the column, the rows and QFETCH, which is why each number below ends
    // in LL; a plain int would not fit the column.
    QTest::addColumn<long long>("days");

    QTest::newRow("same day") << D(2008, 10, 28) << D(2008, 10, 28) << 0LL;
    // The count is signed: negative where the second date is the earlier one. Only one end is
    // counted, so the same day gives 0.
    QTest::newRow("three days back") << D(2008, 10, 28) << D(2008, 10, 25) << -3LL;
    // The leap day lies between: February 28 to 29 to March 1 makes 2, against 1 in 2023.
    QTest::newRow("Feb 28 to Mar 1 in leap year 2024") << D(2024, 2, 28) << D(2024, 3, 1) << 2LL;
    QTest::newRow("Feb 28 to Mar 1 in 2023") << D(2023, 2, 28) << D(2023, 3, 1) << 1LL;
    // 1900 divides by 4 but, being a full century that does not divide by 400, has no February 29.
    QTest::newRow("Feb 28 to Mar 1 in 1900, no leap year")
        << D(1900, 2, 28) << D(1900, 3, 1) << 1LL;
    QTest::newRow("across a year end") << D(2008, 12, 31) << D(2009, 1, 1) << 1LL;
    // 9000 years of 365 days make 3,285,000, and their 2,182 leap days 3,287,182; one less, as
    // only the steps between the days count.
    QTest::newRow("whole range 1000-01-01 to 9999-12-31")
        << D(1000, 1, 1) << D(9999, 12, 31) << 3287181LL;
}

void TestDates::daysBetween()
{
    QFETCH(Date, from);
    QFETCH(Date, to);
    QFETCH(long long, days);
    QCOMPARE(zeplo::DaysBetween(from, to), days);
}

// The numbers run from 1 for Sunday to 7 for Saturday, one more than the count from 0 that the C
// and C++ libraries use. The first seven rows are consecutive days, so each number appears and the
// step from Friday to Saturday crosses a month's end.
void TestDates::weekdayOf_data()
{
    QTest::addColumn<Date>("date");
    QTest::addColumn<int>("weekday");

    QTest::newRow("Sunday 2008-10-26") << D(2008, 10, 26) << 1;
    QTest::newRow("Monday 2008-10-27") << D(2008, 10, 27) << 2;
    QTest::newRow("Tuesday 2008-10-28") << D(2008, 10, 28) << 3;
    QTest::newRow("Wednesday 2008-10-29") << D(2008, 10, 29) << 4;
    QTest::newRow("Thursday 2008-10-30") << D(2008, 10, 30) << 5;
    QTest::newRow("Friday 2008-10-31") << D(2008, 10, 31) << 6;
    QTest::newRow("Saturday 2008-11-01") << D(2008, 11, 1) << 7;
    // The two ends of the range agree with the count in daysBetween: 3,287,181 days are 469,597
    // weeks and 2 days, which leads from Wednesday to Friday.
    QTest::newRow("Wednesday 1000-01-01") << D(1000, 1, 1) << 4;
    QTest::newRow("Friday 9999-12-31") << D(9999, 12, 31) << 6;
}

void TestDates::weekdayOf()
{
    QFETCH(Date, date);
    QFETCH(int, weekday);
    QCOMPARE(zeplo::WeekdayOf(date), weekday);
}

// The tests need neither an event loop nor a window, so this main creates no application object.
QTEST_APPLESS_MAIN(TestDates)

#include "tst_dates.moc"
