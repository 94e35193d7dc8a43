/*
 * Checks the window that turns a Western year into a Japanese era year, along with its copy and
 * clear buttons. The shared EraCases() table feeds two tests: rows without a refusal go to
 * conversion() and rows with one go to warning(), which expects that row's own message. The year
 * goes into Text1, Command2 converts it and the result is read from Text3. Tests start from a new
 * fixture that is started before Form8 is opened.
 */
#include "tests/cases/era_conversion.h"
#include "tests/support/text_compare.h"
#include "tests/support/ui_fixture.h"
#include "tools/date/era_conversion.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace zeplo;
using namespace zeplo::test;

class TestEraConversion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithTwoSpacesAndFocusOnTheYear()
    {
        UiFixture ui;
        ui.Start();
        ui.Open<Form8>();
        COMPARE_TEXT(ui.window()->windowTitle(), QStringLiteral("和暦変換"));
        COMPARE_TEXT(ui.find(Form8::Text1)->text(), QString());
        // A new window holds two ASCII spaces here, not an empty string. The first row of
        // copy_data() depends on the same two characters.
        COMPARE_TEXT(ui.find(Form8::Text3)->text(), QStringLiteral("  "));
        QCOMPARE(ui.focus(), ui.find(Form8::Text1));
    }

    // Sends real key presses where conversion() uses setText(), so anything that filters typed
    // input is exercised too. Heisei 1 is 1989, which makes 2008 the 20th year.
    void typedYearIsConverted()
    {
        UiFixture ui;
        ui.Start();
        ui.Open<Form8>();
        QTest::keyClicks(ui.find(Form8::Text1), QStringLiteral("2008"));
        ui.Click(Form8::Command2);
        QVERIFY(ui.recorder.messages.isEmpty());
        COMPARE_TEXT(ui.find(Form8::Text3)->text(), QStringLiteral("平成20年"));
        QCOMPARE(ui.focus(), ui.find(Form8::Command2));
    }

    void conversion_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("eraYear");
        for (const EraCase &row : EraCases())
            if (row.refusal.isEmpty())
                QTest::newRow(row.name) << row.year << row.eraYear;
    }

    void conversion()
    {
        QFETCH(QString, year);
        QFETCH(QString, eraYear);
        UiFixture ui;
        ui.Start();
        ui.Open<Form8>();
        ui.find(Form8::Text1)->setText(year);
        ui.Click(Form8::Command2);
        // An accepted year must give no message at all, so a warning shown next to a correct
        // result still fails the row.
        QVERIFY(ui.recorder.messages.isEmpty());
        COMPARE_TEXT(ui.find(Form8::Text3)->text(), eraYear);
        COMPARE_TEXT(ui.find(Form8::Text1)->text(), year);
    }

    void warning_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("warning");
        for (const EraCase &row : EraCases())
            if (!row.refusal.isEmpty())
                QTest::newRow(row.name) << row.year << row.refusal;
    }

    // A refused year leaves the previous result in place.
    void warning()
    {
        QFETCH(QString, year);
        QFETCH(QString, warning);
        UiFixture ui;
        ui.Start();
        ui.Open<Form8>();
        auto *text1 = ui.find(Form8::Text1);
        // Converts a good year first, so that there is a result in Text3 for the refused year to
        // leave alone.
        text1->setText(QStringLiteral("2008"));
        ui.Click(Form8::Command2);
        text1->setText(year);
        ui.Click(Form8::Command2);
        // Two presses have been made by now, and the one message must belong to the second.
        EXPECT_ONLY_MESSAGE(ui.recorder, warning, QStringLiteral("メッセージ"),
                            MessageIcon::Warning);
        COMPARE_TEXT(text1->text(), year);
        COMPARE_TEXT(ui.find(Form8::Text3)->text(), QStringLiteral("平成20年"));
        // The focus stays on the button after a refusal and does not move back to the year box.
        QCOMPARE(ui.focus(), ui.find(Form8::Command2));
    }

    void copy_data()
    {
        QTest::addColumn<QString>("year"); // converted first unless null
        QTest::addColumn<bool>("clearFirst");
        QTest::addColumn<QString>("copied");
        // clang-format off
        QTest::newRow("fresh window's two spaces") << QString() << false << "  ";
        QTest::newRow("a result") << "2008" << false << "平成20年";
        // Clearing leaves Text3 truly empty, so the copy yields an empty string here and not the
        // two spaces of a new window.
        QTest::newRow("after clear") << "2008" << true << "";
        // clang-format on
    }

    // The copied box keeps whatever selection it had.
    void copy()
    {
        QFETCH(QString, year);
        QFETCH(bool, clearFirst);
        QFETCH(QString, copied);
        UiFixture ui;
        ui.Start();
        ui.Open<Form8>();
        // A null year skips the conversion, which leaves the opening text of Text3 to be copied.
        if (!year.isNull()) {
            ui.find(Form8::Text1)->setText(year);
            ui.Click(Form8::Command2);
        }
        if (clearFirst)
            ui.Click(Form8::Command3);
        auto *text3 = ui.find(Form8::Text3);
        // Selects the first character, so that a copy which selected the whole box would be
        // noticed. The selection is read back rather than assumed because it varies by row: one
        // space, 平, or nothing when the box has been cleared.
        text3->setSelection(0, 1);
        const QString selectedBefore = text3->selectedText();
        ui.clipboard.text = QStringLiteral("held before");
        ui.Click(Form8::Command4);
        COMPARE_TEXT(ui.clipboard.text, copied);
        EXPECT_ONLY_MESSAGE(ui.recorder, QStringLiteral("和暦をコピーしました"),
                            QStringLiteral("メッセージ"), MessageIcon::None);
        COMPARE_TEXT(text3->selectedText(), selectedBefore);
        QCOMPARE(ui.focus(), ui.find(Form8::Command4));
    }

    void clearEmptiesBothThenConversionAsksForAValue()
    {
        UiFixture ui;
        ui.Start();
        ui.Open<Form8>();
        ui.find(Form8::Text1)->setText(QStringLiteral("2008"));
        ui.Click(Form8::Command2);
        ui.Click(Form8::Command3);
        COMPARE_TEXT(ui.find(Form8::Text1)->text(), QString());
        COMPARE_TEXT(ui.find(Form8::Text3)->text(), QString());
        QCOMPARE(ui.focus(), ui.find(Form8::Text1));
        ui.Click(Form8::Command2);
        // The single message comes from the second press of Command2, so neither the first
        // conversion nor the clear button may show one.
        QCOMPARE(ui.recorder.messages.size(), 1);
        COMPARE_TEXT(ui.recorder.messages.first().text, QStringLiteral("何か値を入力して下さい。"));
        // The refusal leaves the cleared box empty; neither the earlier result nor the two opening
        // spaces come back.
        COMPARE_TEXT(ui.find(Form8::Text3)->text(), QString());
    }
};

QTEST_MAIN(TestEraConversion)
#include "tst_era_conversion.moc"
