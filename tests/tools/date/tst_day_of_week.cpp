/*
 * Looks up weekdays in the Form5 window: a date goes into Text1, Command3 writes a sentence into
 * Text2, and Command4 copies what Text2 holds. The tests tell apart three states of Text2: a
 * placeholder, a sentence, and empty after a date that cannot be read. An empty Text1 is treated
 * differently from an unreadable one, with another message, another focus and Text2 left alone.
 * Each test starts its own program, so the recorded messages begin at none.
 */
#include "tests/support/text_compare.h"
#include "tests/support/typing.h"
#include "tests/support/ui_fixture.h"
#include "tools/date/day_of_week.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace zeplo;
using namespace zeplo::test;

namespace {

// The two placeholders look alike but differ in their leading blanks: this one has the full-width
// blank U+3000 first and then an ordinary space, the other has them the other way round. Swapping
// them breaks the comparisons.
constexpr QStringView kOpeningPlaceholder = u"　 ? 曜日";
constexpr QStringView kClearingPlaceholder = u" 　? 曜日";

} // namespace

class TestDayOfWeek : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithThePlaceholderAndFocusOnBack()
    {
        UiFixture ui;
        ui.start();
        ui.open<Form5>();
        COMPARE_TEXT(ui.window()->windowTitle(), QStringLiteral("何曜日"));
        COMPARE_TEXT(ui.find(Form5::Text1)->text(), QString());
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), kOpeningPlaceholder.toString());
        // The focus starts on Command1, the way back to the launcher, not on the date box.
        QCOMPARE(ui.focus(), ui.find(Form5::Command1));
    }

    void weekday_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("sentence");
        // clang-format off
        QTest::newRow("Sunday") << "2008/10/26" << "この日は、日曜日です";
        QTest::newRow("Monday") << "2008/10/27" << "この日は、月曜日です";
        QTest::newRow("Tuesday") << "2008/10/28" << "この日は、火曜日です";
        QTest::newRow("Wednesday") << "2008/10/29" << "この日は、水曜日です";
        QTest::newRow("Thursday") << "2008/10/30" << "この日は、木曜日です";
        QTest::newRow("Friday") << "2008/10/31" << "この日は、金曜日です";
        QTest::newRow("Saturday") << "2008/11/1" << "この日は、土曜日です";
        QTest::newRow("time of day dropped") << "2008/10/28 23:59" << "この日は、火曜日です";
        QTest::newRow("leap day") << "2000/2/29" << "この日は、火曜日です";
        // 28 October 2008 is a Tuesday, so the bracket agrees; failure_data has the same date with
        // Wednesday, which is refused.
        QTest::newRow("its own weekday in brackets") << "2008/10/28(火)" << "この日は、火曜日です";
        // clang-format on
    }

    void weekday()
    {
        QFETCH(QString, date);
        QFETCH(QString, sentence);
        UiFixture ui;
        ui.start();
        ui.open<Form5>();
        TypeText(ui.find(Form5::Text1), date);
        ui.click(Form5::Command3);
        QVERIFY(ui.recorder.messages.isEmpty());
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), sentence);
        COMPARE_TEXT(ui.find(Form5::Text1)->text(), date);
        QCOMPARE(ui.focus(), ui.find(Form5::Command3));
    }

    void emptyDateAsksForDataAndFocusesIt()
    {
        UiFixture ui;
        ui.start();
        ui.open<Form5>();
        ui.click(Form5::Command3);
        EXPECT_ONLY_MESSAGE(ui.recorder, QStringLiteral("何かデータを入力して下さい"),
                            QStringLiteral("メッセージ"), MessageIcon::Warning);
        // Nothing was looked up, so Text2 keeps its opening text; an unreadable date would have
        // emptied it.
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), kOpeningPlaceholder.toString());
        QCOMPARE(ui.focus(), ui.find(Form5::Text1));
    }

    void failure_data()
    {
        QTest::addColumn<QString>("date");
        // clang-format off
        QTest::newRow("one space") << " ";
        // A blank of either width counts as data: it gets the wrong-data message and not the one
        // for an empty box.
        QTest::newRow("full-width blank") << "　";
        QTest::newRow("a word") << "きのう";
        QTest::newRow("impossible day") << "2023/2/29";
        QTest::newRow("thirteenth month") << "2008/13/1";
        QTest::newRow("another day's weekday") << "2008/10/28(水曜日)";
        QTest::newRow("time alone") << "12:00";
        QTest::newRow("emoji") << "😀";
        QTest::newRow("30000 digits") << QString(30000, u'9');
        // clang-format on
    }

    // A failure after a successful lookup also removes the earlier sentence.
    void failure()
    {
        QFETCH(QString, date);
        UiFixture ui;
        ui.start();
        ui.open<Form5>();
        auto *text1 = ui.find(Form5::Text1);
        // The good lookup leaves a sentence to be removed and records no message, so the single
        // message expected below belongs to the failure.
        text1->setText(QStringLiteral("2008/10/28"));
        ui.click(Form5::Command3);
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), QStringLiteral("この日は、火曜日です"));
        text1->setText(date);
        ui.click(Form5::Command3);
        EXPECT_ONLY_MESSAGE(ui.recorder, QStringLiteral("正しいデータを入力して下さい"),
                            QStringLiteral("メッセージ"), MessageIcon::Warning);
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), QString());
        COMPARE_TEXT(text1->text(), date);
        // Here the focus goes to the emptied result box, unlike the empty-date case, which goes to
        // Text1.
        QCOMPARE(ui.focus(), ui.find(Form5::Text2));
    }

    void copy_data()
    {
        QTest::addColumn<QString>("date"); // looked up first unless null
        QTest::addColumn<QString>("copied");
        // clang-format off
        QTest::newRow("before any lookup") << QString() << kOpeningPlaceholder.toString();
        QTest::newRow("after a lookup") << "2008/10/28" << "この日は、火曜日です";
        // The failed lookup empties Text2, and copying still writes that empty text over what the
        // clipboard held.
        QTest::newRow("after a failure") << "abc" << "";
        // clang-format on
    }

    void copy()
    {
        QFETCH(QString, date);
        QFETCH(QString, copied);
        UiFixture ui;
        ui.start();
        ui.open<Form5>();
        if (!date.isNull()) {
            ui.find(Form5::Text1)->setText(date);
            ui.click(Form5::Command3);
        }
        ui.clipboard.text = QStringLiteral("held before");
        // The abc row has already recorded its warning, which would make the copy's message the
        // second one.
        ui.recorder.messages.clear();
        ui.click(Form5::Command4);
        COMPARE_TEXT(ui.clipboard.text, copied);
        EXPECT_ONLY_MESSAGE(ui.recorder, QStringLiteral("コピーしました"),
                            QStringLiteral("メッセージ"), MessageIcon::None);
        auto *text2 = ui.find(Form5::Text2);
        COMPARE_TEXT(text2->selectedText(), copied);
        QCOMPARE(ui.focus(), ui.find(Form5::Command4));
    }

    void clearShowsTheOtherPlaceholderUntilReopened()
    {
        UiFixture ui;
        ui.start();
        ui.open<Form5>();
        ui.find(Form5::Text1)->setText(QStringLiteral("2008/10/28"));
        ui.click(Form5::Command3);
        ui.click(Form5::Command2);
        COMPARE_TEXT(ui.find(Form5::Text1)->text(), QString());
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), kClearingPlaceholder.toString());
        QCOMPARE(ui.focus(), ui.find(Form5::Text1));
        // Command1 goes back to the launcher; the window opened after that shows the opening
        // placeholder again, so the cleared one does not carry over.
        ui.click(Form5::Command1);
        ui.open<Form5>();
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), kOpeningPlaceholder.toString());
    }
};

QTEST_MAIN(TestDayOfWeek)
#include "tst_day_of_week.moc"
