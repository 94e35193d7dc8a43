/*
 * Checks the age in whole years on a given day, row by row: the difference of the years, less one
 * while that year's birthday is still to come.
 */
#include "conversions/age_in_years.h"

#include "tests/support/calendar_day.h"

#include <QTest>

using zeplo::Date;
using zeplo::test::D;

class TestAgeInYears : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ageOn_data()
    {
        QTest::addColumn<Date>("birth");
        QTest::addColumn<Date>("today");
        QTest::addColumn<int>("age");
        QTest::newRow("birth month earlier") << D(1980, 3, 15) << D(2026, 12, 20) << 46;
        QTest::newRow("day before the birthday") << D(1980, 12, 21) << D(2026, 12, 20) << 45;
        QTest::newRow("on the birthday") << D(1980, 12, 20) << D(2026, 12, 20) << 46;
        QTest::newRow("day after the birthday") << D(1980, 12, 19) << D(2026, 12, 20) << 46;
        QTest::newRow("birth month later") << D(1980, 12, 1) << D(2026, 11, 30) << 45;
        QTest::newRow("born today") << D(2026, 12, 20) << D(2026, 12, 20) << 0;
        // A birth in the future gives -1: here 2026 - 2026 = 0, less one for the birthday to come;
        // in the next row 2026 - 2027 = -1 with January 1 already past.
        QTest::newRow("born later this year") << D(2026, 12, 21) << D(2026, 12, 20) << -1;
        QTest::newRow("born next year") << D(2027, 1, 1) << D(2026, 12, 20) << -1;
        // In a common year this birthday counts from March 1: 2026 - 2004 = 22, but still 21 on
        // February 28.
        QTest::newRow("Feb 29, common year Feb 28") << D(2004, 2, 29) << D(2026, 2, 28) << 21;
        QTest::newRow("Feb 29, common year Mar 1") << D(2004, 2, 29) << D(2026, 3, 1) << 22;
        QTest::newRow("Feb 29, leap year Feb 28") << D(2004, 2, 29) << D(2028, 2, 28) << 23;
        QTest::newRow("Feb 29, leap year Feb 29") << D(2004, 2, 29) << D(2028, 2, 29) << 24;
        // Both are the 60th day of their year, so comparing days of the year would give 25; by
        // month and day it is 24.
        QTest::newRow("Mar 1 birth, leap year Feb 29") << D(2003, 3, 1) << D(2028, 2, 29) << 24;
        QTest::newRow("widest span") << D(1000, 1, 1) << D(9999, 12, 31) << 8999;
    }

    void ageOn()
    {
        QFETCH(Date, birth);
        QFETCH(Date, today);
        QFETCH(int, age);
        QCOMPARE(zeplo::AgeOn(birth, today), age);
    }
};

QTEST_APPLESS_MAIN(TestAgeInYears)
#include "tst_age_in_years.moc"
