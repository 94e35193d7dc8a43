// The dates against a second calendar written elsewhere: ICU's Japanese
// calendar, over every day from its start of 明治 to 2100.
#include "era_date_disagreement.h"

#include "tests/support/text_compare.h"

#include <QTest>

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;
using zeplo::Date;
using zeplo::test::D;
using zeplo::test::EraDifference;
using zeplo::test::Iso;

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;
const char *const kJapaneseCalendar = "ja_JP@calendar=japanese";
const char *const kGregorianCalendar = "ja_JP@calendar=gregorian";

// An ICU formatter of a pattern in a locale, in UTC, so that each day's
// midnight is that day.
class Formatter {
public:
    Formatter(QStringView pattern, const char *locale)
        : format_(icu::UnicodeString(pattern.utf16(), int32_t(pattern.size())), icu::Locale(locale),
                  status_)
    {
        format_.setTimeZone(*icu::TimeZone::getGMT());
    }

    bool ok() const { return U_SUCCESS(status_); }
    QString error() const { return QString::fromLatin1(u_errorName(status_)); }

    QString operator()(UDate moment) const
    {
        icu::UnicodeString text;
        format_.format(moment, text);
        return QStringView(text.getBuffer(), text.length()).toString();
    }

private:
    UErrorCode status_ = U_ZERO_ERROR;
    icu::SimpleDateFormat format_;
};

// Midnight UTC of a day as ICU's own Gregorian calendar counts it.
UDate MidnightOf(const Date &date)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), status);
    calendar.clear();
    calendar.set(int(date.year()), int(unsigned(date.month())) - 1, int(unsigned(date.day())));
    return calendar.getTime(status);
}

// Walks from `first` to `last` a day at a time, the program's day beside
// ICU's midnight of it, and gives the first disagreement, with its day.
template <class Check> QString FirstDisagreement(const Date &first, const Date &last, Check check)
{
    UDate midnight = MidnightOf(first);
    for (std::chrono::sys_days day = first; day <= std::chrono::sys_days{last};
         day += std::chrono::days{1}, midnight += kMillisecondsPerDay) {
        if (QString disagreement = check(Date{day}, midnight); !disagreement.isEmpty())
            return Iso(Date{day}) + u": "_s + disagreement;
    }
    return {};
}

} // namespace

class TestDatesAgainstIcu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dayCountOfTheFirstDay();
    void eraDate_data();
    void eraDate();
    void readsWhatIcuWrites_data();
    void readsWhatIcuWrites();
    void readsEraEnds_data();
    void readsEraEnds();
    void writesEraChanges_data();
    void writesEraChanges();
};

// The walks below step ICU's days beside the program's from the same first
// day: ICU counts it as the program does.
void TestDatesAgainstIcu::dayCountOfTheFirstDay()
{
    QCOMPARE(MidnightOf(D(1868, 9, 8)),
             double(zeplo::DaysBetween(D(1970, 1, 1), D(1868, 9, 8))) * kMillisecondsPerDay);
}

// The today window's date against ICU's in the same shape: era, era year,
// month, day and weekday, where ICU writes the first year 元 and the window 1.
void TestDatesAgainstIcu::eraDate_data()
{
    QTest::addColumn<Date>("first");
    QTest::addColumn<Date>("last");
    QTest::addColumn<EraDifference>("difference");

    QTest::newRow("every day from 1868-09-08 to 2100-12-31, the same")
        << D(1868, 9, 8) << D(2100, 12, 31) << EraDifference{};
    // ICU starts 明治 on the day it was proclaimed (慶応4年9月8日 of the old
    // calendar, taken as a Gregorian date); the program on the first day of
    // the year it was dated back to.
    QTest::newRow("1868-01-25 to 1868-09-07: 明治 1 here, 慶応 4 in ICU")
        << D(1868, 1, 25) << D(1868, 9, 7) << EraDifference{u"慶応"_s, 1865, u"明治"_s, 1868};
}

void TestDatesAgainstIcu::eraDate()
{
    QFETCH(Date, first);
    QFETCH(Date, last);
    QFETCH(EraDifference, difference);
    const Formatter icu(u"GGGGy年M月d日 (EEEE)", kJapaneseCalendar);
    QVERIFY2(icu.ok(), qPrintable(icu.error()));
    const QString disagreement =
        FirstDisagreement(first, last, [&](const Date &day, UDate midnight) {
            const QString theirs = icu(midnight).replace(u"元年"_s, u"1年"_s);
            return zeplo::test::EraDateDisagreement(day, theirs, difference, u"ICU"_s);
        });
    COMPARE_TEXT(disagreement, QString());
}

// What ICU writes for a day reads back as that day: era names and letters,
// 元年, leading zeros, the weekday short and long, and the Western calendar.
void TestDatesAgainstIcu::readsWhatIcuWrites_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QByteArray>("locale");

    const QByteArray japanese = kJapaneseCalendar;
    QTest::newRow("GGGGy年M月d日 (EEEE), 令和元年5月1日 (水曜日)")
        << u"GGGGy年M月d日 (EEEE)"_s << japanese;
    QTest::newRow("Gyy年MM月dd日(E), 令和元年05月01日(水)") << u"Gyy年MM月dd日(E)"_s << japanese;
    QTest::newRow("GGGGGy.MM.dd, R1.05.01") << u"GGGGGy.MM.dd"_s << japanese;
    QTest::newRow("GGGGGyy/M/d（E）, R01/5/1（水）") << u"GGGGGyy/M/d（E）"_s << japanese;
    QTest::newRow("y/MM/dd, 2019/05/01") << u"y/MM/dd"_s << QByteArray(kGregorianCalendar);
    QTest::newRow("y年M月d日(EEEE), 2019年5月1日(水曜日)")
        << u"y年M月d日(EEEE)"_s << QByteArray(kGregorianCalendar);
}

