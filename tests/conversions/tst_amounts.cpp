/*
 * Checks the tax figures and the two sums at the limits of size, sign and rounding. The tax test
 * reads each amount with StrictNumber and compares the three figures of ConsumptionTax as text.
 * The sums take the raw text of all their boxes, and Shown turns their result, a value or the
 * number of a refused box, into one string to compare.
 */
#include "conversions/amounts.h"

#include "conversions/numbers.h"
#include "tests/support/text_compare.h"

#include <QTest>

#include <array>

using namespace Qt::StringLiterals;
using namespace zeplo;

// Lets a Rounding be stored in a test table's column and fetched from it; it stands outside the
// namespaces, as the macro requires.
Q_DECLARE_METATYPE(zeplo::Rounding)

namespace {

// Boxes are numbered from 0, so box 2 is the third entry. The number of the refused box is read
// only where there is no value.
QString Shown(const FigureSum &sum)
{
    return sum.value ? NumberText(*sum.value)
                     : QStringLiteral("box %1 out of range").arg(sum.refusedBox);
}

} // namespace

// The windows' tests drive the everyday amounts; these are the edges that a
// window shows no differently.
class TestAmounts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void taxAtTheEdgesOfTheAmounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<Rounding>("rounding");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("withTax");
        QTest::addColumn<QString>("withoutTax");
        // clang-format off
        QTest::newRow("one sen down") << u"0.01"_s << Rounding::Down << u"0"_s << u"0"_s << u"0"_s;
        QTest::newRow("one sen up") << u"0.01"_s << Rounding::Up << u"1"_s << u"1"_s << u"1"_s;
        QTest::newRow("one sen nearest") << u"0.01"_s << Rounding::Nearest << u"0"_s << u"0"_s << u"0"_s;
        // Down goes towards minus infinity and not towards zero: the tax of -0.0005 becomes -1,
        // while Up turns it into 0.
        QTest::newRow("minus one sen down") << u"-0.01"_s << Rounding::Down << u"-1"_s << u"-1"_s << u"-1"_s;
        QTest::newRow("minus one sen up is 0, not -0") << u"-0.01"_s << Rounding::Up << u"0"_s << u"0"_s << u"0"_s;
        QTest::newRow("minus one sen nearest is 0, not -0") << u"-0.01"_s << Rounding::Nearest << u"0"_s << u"0"_s << u"0"_s;
        // The tax is 5 %: 0.9995, 20.9895 and 18.9905 are rounded up to 1, 21 and 19.
        QTest::newRow("price 19.99 up") << u"19.99"_s << Rounding::Up << u"1"_s << u"21"_s << u"19"_s;
        // Each figure is rounded from its own exact value. Here they all end in .5 and lose it, so
        // the last one is 1 less than the amount minus the rounded tax.
        QTest::newRow("twenty digits stay exact") << u"12345678901234567890"_s << Rounding::Down
            << u"617283945061728394"_s << u"12962962846296296284"_s << u"11728394956172839495"_s;
        QTest::newRow("largest reading down") << u"9e9999"_s << Rounding::Down << u"4.5E+9998"_s << u"9.45E+9999"_s << u"8.55E+9999"_s;
        QTest::newRow("largest reading, negative, up") << u"-9e9999"_s << Rounding::Up << u"-4.5E+9998"_s << u"-9.45E+9999"_s << u"-8.55E+9999"_s;
        // clang-format on
    }

    void taxAtTheEdgesOfTheAmounts()
    {
        QFETCH(QString, amount);
        QFETCH(Rounding, rounding);
        QFETCH(QString, tax);
        QFETCH(QString, withTax);
        QFETCH(QString, withoutTax);
        // The result of StrictNumber is dereferenced unchecked, so every amount in the table must
        // be a readable number.
        const TaxFigures figures = ConsumptionTax(*StrictNumber(amount), rounding);
        COMPARE_TEXT(figures.tax, tax);
        COMPARE_TEXT(figures.withTax, withTax);
        COMPARE_TEXT(figures.withoutTax, withoutTax);
    }

    // Box 0 is revenue 1, box 1 an expense and box 3 revenue 2: 1E+200 - 1E+200 = 0, then 0 + 1 =
    // 1. Empty boxes add nothing.
    void netProfitSubtractsTheExpensesBeforeAddingRevenues()
    {
        // Revenue 2 added to revenue 1 first would vanish beside 1E+200.
        const std::array<QString, 8> amounts = {u"1e200"_s, u"1e200"_s, u""_s, u"1"_s,
                                                u""_s,      u""_s,      u""_s, u""_s};
        COMPARE_TEXT(Shown(NetProfit(amounts)), QStringLiteral("1"));
    }

    // Text that is no number, such as abc, is passed over and not refused; of the two boxes out of
    // range the earlier is named. The second sum shows that a number with a grouping comma is held
    // to the range too.
    void sumsNameTheFirstBoxOutOfRange()
    {
        const std::array<QString, 5> counters = {u"1"_s, u"abc"_s, u"1e10000"_s, u"-2e10000"_s,
                                                 u"3"_s};
        COMPARE_TEXT(Shown(CounterTotal(counters)), QStringLiteral("box 2 out of range"));
        const std::array<QString, 8> amounts = {u""_s, u""_s, u""_s, u""_s,
                                                u""_s, u""_s, u""_s, u"1,000e99999"_s};
        COMPARE_TEXT(Shown(NetProfit(amounts)), QStringLiteral("box 7 out of range"));
    }

    // The range binds what is read from a box, not the total: 5 times 9E+9999 is 4.5E+10000,
    // though 1e10000 in a box is refused. In the net profit boxes 1, 2, 4, 6 and 7 are subtracted
    // from box 0, which makes 6 times -9E+9999.
    void sumsOfTheLargestReadingsStayInRange()
    {
        const std::array<QString, 5> counters = {u"9e9999"_s, u"9e9999"_s, u"9e9999"_s, u"9e9999"_s,
                                                 u"9e9999"_s};
        COMPARE_TEXT(Shown(CounterTotal(counters)), QStringLiteral("4.5E+10000"));
        const std::array<QString, 8> amounts = {u"-9e9999"_s, u"9e9999"_s, u"9e9999"_s,
                                                u""_s,        u"9e9999"_s, u""_s,
                                                u"9e9999"_s,  u"9e9999"_s};
        COMPARE_TEXT(Shown(NetProfit(amounts)), QStringLiteral("-5.4E+10000"));
    }
};

QTEST_APPLESS_MAIN(TestAmounts)
#include "tst_amounts.moc"
