// The dates against a calendar written elsewhere: the C library's ja_JP.UTF-8
// era data (strftime's %EC, %Ey, %Ex) and its own day arithmetic (timegm,
// gmtime_r), over every day from the start of 明治 to 2100.
#include "day_checks.h"

#include "tests/support/text_compare.h"

#include <QTest>

#include <chrono>
#include <ctime>
#include <locale.h>

using namespace Qt::StringLiterals;
using zeplo::Date;
using zeplo::test::D;
using zeplo::test::EraDifference;
using zeplo::test::Iso;

namespace {

constexpr std::time_t kSecondsPerDay = 86400;

// Midnight UTC of a day, by the C library's arithmetic.
std::time_t MidnightOf(const Date &date)
{
    std::tm fields{};
    fields.tm_year = int(date.year()) - 1900;
    fields.tm_mon = int(unsigned(date.month())) - 1;
    fields.tm_mday = int(unsigned(date.day()));
    return timegm(&fields);
}

// Walks from `first` to `last` a C library day at a time (86,400 seconds
// broken down by gmtime_r) and gives the first disagreement, with its day;
// `check` says what a day's disagreement is, or nothing.
template <class Check> QString FirstDisagreement(const Date &first, const Date &last, Check check)
{
    for (std::time_t midnight = MidnightOf(first);; midnight += kSecondsPerDay) {
        std::tm fields{};
        gmtime_r(&midnight, &fields);
        const Date day =
            D(fields.tm_year + 1900, unsigned(fields.tm_mon + 1), unsigned(fields.tm_mday));
        if (QString disagreement = check(fields, day); !disagreement.isEmpty())
            return Iso(day) + u": "_s + disagreement;
        if (day >= last)
            return {};
    }
}

} // namespace

class TestDatesAgainstCLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eraDate_data();
    void eraDate();
    void readsWhatTheCLibraryWrites_data();
    void readsWhatTheCLibraryWrites();
    void refusesAnotherDaysWeekday_data();
    void refusesAnotherDaysWeekday();
    void weekdaysAndDayCounts();

private:
    QString written(const char *format, const std::tm &fields) const;

    locale_t japanese_ = nullptr;
};

void TestDatesAgainstCLibrary::initTestCase()
{
    japanese_ = newlocale(LC_TIME_MASK, "ja_JP.UTF-8", nullptr);
    if (japanese_)
        return;
    const char *why = "needs the locale ja_JP.UTF-8 (scripts/test generates it)";
    if (qEnvironmentVariable("CI") == u"true")
        QFAIL(why);
    QSKIP(why);
}

void TestDatesAgainstCLibrary::cleanupTestCase()
{
    if (japanese_)
        freelocale(japanese_);
}

QString TestDatesAgainstCLibrary::written(const char *format, const std::tm &fields) const
{
    char text[256];
    const std::size_t size = strftime_l(text, sizeof text, format, &fields, japanese_);
    return QString::fromUtf8(text, qsizetype(size));
}

// The today window's date against the C library's in the same shape: era
// name, era year without padding, month, day and weekday.
void TestDatesAgainstCLibrary::eraDate_data()
{
    QTest::addColumn<Date>("first");
    QTest::addColumn<Date>("last");
    QTest::addColumn<EraDifference>("difference");

    QTest::newRow("every day from 1873-01-01 to 2100-12-31, the same")
        << D(1873, 1, 1) << D(2100, 12, 31) << EraDifference{};
    // The C library starts 明治 on the day Japan took up the Gregorian
    // calendar and writes the Western year before it.
    QTest::newRow("1868-01-25 to 1872-12-31: 明治 1 to 5 here, 西暦 in the C library")
        << D(1868, 1, 25) << D(1872, 12, 31) << EraDifference{u"西暦"_s, 1, u"明治"_s, 1868};
}

void TestDatesAgainstCLibrary::eraDate()
{
    QFETCH(Date, first);
    QFETCH(Date, last);
    QFETCH(EraDifference, difference);
    const QString disagreement =
        FirstDisagreement(first, last, [&](const std::tm &fields, const Date &day) {
            return zeplo::test::EraDateDisagreement(
                day, written("%EC%-Ey年%-m月%-d日 (%A)", fields), difference, u"the C library"_s);
        });
    COMPARE_TEXT(disagreement, QString());
}