void TestDatesAgainstIcu::readsWhatIcuWrites()
{
    QFETCH(QString, pattern);
    QFETCH(QByteArray, locale);
    const Formatter icu(pattern, locale.constData());
    QVERIFY2(icu.ok(), qPrintable(icu.error()));
    const QString disagreement = FirstDisagreement(
        D(1868, 9, 8), D(2100, 12, 31), [&](const Date &day, UDate midnight) -> QString {
            const QString text = icu(midnight);
            if (const std::optional<Date> read = zeplo::DateOfText(text); read != day)
                return text + u" reads as "_s + Iso(read);
            return QString();
        });
    COMPARE_TEXT(disagreement, QString());
}

// How ICU's parser and the program read the days around the end of an era.
// ICU, strict or lenient, counts an era's years on past its end and takes
// its 元年 before it began; it knows only where each era begins. The program
// reads an era to its last day, which for 明治 and 大正 is the next era's
// first day.
void TestDatesAgainstIcu::readsEraEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("theirs"); // an ISO date, or "refused"
    QTest::addColumn<QString>("ours");

    QTest::newRow("明治45年7月29日, both")
        << u"明治45年7月29日"_s << u"1912-07-29"_s << u"1912-07-29"_s;
    QTest::newRow("明治45年7月30日, 明治's last day: both")
        << u"明治45年7月30日"_s << u"1912-07-30"_s << u"1912-07-30"_s;
    QTest::newRow("明治45年7月31日, past 明治: ICU alone")
        << u"明治45年7月31日"_s << u"1912-07-31"_s << u"refused"_s;
    QTest::newRow("明治46年1月1日, a year past 明治: ICU alone")
        << u"明治46年1月1日"_s << u"1913-01-01"_s << u"refused"_s;
    QTest::newRow("大正元年7月29日, before 大正: ICU alone")
        << u"大正元年7月29日"_s << u"1912-07-29"_s << u"refused"_s;
    QTest::newRow("大正15年12月25日, 大正's last day: both")
        << u"大正15年12月25日"_s << u"1926-12-25"_s << u"1926-12-25"_s;
    QTest::newRow("大正15年12月26日, past 大正: ICU alone")
        << u"大正15年12月26日"_s << u"1926-12-26"_s << u"refused"_s;
    QTest::newRow("昭和64年1月7日, 昭和's last day: both")
        << u"昭和64年1月7日"_s << u"1989-01-07"_s << u"1989-01-07"_s;
    QTest::newRow("平成31年5月1日, past 平成: ICU alone")
        << u"平成31年5月1日"_s << u"2019-05-01"_s << u"refused"_s;
    QTest::newRow("令和元年4月30日, before 令和: ICU alone")
        << u"令和元年4月30日"_s << u"2019-04-30"_s << u"refused"_s;
}

void TestDatesAgainstIcu::readsEraEnds()
{
    QFETCH(QString, text);
    QFETCH(QString, theirs);
    QFETCH(QString, ours);
    for (const bool lenient : {false, true}) {
        UErrorCode status = U_ZERO_ERROR;
        icu::SimpleDateFormat icu(icu::UnicodeString(u"GGGGy年M月d日"),
                                  icu::Locale(kJapaneseCalendar), status);
        QVERIFY2(U_SUCCESS(status), u_errorName(status));
        icu.setTimeZone(*icu::TimeZone::getGMT());
        icu.setLenient(lenient);
        const icu::UnicodeString input(text.utf16(), int32_t(text.size()));
        icu::ParsePosition position(0);
        const UDate moment = icu.parse(input, position);
        const bool read = position.getErrorIndex() < 0 && position.getIndex() == input.length();
        const Date day{std::chrono::sys_days{
            std::chrono::days{static_cast<long long>(std::floor(moment / kMillisecondsPerDay))}}};
        COMPARE_TEXT(read ? Iso(day) : u"refused"_s, theirs);
    }
    COMPARE_TEXT(Iso(zeplo::DateOfText(text)), ours);
}

// On the day of a change both write the new era, whether the old one ended
// that day or the day before.
void TestDatesAgainstIcu::writesEraChanges_data()
{
    QTest::addColumn<Date>("day");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<QString>("ours"); // the today window's date

    QTest::newRow("1912-07-29") << D(1912, 7, 29) << u"明治45年7月29日 (月曜日)"_s
                                << u"明治45年7月29日 (月曜日)"_s;
    QTest::newRow("1912-07-30, 明治's last day")
        << D(1912, 7, 30) << u"大正元年7月30日 (火曜日)"_s << u"大正1年7月30日 (火曜日)"_s;
    QTest::newRow("1926-12-25, 大正's last day")
        << D(1926, 12, 25) << u"昭和元年12月25日 (土曜日)"_s << u"昭和1年12月25日 (土曜日)"_s;
    QTest::newRow("2019-05-01, the day after 平成's last")
        << D(2019, 5, 1) << u"令和元年5月1日 (水曜日)"_s << u"令和1年5月1日 (水曜日)"_s;
}

void TestDatesAgainstIcu::writesEraChanges()
{
    QFETCH(Date, day);
    QFETCH(QString, theirs);
    QFETCH(QString, ours);
    const Formatter icu(u"GGGGy年M月d日 (EEEE)", kJapaneseCalendar);
    QVERIFY2(icu.ok(), qPrintable(icu.error()));
    COMPARE_TEXT(icu(MidnightOf(day)), theirs);
    COMPARE_TEXT(zeplo::FormatByPattern({day, {}}, zeplo::kEraDatePattern), ours);
}

QTEST_APPLESS_MAIN(TestDatesAgainstIcu)

#include "tst_dates_against_icu.moc"
