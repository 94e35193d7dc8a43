/*
 * Drives the day count window through its real widgets and checks its texts, focus and messages.
 * Tests build a new UiFixture, start it and then open Form1, so nothing carries over from one test
 * or data row to the next. Qt Test runs pressResult_data() first, which turns the shared
 * DayCountCases() table into expected message texts, and then calls pressResult() once per row.
 * Messages are read back from the fixture's recorder.
 */
#include "tests/cases/day_count.h"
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
        ui.Start();
        ui.Open<Form1>();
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
        // A case without days is a refusal. With days "1" the expected text becomes
        // "この間の日数は、1日です".
        for (const DayCountCase &row : DayCountCases())
            QTest::newRow(row.name)
                << row.first << row.second
                << (row.days.isEmpty()
                        ? row.refusal
                        : QStringLiteral("この間の日数は、") + row.days + QStringLiteral("日です"));
    }

    void pressResult()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        UiFixture ui;
        ui.Start();
        ui.Open<Form1>();
        ui.find(Form1::Text1)->setText(first);
        ui.find(Form1::Text2)->setText(second);
        ui.Click(Form1::Command1);
        // A failed QCOMPARE returns from the slot, so first() below is not reached with an empty
        // list.
        QCOMPARE(ui.recorder.messages.size(), 1);
        const RecordedMessage &shown = ui.recorder.messages.first();
        COMPARE_TEXT(shown.text, message);
        // The kind of message is told from its opening words, as the table has no column for it. A
        // refusal that does not begin with 日付 would be held to the title and icon of a result.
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
        ui.Start();
        ui.Open<Form1>();
        ui.find(Form1::Text1)->setText(QStringLiteral("2008/10/28"));
        ui.find(Form1::Text2)->setText(QStringLiteral("2008/10/29"));
        ui.Click(Form1::Command3);
        COMPARE_TEXT(ui.find(Form1::Text1)->text(), QString());
        COMPARE_TEXT(ui.find(Form1::Text2)->text(), QString());
        QCOMPARE(ui.focus(), ui.find(Form1::Text1));
        // Both boxes are empty by now. Finding exactly one message afterwards also shows that
        // Command3 displayed none of its own.
        ui.Click(Form1::Command1);
        QCOMPARE(ui.recorder.messages.size(), 1);
        COMPARE_TEXT(ui.recorder.messages.first().text,
                     QStringLiteral("日付を正しく入力して下さい"));
    }

    void typedTextIsGoneAfterReturning()
    {
        UiFixture ui;
        ui.Start();
        ui.Open<Form1>();
        QTest::keyClicks(ui.find(Form1::Text1), QStringLiteral("2008/10/28"));
        ui.Click(Form1::Command2);
        // The form is opened a second time in the same fixture, so a date kept anywhere between
        // two openings would show up here.
        ui.Open<Form1>();
        COMPARE_TEXT(ui.find(Form1::Text1)->text(), QString());
    }
};

QTEST_MAIN(TestDayCount)
#include "tst_day_count.moc"
