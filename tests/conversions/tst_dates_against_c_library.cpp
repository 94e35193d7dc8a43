// The dates against a calendar written elsewhere: the C library's ja_JP.UTF-8
// era data (strftime's %EC, %Ey, %Ex) and its own day arithmetic (timegm,
// gmtime_r), over every day from the start of 明治 to 2100.
#include "era_date_disagreement.h"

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

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void eraDate_data();
    void eraDate();
    void readsWhatTheCLibraryWrites_data();
    void readsWhatTheCLibraryWrites();
    void refusesAnotherDaysWeekday_data();
    void refusesAnotherDaysWeekday();
    void weekdaysAndDayCounts();
    void readsEraEnds_data();
    void readsEraEnds();
    void writesEraChanges_data();
    void writesEraChanges();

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
        D(1873, 1, 1), D(2100, 12, 31), [&](const std::tm &fields, const Date &day) -> QString {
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
    const QString disagreement = FirstDisagreement(
        D(1873, 1, 1), D(2100, 12, 31), [&](const std::tm &fields, const Date &) -> QString {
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

// How the C library's strptime and the program read the days around the end
// of an era. strptime takes any month and day in an era's years, past the
// era's end too, and with %Ex the 元年 of an era before the era began; its
// data end 明治 and 大正 the day before their successors began. The program
// reads an era to its last day, which for 明治 and 大正 is that first day.
void TestDatesAgainstCLibrary::readsEraEnds_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("theirs"); // an ISO date, or "refused"
    QTest::addColumn<QString>("ours");

    const QByteArray eraYear = "%EC%Ey年%m月%d日";
    QTest::newRow("明治45年07月29日, both")
        << eraYear << u"明治45年07月29日"_s << u"1912-07-29"_s << u"1912-07-29"_s;
    QTest::newRow("明治45年07月30日, 明治's last day: both")
        << eraYear << u"明治45年07月30日"_s << u"1912-07-30"_s << u"1912-07-30"_s;
    QTest::newRow("明治45年07月31日, past 明治: the C library alone")
        << eraYear << u"明治45年07月31日"_s << u"1912-07-31"_s << u"refused"_s;
    QTest::newRow("明治45年12月31日, the rest of 明治's last year: the C library alone")
        << eraYear << u"明治45年12月31日"_s << u"1912-12-31"_s << u"refused"_s;
    QTest::newRow("大正15年12月25日, 大正's last day: both")
        << eraYear << u"大正15年12月25日"_s << u"1926-12-25"_s << u"1926-12-25"_s;
    QTest::newRow("大正15年12月26日, past 大正: the C library alone")
        << eraYear << u"大正15年12月26日"_s << u"1926-12-26"_s << u"refused"_s;
    QTest::newRow("昭和64年01月07日, 昭和's last day: both")
        << eraYear << u"昭和64年01月07日"_s << u"1989-01-07"_s << u"1989-01-07"_s;
    QTest::newRow("昭和64年01月08日, past 昭和: the C library alone")
        << eraYear << u"昭和64年01月08日"_s << u"1989-01-08"_s << u"refused"_s;
    QTest::newRow("平成31年05月01日, past 平成: the C library alone")
        << eraYear << u"平成31年05月01日"_s << u"2019-05-01"_s << u"refused"_s;
    QTest::newRow("%Ex 大正元年07月30日, 大正's first day: both")
        << QByteArray("%Ex") << u"大正元年07月30日"_s << u"1912-07-30"_s << u"1912-07-30"_s;
    QTest::newRow("%Ex 大正元年07月29日, before 大正: the C library alone")
        << QByteArray("%Ex") << u"大正元年07月29日"_s << u"1912-07-29"_s << u"refused"_s;
    QTest::newRow("%Ex 令和元年04月30日, before 令和: the C library alone")
        << QByteArray("%Ex") << u"令和元年04月30日"_s << u"2019-04-30"_s << u"refused"_s;
}

void TestDatesAgainstCLibrary::readsEraEnds()
{
    QFETCH(QByteArray, format);
    QFETCH(QString, text);
    QFETCH(QString, theirs);
    QFETCH(QString, ours);
    const QByteArray bytes = text.toUtf8();
    std::tm fields{};
    const char *end = strptime_l(bytes.constData(), format.constData(), &fields, japanese_);
    const bool read = end && *end == '\0';
    COMPARE_TEXT(
        read ? Iso(D(fields.tm_year + 1900, unsigned(fields.tm_mon + 1), unsigned(fields.tm_mday)))
             : u"refused"_s,
        theirs);
    COMPARE_TEXT(Iso(zeplo::DateOfText(text)), ours);
}

// On the day of a change both write the new era, whether the old one ended
// that day or the day before.
void TestDatesAgainstCLibrary::writesEraChanges_data()
{
    QTest::addColumn<Date>("day");
    QTest::addColumn<QString>("theirs"); // %Ex
    QTest::addColumn<QString>("ours");   // the today window's date

    QTest::newRow("1912-07-29") << D(1912, 7, 29) << u"明治45年07月29日"_s
                                << u"明治45年7月29日 (月曜日)"_s;
    QTest::newRow("1912-07-30, 明治's last day")
        << D(1912, 7, 30) << u"大正元年07月30日"_s << u"大正1年7月30日 (火曜日)"_s;
    QTest::newRow("1926-12-25, 大正's last day")
        << D(1926, 12, 25) << u"昭和元年12月25日"_s << u"昭和1年12月25日 (土曜日)"_s;
    QTest::newRow("1989-01-08, the day after 昭和's last")
        << D(1989, 1, 8) << u"平成元年01月08日"_s << u"平成1年1月8日 (日曜日)"_s;
    QTest::newRow("2019-05-01, the day after 平成's last")
        << D(2019, 5, 1) << u"令和元年05月01日"_s << u"令和1年5月1日 (水曜日)"_s;
}

void TestDatesAgainstCLibrary::writesEraChanges()
{
    QFETCH(Date, day);
    QFETCH(QString, theirs);
    QFETCH(QString, ours);
    const std::time_t midnight = MidnightOf(day);
    std::tm fields{};
    gmtime_r(&midnight, &fields);
    COMPARE_TEXT(written("%Ex", fields), theirs);
    COMPARE_TEXT(zeplo::FormatByPattern({day, {}}, zeplo::kEraDatePattern), ours);
}

QTEST_APPLESS_MAIN(TestDatesAgainstCLibrary)

#include "tst_dates_against_c_library.moc"
