#include "tests/support/text_compare.h"
#include "tests/support/ui_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

using namespace zeplo;
using namespace zeplo::test;

namespace {

const char *const kCounters[] = {"Text1", "Text2", "Text3", "Text4", "Text5"};

struct Counter {
    Counter()
    {
        ui.start();
        ui.open(Tool::TallyCounter);
    }
    QLineEdit *box(const char *name) const { return ui.find<QLineEdit>(name); }
    void setCounters(const QStringList &texts)
    {
        for (int i = 0; i < texts.size(); ++i)
            box(kCounters[i])->setText(texts[i]);
    }
    UiFixture ui;
};

} // namespace

class TestTallyCounter : public QObject {
    Q_OBJECT

private slots:
    void opensWithZerosAndFocusOnTheFirstButton()
    {
        Counter c;
        COMPARE_TEXT(c.ui.window()->windowTitle(), QStringLiteral("COUNTER"));
        for (const char *name : kCounters)
            COMPARE_TEXT(c.box(name)->text(), QStringLiteral("0"));
        COMPARE_TEXT(c.box("Text6")->text(), QString());
        QCOMPARE(c.ui.focus(), c.ui.find<QWidget>("Command1"));
    }

    void eachButtonCountsItsOwnBox()
    {
        // ④ is Command5 and ⑤ is Command6: Command4 is "戻る".
        Counter c;
        const char *const buttons[] = {"Command1", "Command2", "Command3", "Command5", "Command6"};
        for (int i = 0; i < 5; ++i) {
            for (int press = 0; press <= i; ++press) {
                c.ui.click(buttons[i]);
                QCOMPARE(c.ui.focus(), c.box(kCounters[i]));
            }
        }
        for (int i = 0; i < 5; ++i)
            COMPARE_TEXT(c.box(kCounters[i])->text(), QString::number(i + 1));
        QVERIFY(c.ui.recorder.messages.isEmpty());
        COMPARE_TEXT(c.box("Text6")->text(), QString());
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
        c.box("Text3")->setText(before);
        c.ui.click("Command3");
        QCOMPARE(c.ui.focus(), c.box("Text3"));
        if (!after.isEmpty()) {
            COMPARE_TEXT(c.box("Text3")->text(), after);
            QVERIFY(c.ui.recorder.messages.isEmpty());
            return;
        }
        COMPARE_TEXT(c.box("Text3")->text(), before);
        QCOMPARE(c.ui.recorder.messages.size(), 1);
        const RecordedMessage &warning = c.ui.recorder.messages.first();
        COMPARE_TEXT(warning.text, QStringLiteral("正しいデータを入力して下さい"));
        COMPARE_TEXT(warning.title, QStringLiteral("メッセージ"));
        QCOMPARE(warning.icon, MessageIcon::Warning);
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
        c.ui.click("Command7");
        COMPARE_TEXT(c.box("Text6")->text(), total);
        QVERIFY(c.ui.recorder.messages.isEmpty());
        QCOMPARE(c.ui.focus(), c.box("Text1"));
        for (int i = 0; i < 5; ++i)
            COMPARE_TEXT(c.box(kCounters[i])->text(), counters[i]);
    }

    void totalWithEmptyFirstCounterWarnsThenAddsAllTheSame()
    {
        Counter c;
        c.setCounters({"", "5", "0", "0", "0"});
        QString totalWhileShown = QStringLiteral("unread");
        c.ui.recorder.whileShown = [&] { totalWhileShown = c.box("Text6")->text(); };
        c.ui.click("Command7");
        QCOMPARE(c.ui.recorder.messages.size(), 1);
        const RecordedMessage &warning = c.ui.recorder.messages.first();
        COMPARE_TEXT(warning.text, QStringLiteral("何かデータを入力して下さい"));
        COMPARE_TEXT(warning.title, QStringLiteral("メッセージ"));
        QCOMPARE(warning.icon, MessageIcon::Warning);
        COMPARE_TEXT(totalWhileShown, QString());
        COMPARE_TEXT(c.box("Text6")->text(), QStringLiteral("5"));
        QCOMPARE(c.ui.focus(), c.box("Text1"));
    }

    void totalOutOfRangeWarnsAndKeepsTheTotal()
    {
        Counter c;
        c.setCounters({"3", "4", "0", "0", "0"});
        c.ui.click("Command7");
        c.setCounters({"", "4", "1e10000", "2e10000", "0"});
        c.ui.click("Command7");
        QCOMPARE(c.ui.recorder.messages.size(), 2);
        COMPARE_TEXT(c.ui.recorder.messages[0].text, QStringLiteral("何かデータを入力して下さい"));
        COMPARE_TEXT(c.ui.recorder.messages[1].text,
                     QStringLiteral("正しいデータを入力して下さい"));
        QCOMPARE(c.ui.recorder.messages[1].icon, MessageIcon::Warning);
        COMPARE_TEXT(c.box("Text6")->text(), QStringLiteral("7"));
        QCOMPARE(c.ui.focus(), c.box("Text3"));
    }

    void incrementLeavesTheTotal()
    {
        Counter c;
        c.setCounters({"3", "4", "0", "0", "0"});
        c.ui.click("Command7");
        c.ui.click("Command1");
        COMPARE_TEXT(c.box("Text1")->text(), QStringLiteral("4"));
        COMPARE_TEXT(c.box("Text6")->text(), QStringLiteral("7"));
    }

    void clearPutsZerosBackAndLeavesTheFocus()
    {
        Counter c;
        c.setCounters({"3", "abc", "", "-1", "2.5"});
        c.ui.click("Command7");
        c.ui.click("Command8");
        for (const char *name : kCounters)
            COMPARE_TEXT(c.box(name)->text(), QStringLiteral("0"));
        COMPARE_TEXT(c.box("Text6")->text(), QString());
        QCOMPARE(c.ui.focus(), c.ui.find<QWidget>("Command8"));
    }

    void copyPutsTheTotalOnTheClipboardAndSelectsIt()
    {
        Counter c;
        c.setCounters({"3", "4", "0", "0", "0"});
        c.ui.click("Command7");
        c.ui.click("Command9");
        COMPARE_TEXT(QApplication::clipboard()->text(), QStringLiteral("7"));
        QCOMPARE(c.ui.recorder.messages.size(), 1);
        const RecordedMessage &confirmation = c.ui.recorder.messages.first();
        COMPARE_TEXT(confirmation.text, QStringLiteral("合計をコピーしました"));
        COMPARE_TEXT(confirmation.title, QStringLiteral("メッセージ"));
        QCOMPARE(confirmation.icon, MessageIcon::None);
        COMPARE_TEXT(c.box("Text6")->selectedText(), QStringLiteral("7"));
        QCOMPARE(c.ui.focus(), c.ui.find<QWidget>("Command9"));
    }

    void backReturnsToTheLauncherAndTheCountsAreGone()
    {
        Counter c;
        c.ui.click("Command1");
        c.ui.click("Command4");
        COMPARE_TEXT(c.ui.window()->objectName(), QStringLiteral("Form3"));
        c.ui.open(Tool::TallyCounter);
        COMPARE_TEXT(c.box("Text1")->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestTallyCounter)
#include "tst_tally_counter.moc"
