/*
 * Looks up years, whole and fractional, with YearInEraOf and compares era and year as one string,
 * such as 平成30. Qt Test runs yearInEra_data() first, then yearInEra() once per row; years travel
 * as text so that 1E+9000 and fractions reach Decimal unchanged. Eras go by whole years here, so a
 * year of change belongs to the new era: 1912 is 大正1, not 明治45.
 */
#include "conversions/era_year.h"
#include "conversions/numbers.h"

#include "tests/support/text_compare.h"

#include <QTest>

namespace {

// 平成1.5 for a year in an era, "none" outside every era.
QString Shown(const std::optional<zeplo::YearInEra> &inEra)
{
    if (!inEra)
        return QStringLiteral("none");
    return inEra->era->name.toString() + zeplo::NumberText(inEra->year);
}

} // namespace

class TestEraYear : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void yearInEra_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("before 明治") << "1867" << "none";
        QTest::newRow("first of 明治") << "1868" << "明治1";
        QTest::newRow("last of 明治") << "1911" << "明治44";
        QTest::newRow("first of 大正") << "1912" << "大正1";
        QTest::newRow("last of 大正") << "1925" << "大正14";
        QTest::newRow("first of 昭和") << "1926" << "昭和1";
        QTest::newRow("last of 昭和") << "1988" << "昭和63";
        QTest::newRow("first of 平成") << "1989" << "平成1";
        QTest::newRow("last of 平成") << "2018" << "平成30";
        QTest::newRow("first of 令和") << "2019" << "令和1";
        QTest::newRow("last of 令和") << "2100" << "令和82";
        QTest::newRow("after the table") << "2101" << "none";
        // 1911.5 is past 明治's last year, 1911, and before 大正's first, 1912, so no era holds it.
        QTest::newRow("fraction between 明治 and 大正") << "1911.5" << "none";
        QTest::newRow("fraction between 平成 and 令和") << "2018.5" << "none";
        // The fraction is kept: 1989.5 - 1989 + 1 = 1.5.
        QTest::newRow("fraction inside 平成") << "1989.5" << "平成1.5";
        QTest::newRow("fraction past the end") << "2100.25" << "none";
        QTest::newRow("zero") << "0" << "none";
        QTest::newRow("negative") << "-2008" << "none";
        QTest::newRow("huge") << "1E+9000" << "none";
        // clang-format on
    }

    void yearInEra()
    {
        QFETCH(QString, year);
        QFETCH(QString, shown);
        COMPARE_TEXT(Shown(zeplo::YearInEraOf(zeplo::Decimal(year.toStdString()))), shown);
    }
};

QTEST_APPLESS_MAIN(TestEraYear)
#include "tst_era_year.moc"
