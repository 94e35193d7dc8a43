#include "tests/support/text_compare.h"
#include "tests/support/ui_fixture.h"
#include "tools/figures/tally_counter.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace zeplo;
using namespace zeplo::test;

namespace {

const Control<QLineEdit> kCounters[] = {Form4::Text1, Form4::Text2, Form4::Text3, Form4::Text4,
                                        Form4::Text5};

struct Counter : ToolFixture<Form4> {
    void setCounters(const QStringList &texts)
    {
        for (int i = 0; i < texts.size(); ++i)
            box(kCounters[i])->setText(texts[i]);
    }
};

} // namespace

class TestTallyCounter : public QObject {
    Q_OBJECT

private slots:
    void opensWithZerosAndFocusOnTheFirstButton()
    {
        Counter c;
        COMPARE_TEXT(c.ui.window()->windowTitle(), QStringLiteral("COUNTER"));
        for (const Control<QLineEdit> name : kCounters)
            COMPARE_TEXT(c.box(name)->text(), QStringLiteral("0"));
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
            for (int press = 0; press <= i; ++press) {
                c.ui.click(buttons[i]);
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
        QTest::newRow("2.5 becomes 4, 3.5 to even") << "2.5" << "4";
        QTest::newRow("1.5 becomes 2, 2.5 to even") << "1.5" << "2";
        QTest::newRow("-3 becomes -2") << "-3" << "-2";
        QTest::newRow("32766 reaches the top 32767") << "32766" << "32767";
        QTest::newRow("-32769 comes in at -32768") << "-32769" << "-32768";
        QTest::newRow("-32769.5 rounds to even -32768") << "-32769.5" << "-32768";
        QTest::newRow("blanks around") << " 7\u3000" << "8";
        QTest::newRow("full-width digits") << "１０" << "11";
        QTest::newRow("thousands separator 1,000") << "1,000" << "1001";
        QTest::newRow("32767 refused") << "32767" << "";
        QTest::newRow("32766.5 refused, 32767.5 rounds to 32768") << "32766.5" << "";
        QTest::newRow("empty refused") << "" << "";
        QTest::newRow("word refused") << "abc" << "";
        QTest::newRow("number then word refused") << "12abc" << "";
        QTest::newRow("emoji refused") << "\U0001F600" << "";
        QTest::newRow("30000 digits refused") << QString(30000, u'9') << "";
        // clang-format on
    }

    void increment()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        Counter c;
        c.box(Form4::Text3)->setText(before);
        c.ui.click(Form4::Command3);
        QCOMPARE(c.ui.focus(), c.box(Form4::Text3));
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
        QTest::addColumn<QStringList>("counters");
        QTest::addColumn<QString>("total");
        // clang-format off
        QTest::newRow("3 and 4 make 7") << QStringList{"3", "4", "0", "0", "0"} << "7";
        // Each counter has a place of its own, so one left out or counted twice shows.
        QTest::newRow("all five counted") << QStringList{"1", "20", "300", "4000", "50000"} << "54321";
        QTest::newRow("a word counts 0") << QStringList{"1", "abc", "2", "0", "0"} << "3";
        QTest::newRow("1,000 reads 1000") << QStringList{"1,000", "1", "0", "0", "0"} << "1001";
        QTest::newRow("leading number of 12個") << QStringList{"12個", "0", "0", "0", "0"} << "12";
        QTest::newRow("decimals exact: 0.3 - 0.1 - 0.2 is 0")
            << QStringList{"0.3", "-0.1", "-0.2", "0", "0"} << "0";
        QTest::newRow("beyond 16 bits") << QStringList{"32767", "32767", "1", "0", "0"} << "65535";
        QTest::newRow("full-width and blanks") << QStringList{" ５", "\u3000６", "0", "0", "0"} << "11";
        // clang-format on
    }

    void total()
    {
        QFETCH(QStringList, counters);
        QFETCH(QString, total);
        Counter c;
        c.setCounters(counters);
        c.ui.click(Form4::Command7);
        COMPARE_TEXT(c.box(Form4::Text6)->text(), total);
        QVERIFY(c.ui.recorder.messages.isEmpty());
        QCOMPARE(c.ui.focus(), c.box(Form4::Text1));
        for (int i = 0; i < 5; ++i)
            COMPARE_TEXT(c.box(kCounters[i])->text(), counters[i]);
    }

    void totalWithEmptyFirstCounterWarnsThenAddsAllTheSame()
    {
        Counter c;
        c.setCounters({"", "5", "0", "0", "0"});
        QString totalWhileShown = QStringLiteral("unread");
        c.ui.recorder.whileShown = [&] { totalWhileShown = c.box(Form4::Text6)->text(); };
        c.ui.click(Form4::Command7);
        EXPECT_ONLY_MESSAGE(c.ui.recorder, QStringLiteral("何かデータを入力して下さい"),
                            QStringLiteral("メッセージ"), MessageIcon::Warning);
        COMPARE_TEXT(totalWhileShown, QString());
        COMPARE_TEXT(c.box(Form4::Text6)->text(), QStringLiteral("5"));
        QCOMPARE(c.ui.focus(), c.box(Form4::Text1));
    }

    void totalOutOfRangeWarnsAndKeepsTheTotal()
    {
        Counter c;
        c.setCounters({"3", "4", "0", "0", "0"});
        c.ui.click(Form4::Command7);
        c.setCounters({"", "4", "1e10000", "2e10000", "0"});
        c.ui.click(Form4::Command7);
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
        c.setCounters({"3", "4", "0", "0", "0"});
        c.ui.click(Form4::Command7);
        c.ui.click(Form4::Command1);
        COMPARE_TEXT(c.box(Form4::Text1)->text(), QStringLiteral("4"));
        COMPARE_TEXT(c.box(Form4::Text6)->text(), QStringLiteral("7"));
    }

    void clearPutsZerosBackAndLeavesTheFocus()
    {
        Counter c;
        c.setCounters({"3", "abc", "", "-1", "2.5"});
        c.ui.click(Form4::Command7);
        c.ui.click(Form4::Command8);
        for (const Control<QLineEdit> name : kCounters)
            COMPARE_TEXT(c.box(name)->text(), QStringLiteral("0"));
        COMPARE_TEXT(c.box(Form4::Text6)->text(), QString());
        QCOMPARE(c.ui.focus(), c.ui.find(Form4::Command8));
    }

    void copyPutsTheTotalOnTheClipboardAndSelectsIt()
    {
        Counter c;
        c.setCounters({"3", "4", "0", "0", "0"});
        c.ui.click(Form4::Command7);
        c.ui.click(Form4::Command9);
        COMPARE_TEXT(c.ui.clipboard.text, QStringLiteral("7"));
        EXPECT_ONLY_MESSAGE(c.ui.recorder, QStringLiteral("合計をコピーしました"),
                            QStringLiteral("メッセージ"), MessageIcon::None);
        COMPARE_TEXT(c.box(Form4::Text6)->selectedText(), QStringLiteral("7"));
        QCOMPARE(c.ui.focus(), c.ui.find(Form4::Command9));
    }

    void backReturnsToTheLauncherAndTheCountsAreGone()
    {
        Counter c;
        c.ui.click(Form4::Command1);
        c.ui.click(Form4::Command4);
        COMPARE_TEXT(c.ui.window()->objectName(), QStringLiteral("Form3"));
        c.ui.open<Form4>();
        COMPARE_TEXT(c.box(Form4::Text1)->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestTallyCounter)
#include "tst_tally_counter.moc"
