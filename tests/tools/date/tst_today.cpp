/*
 * Checks the window that shows the current date and time in Japanese style, using the fixture's
 * settable clock so that the expected texts are fixed. Command1 fills Text1 with the date and
 * Command3 fills Text2 with the time. The focus moves from one button to the next, so the space
 * bar alone can walk through them. The date and time tests take their rows from the shared
 * TodayDateCases() and TodayTimeCases() tables, while the copy rows are written out here. Tests
 * that depend on the time set the clock before they start the fixture and open Form2.
 */
#include "tests/cases/today.h"
#include "tests/support/text_compare.h"
#include "tests/support/typing.h"
#include "tests/support/ui_fixture.h"
#include "tools/date/today.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace zeplo;
using namespace zeplo::test;

class TestToday : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithEmptyBoxesAndFocusOnToday()
    {
        UiFixture ui;
        ui.Start();
        ui.Open<Form2>();
        COMPARE_TEXT(ui.window()->windowTitle(), QStringLiteral("本日の時刻"));
        COMPARE_TEXT(ui.find(Form2::Text1)->text(), QString());
        COMPARE_TEXT(ui.find(Form2::Text2)->text(), QString());
        QCOMPARE(ui.focus(), ui.find(Form2::Command1));
    }

    void date_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("text");
        // The columns are declared as int and Qt Test wants the streamed type to match the column,
        // hence the conversions of month and day.
        for (const TodayDateCase &row : TodayDateCases())
            QTest::newRow(row.name) << row.year << int(row.month) << int(row.day) << row.text;
    }

    void date()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, text);
        UiFixture ui;
        // One second before midnight, so a date that was rounded up or shifted forward would show
        // the next day.
        ui.clock.Set(year, month, day, 23, 59, 59);
        ui.Start();
        ui.Open<Form2>();
        ui.Click(Form2::Command1);
        COMPARE_TEXT(ui.find(Form2::Text1)->text(), text);
        // Pressing the date button must leave the time box untouched; time() checks the reverse.
        COMPARE_TEXT(ui.find(Form2::Text2)->text(), QString());
        QCOMPARE(ui.focus(), ui.find(Form2::Command3));
        QVERIFY(ui.recorder.messages.isEmpty());
    }

    void time_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("text");
        for (const TodayTimeCase &row : TodayTimeCases())
            QTest::newRow(row.name) << row.hour << row.minute << row.second << row.text;
    }

    void time()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(QString, text);
        UiFixture ui;
        // The date is the same for each row, so just the time of day varies.
        ui.clock.Set(2008, 10, 28, hour, minute, second);
        ui.Start();
        ui.Open<Form2>();
        ui.Click(Form2::Command3);
        COMPARE_TEXT(ui.find(Form2::Text2)->text(), text);
        COMPARE_TEXT(ui.find(Form2::Text1)->text(), QString());
        QCOMPARE(ui.focus(), ui.find(Form2::Command2));
    }

    // The two readings lie one second apart, on either side of the change from Heisei 31 to Reiwa
    // 1 on 1 May 2019. That one second changes the era, year, month, day, weekday and half of the
    // day.
    void eachPressReadsTheClockAfresh()
    {
        UiFixture ui;
        ui.clock.Set(2019, 4, 30, 23, 59, 59);
        ui.Start();
        ui.Open<Form2>();
        ui.Click(Form2::Command1);
        ui.Click(Form2::Command3);
        // The clock moves on before the old texts are compared, which shows that the boxes do not
        // follow it until a button is pressed.
        ui.clock.Set(2019, 5, 1, 0, 0, 0);
        COMPARE_TEXT(ui.find(Form2::Text1)->text(), QStringLiteral("平成31年4月30日 (火曜日)"));
        COMPARE_TEXT(ui.find(Form2::Text2)->text(), QStringLiteral("PM 11時59分59秒 "));
        ui.Click(Form2::Command1);
        ui.Click(Form2::Command3);
        COMPARE_TEXT(ui.find(Form2::Text1)->text(), QStringLiteral("令和1年5月1日 (水曜日)"));
        // Midnight is written as 12 AM, not as 00, and the time text ends with a space that
        // belongs to it.
        COMPARE_TEXT(ui.find(Form2::Text2)->text(), QStringLiteral("AM 12時00分00秒 "));
    }

    void spaceOnTheFocusedButtonWalksDateTimeThenBack()
    {
        UiFixture ui;
        ui.clock.Set(2008, 10, 28, 14, 5, 9);
        ui.Start();
        ui.Open<Form2>();
        // Each key press goes to whatever holds the focus at that moment, so the sequence works
        // only if Command1 passes the focus to Command3 and that one passes it to Command2.
        QTest::keyClick(ui.focus(), Qt::Key_Space);
        COMPARE_TEXT(ui.find(Form2::Text1)->text(), QStringLiteral("平成20年10月28日 (火曜日)"));
        QTest::keyClick(ui.focus(), Qt::Key_Space);
        // 14:05:09 becomes 02 in the PM half, with hour, minute and second padded to two digits.
        COMPARE_TEXT(ui.find(Form2::Text2)->text(), QStringLiteral("PM 02時05分09秒 "));
        QTest::keyClick(ui.focus(), Qt::Key_Space);
        UiFixture::FlushDeletes();
        QCOMPARE(ui.window()->objectName(), QStringLiteral("Form3"));
    }

    void copy_data()
    {
        // Controls are named by text because the rows choose different buttons and boxes; copy()
        // builds the typed Control from the name.
        QTest::addColumn<QByteArray>("copyButton");
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QByteArray>("fillButton"); // empty: the box is typed into or left empty
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("confirmation");
        QTest::newRow("date from the clock")
            << QByteArray("Command4") << QByteArray("Text1") << QByteArray("Command1") << QString()
            << "平成20年10月28日 (火曜日)"
            << "日付をコピーしました";
        // The expected text keeps the final space, so a copy that trimmed the box would fail this
        // row.
        QTest::newRow("time with its trailing space")
            << QByteArray("Command5") << QByteArray("Text2") << QByteArray("Command3") << QString()
            << "PM 02時05分09秒 "
            << "時刻をコピーしました";
        // The box can be typed into, and the copy takes what it holds. The emoji lies outside the
        // basic plane and takes two UTF-16 units, so a copy that cut or converted the text badly
        // would show here.
        QTest::newRow("text the user typed")
            << QByteArray("Command4") << QByteArray("Text1") << QByteArray() << "あしたの予定 🎉"
            << "あしたの予定 🎉"
            << "日付をコピーしました";
        QTest::newRow("empty box") << QByteArray("Command5") << QByteArray("Text2") << QByteArray()
                                   << QString() << QString() << "時刻をコピーしました";
    }

    void copy()
    {
        QFETCH(QByteArray, copyButton);
        QFETCH(QByteArray, box);
        QFETCH(QByteArray, fillButton);
        QFETCH(QString, typed);
        QFETCH(QString, copied);
        QFETCH(QString, confirmation);
        UiFixture ui;
        ui.clock.Set(2008, 10, 28, 14, 5, 9);
        ui.Start();
        ui.Open<Form2>();
        ui.clipboard.text = QStringLiteral("before");
        // constData() points into the fetched byte array, which lives until the slot returns, so
        // the name stays valid for as long as the Control is used.
        if (!fillButton.isEmpty())
            ui.Click(Control<QPushButton>{fillButton.constData()});
        // Called for each row, but the text is empty in rows that a clock button has filled, and
        // the box must then keep the clock's text.
        TypeText(ui.find(Control<QLineEdit>{box.constData()}), typed);
        ui.Click(Control<QPushButton>{copyButton.constData()});
        COMPARE_TEXT(ui.clipboard.text, copied);
        EXPECT_ONLY_MESSAGE(ui.recorder, confirmation, QStringLiteral("メッセージ"),
                            MessageIcon::None);
        auto *copiedBox = ui.find(Control<QLineEdit>{box.constData()});
        COMPARE_TEXT(copiedBox->selectedText(), copied);
        // Ties the selection to the content: a box with text ends up fully selected, and an empty
        // one has no selection.
        QCOMPARE(copiedBox->hasSelectedText(), !copied.isEmpty());
        QCOMPARE(ui.focus(), ui.find(Control<QPushButton>{copyButton.constData()}));
    }

    void boxesAreEmptyAgainAfterReturning()
    {
        UiFixture ui;
        ui.Start();
        ui.Open<Form2>();
        ui.Click(Form2::Command1);
        ui.Click(Form2::Command3);
        // Both boxes are filled before leaving through Command2, so text that survived until the
        // next opening would be caught.
        ui.Click(Form2::Command2);
        ui.Open<Form2>();
        COMPARE_TEXT(ui.find(Form2::Text1)->text(), QString());
        COMPARE_TEXT(ui.find(Form2::Text2)->text(), QString());
    }
};

QTEST_MAIN(TestToday)
#include "tst_today.moc"