// What the C library writes for a day reads back as that day: with era and
// without, its leading zeros, 元年, and the weekday in brackets.
void TestDatesAgainstCLibrary::readsWhatTheCLibraryWrites_data()
{
    QTest::addColumn<QByteArray>("format");

    QTest::newRow("%EC%Ey年%m月%d日, 令和01年05月01日") << QByteArray("%EC%Ey年%m月%d日");
    QTest::newRow("%Ex, the locale's era date, 令和元年05月01日") << QByteArray("%Ex");
    QTest::newRow("%Y/%m/%d, 2019/05/01") << QByteArray("%Y/%m/%d");
    QTest::newRow("%Y/%m/%d(%a), 2019/05/01(水)") << QByteArray("%Y/%m/%d(%a)");
    QTest::newRow("%Y年%m月%d日（%a）, 2019年05月01日（水）") << QByteArray("%Y年%m月%d日（%a）");
    QTest::newRow("%Ex (%A), 令和元年05月01日 (水曜日)") << QByteArray("%Ex (%A)");
    QTest::newRow("%EC%Ey年%m月%d日（%A） %H:%M, with a time")
        << QByteArray("%EC%Ey年%m月%d日（%A） %H:%M");
}

void TestDatesAgainstCLibrary::readsWhatTheCLibraryWrites()
{
    QFETCH(QByteArray, format);
    const QString disagreement = FirstDisagreement(
        D(1873, 1, 1), D(2100, 12, 31), [&](const std::tm &fields, const Date &day) {
            const QString text = written(format.constData(), fields);
            if (const std::optional<Date> read = zeplo::DateOfText(text); read != day)
                return text + u" reads as "_s + Iso(read);
            return QString();
        });
    COMPARE_TEXT(disagreement, QString());
}

// Each of the six other weekdays, written by the C library after the day, makes
// the text no date.
void TestDatesAgainstCLibrary::refusesAnotherDaysWeekday_data()
{
    QTest::addColumn<QByteArray>("format");

    QTest::newRow("%Y/%m/%d(%a)") << QByteArray("%Y/%m/%d(%a)");
    QTest::newRow("%Ex (%A)") << QByteArray("%Ex (%A)");
}

void TestDatesAgainstCLibrary::refusesAnotherDaysWeekday()
{
    QFETCH(QByteArray, format);
    const QString disagreement =
        FirstDisagreement(D(1873, 1, 1), D(2100, 12, 31), [&](const std::tm &fields, const Date &) {
            for (int shift = 1; shift < 7; ++shift) {
                std::tm otherDay = fields;
                otherDay.tm_wday = (fields.tm_wday + shift) % 7;
                const QString text = written(format.constData(), otherDay);
                if (const std::optional<Date> read = zeplo::DateOfText(text))
                    return text + u" reads as "_s + Iso(read);
            }
            return QString();
        });
    COMPARE_TEXT(disagreement, QString());
}

// The weekday and the days since 1970-01-01 of every day on which the program
// writes an era, as the C library counts them.
void TestDatesAgainstCLibrary::weekdaysAndDayCounts()
{
    const Date epoch = D(1970, 1, 1);
    const QString disagreement = FirstDisagreement(
        D(1868, 1, 25), D(2100, 12, 31), [&](const std::tm &fields, const Date &day) {
            const long long days = (MidnightOf(day) - MidnightOf(epoch)) / kSecondsPerDay;
            if (zeplo::DaysBetween(epoch, day) != days)
                return QStringLiteral("%1 days since 1970-01-01, the C library %2")
                    .arg(zeplo::DaysBetween(epoch, day))
                    .arg(days);
            if (zeplo::WeekdayOf(day) != fields.tm_wday + 1)
                return QStringLiteral("weekday %1, the C library %2")
                    .arg(zeplo::WeekdayOf(day))
                    .arg(fields.tm_wday + 1);
            return QString();
        });
    COMPARE_TEXT(disagreement, QString());
}

QTEST_APPLESS_MAIN(TestDatesAgainstCLibrary)

#include "tst_dates_against_c_library.moc"
