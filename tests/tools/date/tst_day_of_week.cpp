/*
 * Checks the weekday window: the lookup from a date to a sentence, its two kinds of refusal, and
 * the copy and clear buttons. The shared WeekdayCases() table is split by its refusal field, with
 * accepted dates going to weekday() and refused ones to failure(), while the empty date has a test
 * of its own. Slots create a fixture, start it and open Form5 before touching a control. Results
 * are read from Text2, and messages and copied text from the fixture's recorder and clipboard.
 */
#include "tests/cases/day_of_week.h"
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

// The two placeholders differ just in the order of their leading blanks: this one has the
// ideographic space U+3000 first and then an ASCII space, the other has them swapped. They look
// alike in an editor, so take care not to merge or retype them, because the clear test tells them
// apart.
constexpr QStringView kOpeningPlaceholder = u"　 ? 曜日";
constexpr QStringView kClearingPlaceholder = u" 　? 曜日";

} // namespace

class TestDayOfWeek : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithThePlaceholderAndFocusOnBack()
    {
        UiFixture ui;
        ui.Start();
        ui.Open<Form5>();
        COMPARE_TEXT(ui.window()->windowTitle(), QStringLiteral("何曜日"));
        COMPARE_TEXT(ui.find(Form5::Text1)->text(), QString());
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), kOpeningPlaceholder.toString());
        QCOMPARE(ui.focus(), ui.find(Form5::Command1));
    }

    void weekday_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("sentence");
        // Refused rows are left out here because they produce a message instead of a sentence;
        // failure_data() picks them up.
        for (const WeekdayCase &row : WeekdayCases())
            if (row.refusal.isEmpty())
                QTest::newRow(row.name)
                    << row.date
                    << QStringLiteral("この日は、") + row.weekday + QStringLiteral("です");
    }

    void weekday()
    {
        QFETCH(QString, date);
        QFETCH(QString, sentence);
        UiFixture ui;
        ui.Start();
        ui.Open<Form5>();
        TypeText(ui.find(Form5::Text1), date);
        ui.Click(Form5::Command3);
        QVERIFY(ui.recorder.messages.isEmpty());
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), sentence);
        COMPARE_TEXT(ui.find(Form5::Text1)->text(), date);
        QCOMPARE(ui.focus(), ui.find(Form5::Command3));
    }

    // An empty date is treated differently from a bad one: Text2 keeps what it showed and the
    // focus goes to Text1, whereas failure() expects Text2 to be emptied and to take the focus.
    void emptyDateAsksForDataAndFocusesIt()
    {
        UiFixture ui;
        ui.Start();
        ui.Open<Form5>();
        ui.Click(Form5::Command3);
        EXPECT_ONLY_MESSAGE(ui.recorder, QStringLiteral("何かデータを入力して下さい"),
                            QStringLiteral("メッセージ"), MessageIcon::Warning);
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), kOpeningPlaceholder.toString());
        QCOMPARE(ui.focus(), ui.find(Form5::Text1));
    }

    // Every refusal but the empty box's, which has a test of its own.
    void failure_data()
    {
        QTest::addColumn<QString>("date");
        for (const WeekdayCase &row : WeekdayCases())
            if (!row.refusal.isEmpty() && !row.date.isEmpty())
                QTest::newRow(row.name) << row.date;
    }

    // A failure after a successful lookup also removes the earlier sentence.
    void failure()
    {
        QFETCH(QString, date);
        UiFixture ui;
        ui.Start();
        ui.Open<Form5>();
        auto *text1 = ui.find(Form5::Text1);
        // A good lookup comes first so that Text2 holds a sentence that the failure can remove.
        text1->setText(QStringLiteral("2008/10/28"));
        ui.Click(Form5::Command3);
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), QStringLiteral("この日は、火曜日です"));
        text1->setText(date);
        ui.Click(Form5::Command3);
        // The recorder has not been cleared since the start, so this also shows that the
        // successful lookup gave no message.
        EXPECT_ONLY_MESSAGE(ui.recorder, QStringLiteral("正しいデータを入力して下さい"),
                            QStringLiteral("メッセージ"), MessageIcon::Warning);
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), QString());
        COMPARE_TEXT(text1->text(), date);
        QCOMPARE(ui.focus(), ui.find(Form5::Text2));
    }

    void copy_data()
    {
        QTest::addColumn<QString>("date"); // looked up first unless null
        QTest::addColumn<QString>("copied");
        // clang-format off
        QTest::newRow("before any lookup") << QString() << kOpeningPlaceholder.toString();
        // The literal "" in the row below is empty but not null, which is how an expected empty
        // copy differs from the null date that skips the lookup.
        QTest::newRow("after a lookup") << "2008/10/28" << "この日は、火曜日です";
        QTest::newRow("after a failure") << "abc" << "";
        // clang-format on
    }

    void copy()
    {
        QFETCH(QString, date);
        QFETCH(QString, copied);
        UiFixture ui;
        ui.Start();
        ui.Open<Form5>();
        // The test is for null, not for empty, so a row with an empty date would still press the
        // lookup button.
        if (!date.isNull()) {
            ui.find(Form5::Text1)->setText(date);
            ui.Click(Form5::Command3);
        }
        // The old clipboard text differs from what the rows expect. In the row after a failure the
        // copy must replace it with an empty string, which proves that the clipboard was written.
        ui.clipboard.text = QStringLiteral("held before");
        // The "abc" row has already recorded its refusal, which would otherwise count against the
        // single message expected from the copy.
        ui.recorder.messages.clear();
        ui.Click(Form5::Command4);
        COMPARE_TEXT(ui.clipboard.text, copied);
        EXPECT_ONLY_MESSAGE(ui.recorder, QStringLiteral("コピーしました"),
                            QStringLiteral("メッセージ"), MessageIcon::None);
        auto *text2 = ui.find(Form5::Text2);
        COMPARE_TEXT(text2->selectedText(), copied);
        QCOMPARE(ui.focus(), ui.find(Form5::Command4));
    }

    // Clearing puts back a placeholder, but not the one shown on opening. Reopening the form must
    // bring the opening one back, so the cleared state does not outlive the window.
    void clearShowsTheOtherPlaceholderUntilReopened()
    {
        UiFixture ui;
        ui.Start();
        ui.Open<Form5>();
        ui.find(Form5::Text1)->setText(QStringLiteral("2008/10/28"));
        ui.Click(Form5::Command3);
        ui.Click(Form5::Command2);
        COMPARE_TEXT(ui.find(Form5::Text1)->text(), QString());
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), kClearingPlaceholder.toString());
        QCOMPARE(ui.focus(), ui.find(Form5::Text1));
        ui.Click(Form5::Command1);
        ui.Open<Form5>();
        COMPARE_TEXT(ui.find(Form5::Text2)->text(), kOpeningPlaceholder.toString());
    }
};

QTEST_MAIN(TestDayOfWeek)
#include "tst_day_of_week.moc"
