/*
 * Checks the text that FormatByPattern makes of dates, times and decimals, against strings written
 * out by hand. Each test comes as a pair: the _data function fills a table, and the test of the
 * same name runs once per row, fetching the columns by the names and types they were added with.
 * Eras, the 12-hour clock and rounding go through the program's own pattern constants, while
 * patternLetters passes small patterns to pin down single letters. The rows share no state, so
 * their order is free.
 */
#include "conversions/format.h"

#include "tests/support/calendar_day.h"
#include "tests/support/text_compare.h"

#include <QTest>

using namespace Qt::StringLiterals;
using zeplo::Date;
using zeplo::Decimal;
using zeplo::test::D;
using namespace std::chrono_literals;

// QTest::addColumn and QFETCH carry values by their Qt metatype, which these types of the program
// get here.
Q_DECLARE_METATYPE(zeplo::DateTime)
Q_DECLARE_METATYPE(zeplo::Decimal)

namespace {

// The time is a sum of seconds from midnight, so 14h, 5min, 9s gives 50,709 s. The day is
// arbitrary, as the expected times show no date.
zeplo::DateTime At(std::chrono::hours h, std::chrono::minutes m, std::chrono::seconds s)
{
    return {D(2008, 10, 28), h + m + s};
}

} // namespace

class TestFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eraDate_data();
    void eraDate();
    void time12_data();
    void time12();
    void patternLetters_data();
    void patternLetters();
    void wholeNumber_data();
    void wholeNumber();
};

void TestFormat::eraDate_data()
{
    QTest::addColumn<Date>("date");
    QTest::addColumn<QString>("expected");

    QTest::newRow("2008-10-28") << D(2008, 10, 28) << u"平成20年10月28日 (火曜日)"_s;
    QTest::newRow("last day of 平成 2019-04-30") << D(2019, 4, 30) << u"平成31年4月30日 (火曜日)"_s;
    QTest::newRow("first day of 令和 2019-05-01") << D(2019, 5, 1) << u"令和1年5月1日 (水曜日)"_s;
    QTest::newRow("one-digit month and day 2008-01-05")
        << D(2008, 1, 5) << u"平成20年1月5日 (土曜日)"_s;
    QTest::newRow("last day of 昭和 1989-01-07") << D(1989, 1, 7) << u"昭和64年1月7日 (土曜日)"_s;
    QTest::newRow("first day of 平成 1989-01-08") << D(1989, 1, 8) << u"平成1年1月8日 (日曜日)"_s;
    // This day is also the last of 明治45年; the later era is the one written.
    QTest::newRow("first day of 大正 1912-07-30") << D(1912, 7, 30) << u"大正1年7月30日 (火曜日)"_s;
    QTest::newRow("first day of 明治 1868-01-25") << D(1868, 1, 25) << u"明治1年1月25日 (土曜日)"_s;
    // No era covers this day, so the same pattern gives the four-digit year with no era name.
    QTest::newRow("before 明治 the Western year 1868-01-24")
        << D(1868, 1, 24) << u"1868年1月24日 (金曜日)"_s;
    QTest::newRow("Monday") << D(2008, 10, 27) << u"平成20年10月27日 (月曜日)"_s;
    QTest::newRow("Thursday") << D(2008, 10, 30) << u"平成20年10月30日 (木曜日)"_s;
}

void TestFormat::eraDate()
{
    QFETCH(Date, date);
    QFETCH(QString, expected);
    COMPARE_TEXT(zeplo::FormatByPattern(zeplo::DateTime{date, 0s}, zeplo::kEraDatePattern),
                 expected);
}

void TestFormat::time12_data()
{
    QTest::addColumn<zeplo::DateTime>("value");
    QTest::addColumn<QString>("expected");

    // The space after 秒 is part of the expected text. Hours 0 and 12 are both written 12, and only
    // AM or PM tells them apart.
    QTest::newRow("afternoon 14:05:09") << At(14h, 5min, 9s) << u"PM 02時05分09秒 "_s;
    QTest::newRow("morning 09:05:03") << At(9h, 5min, 3s) << u"AM 09時05分03秒 "_s;
    QTest::newRow("midnight hour 00:30:00") << At(0h, 30min, 0s) << u"AM 12時30分00秒 "_s;
    QTest::newRow("noon hour 12:30:00") << At(12h, 30min, 0s) << u"PM 12時30分00秒 "_s;
    QTest::newRow("midnight 00:00:00") << At(0h, 0min, 0s) << u"AM 12時00分00秒 "_s;
    QTest::newRow("before noon 11:59:59") << At(11h, 59min, 59s) << u"AM 11時59分59秒 "_s;
    QTest::newRow("last second 23:59:59") << At(23h, 59min, 59s) << u"PM 11時59分59秒 "_s;
}

void TestFormat::time12()
{
    QFETCH(zeplo::DateTime, value);
    QFETCH(QString, expected);
    COMPARE_TEXT(zeplo::FormatByPattern(value, zeplo::kTime12Pattern), expected);
}

void TestFormat::patternLetters_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    QTest::newRow("other characters stand as written")
        << u"[ggg/e] x, y; Q"_s << u"[平成/20] x, y; Q"_s;
    QTest::newRow("mm after hh is the minutes") << u"hh:mm"_s << u"02:05"_s;
    QTest::newRow("mm before hh is the two-digit month") << u"mm/m hh"_s << u"01/1 02"_s;
    // Only the m is a pattern letter here, giving January's 1; a and p stay as they are.
    QTest::newRow("lower-case am/pm is literal") << u"am/pm"_s << u"a1/p1"_s;
}

void TestFormat::patternLetters()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    // Month 1 and minute 5 differ, so a misread mm shows. Hour 14 comes out as 02 even from a
    // pattern without AM/PM.
    const zeplo::DateTime value{D(2008, 1, 5), 14h + 5min + 9s};
    COMPARE_TEXT(zeplo::FormatByPattern(value, pattern), expected);
}

void TestFormat::wholeNumber_data()
{
    QTest::addColumn<Decimal>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("half up 2.5 -> 3") << Decimal("2.5") << u"3"_s;
    QTest::newRow("half away from zero -2.5 -> -3") << Decimal("-2.5") << u"-3"_s;
    QTest::newRow("half 0.5 -> 1") << Decimal("0.5") << u"1"_s;
    QTest::newRow("tax 123 x 0.05 = 6.15 -> 6") << Decimal(123) * Decimal("0.05") << u"6"_s;
    QTest::newRow("with tax 123 x 1.05 = 129.15 -> 129")
        << Decimal(123) * Decimal("1.05") << u"129"_s;
    QTest::newRow("without tax 123 x 0.95 = 116.85 -> 117")
        << Decimal(123) * Decimal("0.95") << u"117"_s;
    QTest::newRow("negative -123 x 0.05 = -6.15 -> -6")
        << Decimal(-123) * Decimal("0.05") << u"-6"_s;
    // Rounding in two steps would fail here: nine places give 0.5, which then goes up to 1.
    QTest::newRow("just below half 0.4999999999") << Decimal("0.4999999999") << u"0"_s;
    QTest::newRow("-0.4 is 0, not -0") << Decimal("-0.4") << u"0"_s;
    QTest::newRow("large whole number in E form") << Decimal("1.5e40") << u"1.5E+40"_s;
}

void TestFormat::wholeNumber()
{
    QFETCH(Decimal, value);
    QFETCH(QString, expected);
    COMPARE_TEXT(zeplo::FormatByPattern(value, zeplo::kWholeNumberPattern), expected);
}

QTEST_APPLESS_MAIN(TestFormat)

#include "tst_format.moc"
