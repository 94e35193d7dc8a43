/*
 * Converts a western year in Text1 to an era year in Text3 when Command2 is pressed; Command3
 * clears and Command4 copies. The rows pin a conversion that works on the year number alone, so a
 * calendar year belongs whole to one era even when the era changed within it. A refused year gives
 * one warning and leaves Text3 as it was. Text3 has two different blank states, two spaces in a
 * new window and nothing after a clear, and copying passes on whichever is there.
 */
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
        ui.start();
        ui.open<Form8>();
        COMPARE_TEXT(ui.window()->windowTitle(), QStringLiteral("和暦変換"));
        COMPARE_TEXT(ui.find(Form8::Text1)->text(), QString());
        COMPARE_TEXT(ui.find(Form8::Text3)->text(), QStringLiteral("  "));
        QCOMPARE(ui.focus(), ui.find(Form8::Text1));
    }

    void typedYearIsConverted()
    {
        UiFixture ui;
        ui.start();
        ui.open<Form8>();
        // keyClicks is enough here because the digits are Latin-1; the full-width rows below set
        // the text directly.
        QTest::keyClicks(ui.find(Form8::Text1), QStringLiteral("2008"));
        ui.click(Form8::Command2);
        QVERIFY(ui.recorder.messages.isEmpty());
        COMPARE_TEXT(ui.find(Form8::Text3)->text(), QStringLiteral("平成20年"));
        QCOMPARE(ui.focus(), ui.find(Form8::Command2));
    }

    void conversion_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("eraYear");
        // clang-format off
        QTest::newRow("first of 明治") << "1868" << "明治1年";
        QTest::newRow("last of 明治") << "1911" << "明治44年";
        // 1912 counts as 大正1年 throughout, 1912 - 1911 = 1, although 明治 ran until July of that
        // year.
        QTest::newRow("first of 大正") << "1912" << "大正1年";
        QTest::newRow("last of 大正") << "1925" << "大正14年";
        QTest::newRow("first of 昭和") << "1926" << "昭和1年";
        QTest::newRow("last of 昭和") << "1988" << "昭和63年";
        QTest::newRow("first of 平成") << "1989" << "平成1年";
        QTest::newRow("last of 平成") << "2018" << "平成30年";
        QTest::newRow("first of 令和") << "2019" << "令和1年";
        // 2100 - 2018 = 82. This is the last year accepted; 2101 is refused in warning_data.
        QTest::newRow("last of 令和") << "2100" << "令和82年";
        // The number is read up to the first character that does not belong to it, so 年 is passed
        // over and 2008 - 1988 = 20.
        QTest::newRow("text after the number") << "2008年" << "平成20年";
        QTest::newRow("leading full-width blank") << "　2008" << "平成20年";
        QTest::newRow("full-width digits") << "２００８" << "平成20年";
        // The subtraction is not rounded: 1989.5 - 1988 = 1.5.
        QTest::newRow("fraction kept") << "1989.5" << "平成1.5年";
        // clang-format on
    }

    void conversion()
    {
        QFETCH(QString, year);
        QFETCH(QString, eraYear);
        UiFixture ui;
        ui.start();
        ui.open<Form8>();
        ui.find(Form8::Text1)->setText(year);
        ui.click(Form8::Command2);
        QVERIFY(ui.recorder.messages.isEmpty());
        COMPARE_TEXT(ui.find(Form8::Text3)->text(), eraYear);
        COMPARE_TEXT(ui.find(Form8::Text1)->text(), year);
    }

    void warning_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("warning");
        const QString invalid = QStringLiteral("入力した値が不正です。");
        // clang-format off
        QTest::newRow("empty") << "" << "何か値を入力して下さい。";
        QTest::newRow("year before 明治") << "1867" << invalid;
        QTest::newRow("year after the table") << "2101" << invalid;
        // 1911.5 is past 明治's last year, 1911, and short of 大正's first, 1912, so it falls in
        // neither, while 1989.5 lies inside 平成.
        QTest::newRow("fraction between two eras") << "1911.5" << invalid;
        // Spaces count as a value that cannot be read, not as an empty box, so they get the other
        // warning.
        QTest::newRow("spaces only") << "   " << invalid;
        QTest::newRow("letters") << "abc" << invalid;
        QTest::newRow("negative year") << "-2008" << invalid;
        QTest::newRow("beyond the reader's range") << "1E+10000" << invalid;
        // This is below QLineEdit's default limit of 32767 characters, and the test checks that
        // the box still holds all the digits.
        QTest::newRow("30000 digits") << QString(30000, u'9') << invalid;
        QTest::newRow("emoji") << "😀" << invalid;
        // clang-format on
    }

    // A refused year leaves the previous result in place.
    void warning()
    {
        QFETCH(QString, year);
        QFETCH(QString, warning);
        UiFixture ui;
        ui.start();
        ui.open<Form8>();
        auto *text1 = ui.find(Form8::Text1);
        // A good conversion first puts 平成20年 in Text3 without a message, so the later checks can
        // show that the refusal adds one warning and leaves the result alone.
        text1->setText(QStringLiteral("2008"));
        ui.click(Form8::Command2);
        text1->setText(year);
        ui.click(Form8::Command2);
        EXPECT_ONLY_MESSAGE(ui.recorder, warning, QStringLiteral("メッセージ"),
                            MessageIcon::Warning);
        COMPARE_TEXT(text1->text(), year);
        COMPARE_TEXT(ui.find(Form8::Text3)->text(), QStringLiteral("平成20年"));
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
        ui.start();
        ui.open<Form8>();
        if (!year.isNull()) {
            ui.find(Form8::Text1)->setText(year);
            ui.click(Form8::Command2);
        }
        if (clearFirst)
            ui.click(Form8::Command3);
        auto *text3 = ui.find(Form8::Text3);
        // With two or more characters in the box, one selected character would be lost by
        // selecting all or by deselecting. After a clear there is nothing to select, so the
        // selection is read back and not assumed.
        text3->setSelection(0, 1);
        const QString selectedBefore = text3->selectedText();
        ui.clipboard.text = QStringLiteral("held before");
        ui.click(Form8::Command4);
        COMPARE_TEXT(ui.clipboard.text, copied);
        EXPECT_ONLY_MESSAGE(ui.recorder, QStringLiteral("和暦をコピーしました"),
                            QStringLiteral("メッセージ"), MessageIcon::None);
        COMPARE_TEXT(text3->selectedText(), selectedBefore);
        QCOMPARE(ui.focus(), ui.find(Form8::Command4));
    }

    void clearEmptiesBothThenConversionAsksForAValue()
    {
        UiFixture ui;
        ui.start();
        ui.open<Form8>();
        ui.find(Form8::Text1)->setText(QStringLiteral("2008"));
        ui.click(Form8::Command2);
        ui.click(Form8::Command3);
        COMPARE_TEXT(ui.find(Form8::Text1)->text(), QString());
        COMPARE_TEXT(ui.find(Form8::Text3)->text(), QString());
        QCOMPARE(ui.focus(), ui.find(Form8::Text1));
        ui.click(Form8::Command2);
        // The conversion before the clear and the clear itself recorded nothing, so this one
        // message comes from the second press.
        QCOMPARE(ui.recorder.messages.size(), 1);
        COMPARE_TEXT(ui.recorder.messages.first().text, QStringLiteral("何か値を入力して下さい。"));
        COMPARE_TEXT(ui.find(Form8::Text3)->text(), QString());
    }
};

QTEST_MAIN(TestEraConversion)
#include "tst_era_conversion.moc"
