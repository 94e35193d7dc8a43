/*
 * Checks the zodiac table and the lookup by birthday against the expected rows in ZodiacCases. One
 * test compares the ranges and signs row by row, one tries days on either side of sign boundaries,
 * and one walks day by day through a full cycle of signs. The walk relies on the rows being in
 * calendar order from 21 March.
 */
#include "conversions/zodiac_signs.h"
#include "tests/cases/zodiac_table.h"
#include "tests/support/calendar_day.h"
#include "tests/support/text_compare.h"

#include <QTest>

using namespace zeplo;
using namespace zeplo::test;

class TestZodiacSigns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The list's rows are the window's table, in its order.
    void rowsAreTheWindowsTable()
    {
        const std::vector<ZodiacCase> cases = ZodiacCases();
        // QCOMPARE leaves the function on failure, so the loop never indexes kZodiacRanges past
        // its end.
        QCOMPARE(std::size(kZodiacRanges), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            COMPARE_TEXT(kZodiacRanges[i].toString(), cases[i].range);
            COMPARE_TEXT(kZodiacSigns[i].toString(), cases[i].sign);
        }
    }

    void boundaries_data()
    {
        QTest::addColumn<Date>("birthday");
        QTest::addColumn<QString>("sign");
        QTest::newRow("last of うお座") << D(2001, 3, 20) << QStringLiteral("うお座");
        QTest::newRow("first of おひつじ座") << D(2001, 3, 21) << QStringLiteral("おひつじ座");
        QTest::newRow("last of いて座") << D(2001, 12, 21) << QStringLiteral("いて座");
        QTest::newRow("first of やぎ座") << D(2001, 12, 22) << QStringLiteral("やぎ座");
        // This sign's range runs from 22 December to 20 January, so its start is later in the
        // calendar than its end.
        QTest::newRow("やぎ座 over New Year") << D(2001, 1, 1) << QStringLiteral("やぎ座");
        QTest::newRow("last of やぎ座") << D(2001, 1, 20) << QStringLiteral("やぎ座");
        QTest::newRow("first of みずがめ座") << D(2001, 1, 21) << QStringLiteral("みずがめ座");
        QTest::newRow("leap day") << D(2000, 2, 29) << QStringLiteral("うお座");
        QTest::newRow("the year plays no part") << D(1000, 10, 24) << QStringLiteral("さそり座");
    }

    void boundaries()
    {
        QFETCH(Date, birthday);
        QFETCH(QString, sign);
        COMPARE_TEXT(ZodiacSignOf(birthday).toString(), sign);
    }

    // Walked through a leap year from the 21st of March, the sign changes on
    // each range's first day alone, to the next row's sign: the ranges hold
    // every day once.
    void everyDayHasItsRangesSign()
    {
        const std::vector<ZodiacCase> cases = ZodiacCases();
        std::size_t row = 0;
        // The view is kept from one day to the next, so the sign's characters must outlive the
        // call that returned them.
        QStringView previous = ZodiacSignOf(D(2000, 3, 21));
        COMPARE_TEXT(previous.toString(), cases[0].sign);
        // Counting in sys_days makes adding a day roll over month and year ends. The walk stops
        // after 20 March, before the first sign would come round again.
        for (std::chrono::sys_days day = D(2000, 3, 22); day < D(2001, 3, 21);
             day += std::chrono::days(1)) {
            const QStringView sign = ZodiacSignOf(Date(day));
            if (sign != previous) {
                ++row;
                QVERIFY(row < cases.size());
                COMPARE_TEXT(sign.toString(), cases[row].sign);
                const Date date(day);
                const QString first = QString::number(unsigned(date.month())) + u'月' +
                                      QString::number(unsigned(date.day())) + u'日';
                // A change on 22 December gives "12月22日", so that row's range must begin with
                // "12月22日～"; month and day are written without leading zeros.
                QVERIFY2(cases[row].range.startsWith(first + u'～'), qPrintable(cases[row].range));
                previous = sign;
            }
        }
        // The first row is entered without a change, hence one less than the rows. This catches
        // rows at the end that the walk never reached.
        QCOMPARE(row, cases.size() - 1);
    }
};

QTEST_APPLESS_MAIN(TestZodiacSigns)
#include "tst_zodiac_signs.moc"
