/*
 * Opens the day-count window from the launcher, fills Text1 and Text2, presses Command1 and checks
 * the one message that answers. The count is the second date minus the first in whole calendar
 * days, with its sign. If either box holds something that cannot be read as a date, a single
 * warning takes the place of the count. Each test and each data row starts its own program, so
 * messages from one do not reach the next.
 */
#include "tests/support/text_compare.h"
#include "tests/support/ui_fixture.h"
#include "tools/date/day_count.h"

#include <QLineEdit>
#include <QTest>

using namespace zeplo;
using namespace zeplo::test;

class TestDayCount : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithEmptyBoxesAndFocusInTheFirst()
    {
        UiFixture ui;
        ui.start();
        ui.open<Form1>();
        COMPARE_TEXT(ui.window()->windowTitle(), QStringLiteral("日数計算"));
        COMPARE_TEXT(ui.find(Form1::Text1)->text(), QString());
        COMPARE_TEXT(ui.find(Form1::Text2)->text(), QString());
        QCOMPARE(ui.focus(), ui.find(Form1::Text1));
    }

    // Every press shows one message and leaves both boxes and the focus as they were.
    void pressResult_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");

        // The count comes as text, sign included. The explicit return type makes the joined pieces
        // a QString even when QT_USE_STRINGBUILDER turns + into a builder object.
        const auto days = [](const char *count) -> QString {
            return QStringLiteral("この間の日数は、") + QLatin1String(count) +
                   QStringLiteral("日です");
        };
        QTest::newRow("same day") << "2008/10/28"
                                  << "2008/10/28" << days("0");
        // 25 - 28 = -3: a second date before the first is counted backwards, not refused.
        QTest::newRow("three days earlier") << "2008/10/28"
                                            << "2008/10/25" << days("-3");
        // 2008 has a 29 February in between, so this is 2 where 2007 below gives 1.
        QTest::newRow("leap year Feb 28 to Mar 1") << "2008/2/28"
                                                   << "2008/3/1" << days("2");
        QTest::newRow("common year Feb 28 to Mar 1") << "2007/2/28"
                                                     << "2007/3/1" << days("1");
        // Two minutes apart by the clock, yet the dates differ by one, so one day is counted.
        QTest::newRow("time of day dropped") << "2008/10/28 23:59"
                                             << "2008/10/29 0:01" << days("1");
        QTest::newRow("across the era change") << "平成31年4月30日"
                                               << "R1.5.1" << days("1");
        QTest::newRow("full-width digits") << "２００８／１０／２８"
                                           << "2008-11-28" << days("31");
        QTest::newRow("input method separators") << "２００８・１０・２８"
                                                 << "２００８ー１１ー２８" << days("31");
        // Both eras name 30 July 1912: 明治45年 is 1867 + 45, and 大正元年, the era's first year, is 1911
        // + 1.
        QTest::newRow("明治's last day is 大正's first") << "明治45年7月30日"
                                                         << "大正元年7月30日" << days("0");
        QTest::newRow("the today window's copy") << "令和8年12月20日 (日曜日)"
                                                 << "2026/12/21(月)" << days("1");
        // The span covers 9000 years of 365 days plus 2182 leap days, 3287182 in all, less one
        // because a difference leaves out one end.
        QTest::newRow("a long span") << "1000/1/1"
                                     << "9999/12/31" << days("3287181");

        const QString refused = QStringLiteral("日付を正しく入力して下さい");
        QTest::newRow("both empty") << ""
                                    << "" << refused;
        QTest::newRow("first a word") << "きのう"
                                      << "2008/10/28" << refused;
        QTest::newRow("second a thirteenth month") << "2008/10/28"
                                                   << "2008/13/1" << refused;
        QTest::newRow("both wrong, one warning") << "abc"
                                                 << "2023/2/29" << refused;
        QTest::newRow("two-digit year") << "26/12/20"
                                        << "2026/12/20" << refused;
        QTest::newRow("another day's weekday") << "2008/10/28(水)"
                                               << "2008/10/29" << refused;
        QTest::newRow("time alone") << "2008/10/28"
                                    << "12:00" << refused;
    }

    void pressResult()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        UiFixture ui;
        ui.start();
        ui.open<Form1>();
        ui.find(Form1::Text1)->setText(first);
        ui.find(Form1::Text2)->setText(second);
        ui.click(Form1::Command1);
        // Compared before first is called, since first needs a list that is not empty; on a
        // mismatch QCOMPARE leaves the test here.
        QCOMPARE(ui.recorder.messages.size(), 1);
        const RecordedMessage &shown = ui.recorder.messages.first();
        COMPARE_TEXT(shown.text, message);
        // A warning is told from a count by its first characters, so a new refusal text in the
        // table has to begin with 日付 too.
        const bool warning = message.startsWith(QStringLiteral("日付"));
        COMPARE_TEXT(shown.title, warning ? QStringLiteral("メッセージ") : QStringLiteral("結果"));
        QCOMPARE(shown.icon, warning ? MessageIcon::Warning : MessageIcon::None);
        COMPARE_TEXT(ui.find(Form1::Text1)->text(), first);
        COMPARE_TEXT(ui.find(Form1::Text2)->text(), second);
        QCOMPARE(ui.focus(), ui.find(Form1::Command1));
    }

    void clearEmptiesBothThenCountWarnsOnce()
    {
        UiFixture ui;
        ui.start();
        ui.open<Form1>();
        ui.find(Form1::Text1)->setText(QStringLiteral("2008/10/28"));
        ui.find(Form1::Text2)->setText(QStringLiteral("2008/10/29"));
        ui.click(Form1::Command3);
        COMPARE_TEXT(ui.find(Form1::Text1)->text(), QString());
        COMPARE_TEXT(ui.find(Form1::Text2)->text(), QString());
        QCOMPARE(ui.focus(), ui.find(Form1::Text1));
        ui.click(Form1::Command1);
        // One message in total also shows that the clear itself raised none.
        QCOMPARE(ui.recorder.messages.size(), 1);
        COMPARE_TEXT(ui.recorder.messages.first().text,
                     QStringLiteral("日付を正しく入力して下さい"));
    }

    void typedTextIsGoneAfterReturning()
    {
        UiFixture ui;
        ui.start();
        ui.open<Form1>();
        QTest::keyClicks(ui.find(Form1::Text1), QStringLiteral("2008/10/28"));
        ui.click(Form1::Command2);
        ui.open<Form1>();
        COMPARE_TEXT(ui.find(Form1::Text1)->text(), QString());
    }
};

QTEST_MAIN(TestDayCount)
#include "tst_day_count.moc"
