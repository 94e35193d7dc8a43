#include "conversions/amounts.h"

#include "conversions/numbers.h"
#include "tests/support/text_compare.h"

#include <QTest>

#include <array>

using namespace zeplo;

Q_DECLARE_METATYPE(zeplo::Rounding)

namespace {

QString Shown(const FigureSum &sum)
{
    return sum.value ? NumberText(*sum.value)
                     : QStringLiteral("box %1 out of range").arg(sum.outOfRange);
}

} // namespace

// The windows' tests drive the everyday amounts; these are the edges that a
// window shows no differently.
class TestFigures : public QObject {
    Q_OBJECT

private slots:
    void taxAtTheEdgesOfTheAmounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<Rounding>("rounding");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("withTax");
        QTest::addColumn<QString>("withoutTax");
        // clang-format off
        QTest::newRow("one sen down") << "0.01" << Rounding::Down << "0" << "0" << "0";
        QTest::newRow("one sen up") << "0.01" << Rounding::Up << "1" << "1" << "1";
        QTest::newRow("one sen nearest") << "0.01" << Rounding::Nearest << "0" << "0" << "0";
        QTest::newRow("minus one sen down") << "-0.01" << Rounding::Down << "-1" << "-1" << "-1";
        QTest::newRow("minus one sen up is 0, not -0") << "-0.01" << Rounding::Up << "0" << "0" << "0";
        QTest::newRow("minus one sen nearest is 0, not -0") << "-0.01" << Rounding::Nearest << "0" << "0" << "0";
        QTest::newRow("price 19.99 up") << "19.99" << Rounding::Up << "1" << "21" << "19";
        QTest::newRow("twenty digits stay exact") << "12345678901234567890" << Rounding::Down
            << "617283945061728394" << "12962962846296296284" << "11728394956172839495";
        QTest::newRow("largest reading down") << "9e9999" << Rounding::Down << "4.5E+9998" << "9.45E+9999" << "8.55E+9999";
        QTest::newRow("largest reading, negative, up") << "-9e9999" << Rounding::Up << "-4.5E+9998" << "-9.45E+9999" << "-8.55E+9999";
        // clang-format on
    }

    void taxAtTheEdgesOfTheAmounts()
    {
        QFETCH(QString, amount);
        QFETCH(Rounding, rounding);
        QFETCH(QString, tax);
        QFETCH(QString, withTax);
        QFETCH(QString, withoutTax);
        const TaxFigures figures = ConsumptionTax(*StrictNumber(amount), rounding);
        COMPARE_TEXT(figures.tax, tax);
        COMPARE_TEXT(figures.withTax, withTax);
        COMPARE_TEXT(figures.withoutTax, withoutTax);
    }

    void netProfitSubtractsTheExpensesBeforeAddingRevenues()
    {
        // Revenue 2 added to revenue 1 first would vanish beside 1E+200.
        const std::array<QString, 8> amounts = {"1e200", "1e200", "", "1", "", "", "", ""};
        COMPARE_TEXT(Shown(NetProfit(amounts)), QStringLiteral("1"));
    }

    void sumsNameTheFirstBoxOutOfRange()
    {
        const std::array<QString, 5> counters = {"1", "abc", "1e10000", "-2e10000", "3"};
        COMPARE_TEXT(Shown(CounterTotal(counters)), QStringLiteral("box 2 out of range"));
        const std::array<QString, 8> amounts = {"", "", "", "", "", "", "", "1,000e99999"};
        COMPARE_TEXT(Shown(NetProfit(amounts)), QStringLiteral("box 7 out of range"));
    }

    void sumsOfTheLargestReadingsStayInRange()
    {
        const std::array<QString, 5> counters = {"9e9999", "9e9999", "9e9999", "9e9999", "9e9999"};
        COMPARE_TEXT(Shown(CounterTotal(counters)), QStringLiteral("4.5E+10000"));
        const std::array<QString, 8> amounts = {"-9e9999", "9e9999", "9e9999", "",
                                                "9e9999",  "",       "9e9999", "9e9999"};
        COMPARE_TEXT(Shown(NetProfit(amounts)), QStringLiteral("-5.4E+10000"));
    }
};

QTEST_APPLESS_MAIN(TestFigures)
#include "tst_amounts.moc"
