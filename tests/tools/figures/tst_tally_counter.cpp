/*
 * Drives the counter window: five boxes with a button each that adds one, a total of all five, and
 * buttons to clear, copy and go back. The two tables pin down two ways of reading a box. Adding
 * one demands that the whole text is a number and that the rounded result fits 16 signed bits, and
 * refuses anything else with a warning; the total makes do with a leading number, or 0, and
 * reaches much further. Each test starts from a fresh Counter.
 */
#include "tests/support/text_compare.h"
#include "tests/support/ui_fixture.h"
#include "tools/figures/tally_counter.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace zeplo;
using namespace zeplo::test;

namespace {

// In box order, to match the lists of texts. Text6 is left out because it shows the total.
const Control<QLineEdit> kCounters[] = {Form4::Text1, Form4::Text2, Form4::Text3, Form4::Text4,
                                        Form4::Text5};

struct Counter : ToolFixture<Form4> {
    void SetCounters(const QStringList &texts)
    {
        // Takes at most five texts, one for each entry of kCounters; boxes beyond a shorter list
        // keep what they hold.
        for (int i = 0; i < texts.size(); ++i)
            box(kCounters[i])->setText(texts[i]);
    }
};

} // namespace

class TestTallyCounter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithZerosAndFocusOnTheFirstButton()
    {
        Counter c;
        COMPARE_TEXT(c.ui.window()->windowTitle(), QStringLiteral("COUNTER"));
        for (const Control<QLineEdit> name : kCounters)
            COMPARE_TEXT(c.box(name)->text(), QStringLiteral("0"));
        // The total starts empty, not at 0, so a window that has not added anything yet can be
        // told from a sum of 0.
        COMPARE_TEXT(c.box(Form4::Text6)->text(), QString());
        QCOMPARE(c.ui.focus(), c.ui.find(Form4::Command1));
    }

    void eachButtonCountsItsOwnBox()
    {
        // ④ is Command5 and ⑤ is Command6: Command4 is "戻る".
        Counter c;
        const Control<QPushButton> buttons[] = {Form4::Command1, Form4::Command2, Form4::Command3,
                                                Form4::Command5, Form4::Command6};
        for (int i = 0; i < 5; ++i) {
            // Button i is pressed i + 1 times, so the boxes end at 1, 2, 3, 4 and 5. Equal counts
            // could hide two buttons that had changed places.
            for (int press = 0; press <= i; ++press) {
                c.ui.Click(buttons[i]);
                // The focus is checked after every press, as it has to leave the button for the
                // box each time.
                QCOMPARE(c.ui.focus(), c.box(kCounters[i]));
            }
        }
        for (int i = 0; i < 5; ++i)
            COMPARE_TEXT(c.box(kCounters[i])->text(), QString::number(i + 1));
        QVERIFY(c.ui.recorder.messages.isEmpty());
        COMPARE_TEXT(c.box(Form4::Text6)->text(), QString());
    }

    void increment_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after"); // empty: refused, the box keeps its text
        // clang-format off
        QTest::newRow("2.5 becomes 4, 3.5 to even") << u"2.5"_s << u"4"_s;
        // One is added before rounding: 1.5 rounded first would be 2 and end at 3.
        QTest::newRow("1.5 becomes 2, 2.5 to even") << u"1.5"_s << u"2"_s;
        QTest::newRow("-3 becomes -2") << u"-3"_s << u"-2"_s;
        QTest::newRow("32766 reaches the top 32767") << u"32766"_s << u"32767"_s;
        // The range is checked on the result, not on the text, so a start below -32768 is taken
        // when adding one brings it in.
        QTest::newRow("-32769 comes in at -32768") << u"-32769"_s << u"-32768"_s;
        // -32769.5 + 1 is -32768.5, halfway between -32769 and -32768. Only the even neighbour is
        // in range, so rounding away from zero would refuse this row.
        QTest::newRow("-32769.5 rounds to even -32768") << u"-32769.5"_s << u"-32768"_s;
        QTest::newRow("blanks around") << u" 7\u3000"_s << u"8"_s;
        QTest::newRow("full-width digits") << u"１０"_s << u"11"_s;
        QTest::newRow("thousands separator 1,000") << u"1,000"_s << u"1001"_s;
        QTest::newRow("32767 refused") << u"32767"_s << u""_s;
        QTest::newRow("32766.5 refused, 32767.5 rounds to 32768") << u"32766.5"_s << u""_s;
        QTest::newRow("empty refused") << u""_s << u""_s;
        QTest::newRow("word refused") << u"abc"_s << u""_s;
        // The total is more lenient: it takes the leading number of such a text, as its row with
        // 12個 shows.
        QTest::newRow("number then word refused") << u"12abc"_s << u""_s;
        QTest::newRow("emoji refused") << u"\U0001F600"_s << u""_s;
        // Far more digits than a built-in number type can hold; the text must end in the same
        // refusal as a word does.
        QTest::newRow("30000 digits refused") << QString(30000, u'9') << u""_s;
        // clang-format on
    }

    void increment()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        Counter c;
        c.box(Form4::Text3)->setText(before);
        c.ui.Click(Form4::Command3);
        // Checked before the branch, because the focus goes to the box whether its text was taken
        // or refused.
        QCOMPARE(c.ui.focus(), c.box(Form4::Text3));
        // An empty text marks a refusal, so a row cannot use it to expect a box that was emptied.
        if (!after.isEmpty()) {
            COMPARE_TEXT(c.box(Form4::Text3)->text(), after);
            QVERIFY(c.ui.recorder.messages.isEmpty());
            return;
        }
        COMPARE_TEXT(c.box(Form4::Text3)->text(), before);
        EXPECT_ONLY_MESSAGE(c.ui.recorder, QStringLiteral("正しいデータを入力して下さい"),
                            QStringLiteral("メッセージ"), MessageIcon::Warning);
    }

    void total_data()
    {
        // Each row needs exactly five texts, since total() reads counters[0] to counters[4] and
        // kCounters has no sixth box.
        QTest::addColumn<QStringList>("counters");
        QTest::addColumn<QString>("total");
        // clang-format off
        QTest::newRow("3 and 4 make 7") << QStringList{u"3"_s, u"4"_s, u"0"_s, u"0"_s, u"0"_s} << u"7"_s;
        // Each counter has a place of its own, so one left out or counted twice shows.
        QTest::newRow("all five counted") << QStringList{u"1"_s, u"20"_s, u"300"_s, u"4000"_s, u"50000"_s} << u"54321"_s;
        QTest::newRow("a word counts 0") << QStringList{u"1"_s, u"abc"_s, u"2"_s, u"0"_s, u"0"_s} << u"3"_s;
        // A reading that stopped at the comma would give 1 + 1 = 2.
        QTest::newRow("1,000 reads 1000") << QStringList{u"1,000"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s} << u"1001"_s;
        QTest::newRow("leading number of 12個") << QStringList{u"12個"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s} << u"12"_s;
        // In binary floating point this sum leaves about -2.8e-17 instead of 0, so the row tells
        // decimal arithmetic from doubles.
        QTest::newRow("decimals exact: 0.3 - 0.1 - 0.2 is 0")
            << QStringList{u"0.3"_s, u"-0.1"_s, u"-0.2"_s, u"0"_s, u"0"_s} << u"0"_s;
        // The limit of 32767 that stops an increment does not hold for the sum.
        QTest::newRow("beyond 16 bits") << QStringList{u"32767"_s, u"32767"_s, u"1"_s, u"0"_s, u"0"_s} << u"65535"_s;
        QTest::newRow("full-width and blanks") << QStringList{u" ５"_s, u"\u3000６"_s, u"0"_s, u"0"_s, u"0"_s} << u"11"_s;
        // clang-format on
    }

    void total()
    {
        QFETCH(QStringList, counters);
        QFETCH(QString, total);
        Counter c;
        c.SetCounters(counters);
        c.ui.Click(Form4::Command7);
        COMPARE_TEXT(c.box(Form4::Text6)->text(), total);
        QVERIFY(c.ui.recorder.messages.isEmpty());
        QCOMPARE(c.ui.focus(), c.box(Form4::Text1));
        // Adding up only reads the counters: a word or a text such as 1,000 stays as it was typed.
        for (int i = 0; i < 5; ++i)
            COMPARE_TEXT(c.box(kCounters[i])->text(), counters[i]);
    }

    void totalWithEmptyFirstCounterWarnsThenAddsAllTheSame()
    {
        Counter c;
        // The warning does not stop the addition. The empty box counts 0, so 0 + 5 + 0 + 0 + 0
        // gives 5.
        c.SetCounters({u""_s, u"5"_s, u"0"_s, u"0"_s, u"0"_s});
        // Stays as it is if no message comes, which fails the check for an empty total below.
        QString totalWhileShown = QStringLiteral("unread");
        c.ui.recorder.whileShown = [&] { totalWhileShown = c.box(Form4::Text6)->text(); };
        c.ui.Click(Form4::Command7);
        EXPECT_ONLY_MESSAGE(c.ui.recorder, QStringLiteral("何かデータを入力して下さい"),
                            QStringLiteral("メッセージ"), MessageIcon::Warning);
        COMPARE_TEXT(totalWhileShown, QString());
        COMPARE_TEXT(c.box(Form4::Text6)->text(), QStringLiteral("5"));
        QCOMPARE(c.ui.focus(), c.box(Form4::Text1));
    }

    void totalOutOfRangeWarnsAndKeepsTheTotal()
    {
        Counter c;
        c.SetCounters({u"3"_s, u"4"_s, u"0"_s, u"0"_s, u"0"_s});
        c.ui.Click(Form4::Command7);
        // The empty first box brings one warning and the numbers beyond the range another. Text3
        // and Text4 both hold such a number, and the focus goes to Text3, the earlier. The total
        // keeps the 7 of the first addition, 3 + 4.
        c.SetCounters({u""_s, u"4"_s, u"1e10000"_s, u"2e10000"_s, u"0"_s});
        c.ui.Click(Form4::Command7);
        QCOMPARE(c.ui.recorder.messages.size(), 2);
        COMPARE_TEXT(c.ui.recorder.messages[0].text, QStringLiteral("何かデータを入力して下さい"));
        COMPARE_TEXT(c.ui.recorder.messages[1].text,
                     QStringLiteral("正しいデータを入力して下さい"));
        QCOMPARE(c.ui.recorder.messages[1].icon, MessageIcon::Warning);
        COMPARE_TEXT(c.box(Form4::Text6)->text(), QStringLiteral("7"));
        QCOMPARE(c.ui.focus(), c.box(Form4::Text3));
    }

    void incrementLeavesTheTotal()
    {
        Counter c;
        c.SetCounters({u"3"_s, u"4"_s, u"0"_s, u"0"_s, u"0"_s});
        c.ui.Click(Form4::Command7);
        // The counters now add up to 8, but the total still shows the last sum asked for.
        c.ui.Click(Form4::Command1);
        COMPARE_TEXT(c.box(Form4::Text1)->text(), QStringLiteral("4"));
        COMPARE_TEXT(c.box(Form4::Text6)->text(), QStringLiteral("7"));
    }

    void clearPutsZerosBackAndLeavesTheFocus()
    {
        Counter c;
        // A word, an empty text, a negative number and a fraction must all become 0, so clearing
        // cannot depend on the boxes holding valid counts.
        c.SetCounters({u"3"_s, u"abc"_s, u""_s, u"-1"_s, u"2.5"_s});
        // Fills Text6 first, so that finding it empty afterwards is the work of Command8.
        c.ui.Click(Form4::Command7);
        c.ui.Click(Form4::Command8);
        for (const Control<QLineEdit> name : kCounters)
            COMPARE_TEXT(c.box(name)->text(), QStringLiteral("0"));
        COMPARE_TEXT(c.box(Form4::Text6)->text(), QString());
        QCOMPARE(c.ui.focus(), c.ui.find(Form4::Command8));
    }

    void copyPutsTheTotalOnTheClipboardAndSelectsIt()
    {
        Counter c;
        c.SetCounters({u"3"_s, u"4"_s, u"0"_s, u"0"_s, u"0"_s});
        c.ui.Click(Form4::Command7);
        c.ui.Click(Form4::Command9);
        COMPARE_TEXT(c.ui.clipboard.text, QStringLiteral("7"));
        EXPECT_ONLY_MESSAGE(c.ui.recorder, QStringLiteral("合計をコピーしました"),
                            QStringLiteral("メッセージ"), MessageIcon::None);
        COMPARE_TEXT(c.box(Form4::Text6)->selectedText(), QStringLiteral("7"));
        QCOMPARE(c.ui.focus(), c.ui.find(Form4::Command9));
    }

    void backReturnsToTheLauncherAndTheCountsAreGone()
    {
        Counter c;
        // Brings the count to 1, so that the 0 found after reopening shows a new start and not a
        // box that was never changed.
        c.ui.Click(Form4::Command1);
        c.ui.Click(Form4::Command4);
        COMPARE_TEXT(c.ui.window()->objectName(), QStringLiteral("Form3"));
        // The box is looked up again after this, in the window that is open now, instead of being
        // held from before the return.
        c.ui.Open<Form4>();
        COMPARE_TEXT(c.box(Form4::Text1)->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestTallyCounter)
#include "tst_tally_counter.moc"
