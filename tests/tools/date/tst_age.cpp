/*
 * Tests the age window through its boxes and buttons: a birth date goes in, and the age, the
 * focus, the clipboard and the recorded messages are checked. The age comes either from the result
 * button or from leaving the birth box with Tab, but Tab computes only once the result button has
 * been pressed. Several tests follow that choice through a refused date, a clearing and a return
 * to the launcher. Each test builds its own fixture, so neither the choice nor the messages carry
 * over from one to the next.
 */
#include "tests/cases/age.h"
#include "tests/support/text_compare.h"
#include "tests/support/typing.h"
#include "tests/support/ui_fixture.h"
#include "tools/date/age.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace zeplo;
using namespace zeplo::test;

namespace {

// The age window opened from the launcher, today being 2026-12-20.
struct AgeFixture : ToolFixture<Form7> {
    // The base has already opened the window when the clock is set, so this works because the age
    // is reckoned from the clock at the time of asking, not at opening.
    AgeFixture() { ui.clock.Set(kAgeTodayYear, kAgeTodayMonth, kAgeTodayDay, 9, 0, 0); }
    QLineEdit *birth() const { return ui.find(Form7::Text1); }
    QLineEdit *age() const { return ui.find(Form7::Text2); }
    // The text is inserted at the cursor and does not replace what is there, so the box should be
    // empty beforehand.
    void TypeBirth(const QString &text) const
    {
        birth()->setFocus();
        TypeText(birth(), text);
    }
    void Tab() const { QTest::keyClick(birth(), Qt::Key_Tab); }
};

// Requires exactly one message since the recorder was last cleared; a test that expects a second
// one, or none afterwards, has to clear the list in between.
void CompareWarning(const UiFixture &ui, const QString &text)
{
    EXPECT_ONLY_MESSAGE(ui.recorder, text, QStringLiteral("メッセージ"), MessageIcon::Warning);
}

} // namespace

class TestAge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithEmptyBoxesAndFocusInTheBirthDate()
    {
        AgeFixture f;
        COMPARE_TEXT(f.ui.window()->windowTitle(), QStringLiteral("年齢計算"));
        COMPARE_TEXT(f.birth()->text(), QString());
        COMPARE_TEXT(f.age()->text(), QString());
        QCOMPARE(f.ui.focus(), f.birth());
    }

    void resultShowsTheAge_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("age");
        // The shared cases are split by their refusal text: those without one are computed here,
        // the others go to refusedDateEmptiesAndFocusesTheBox.
        for (const AgeCase &row : AgeCases())
            if (row.refusal.isEmpty())
                QTest::newRow(row.name) << row.birth << row.age;
    }

    void resultShowsTheAge()
    {
        QFETCH(QString, birth);
        QFETCH(QString, age);
        AgeFixture f;
        f.TypeBirth(birth);
        f.ui.Click(Form7::Command2);
        COMPARE_TEXT(f.age()->text(), age);
        // The date stays as it was typed; a result does not rewrite it in another form.
        COMPARE_TEXT(f.birth()->text(), birth);
        QVERIFY(f.ui.recorder.messages.isEmpty());
    }

    void bornOnLeapDayTurnsOlderOnMarchFirst()
    {
        AgeFixture f;
        f.TypeBirth(QStringLiteral("2004/2/29"));
        // In a common year the birthday falls on March 1: born 2004/2/29, the person is still 21
        // on 2026/2/28 and 22 a day later. The second click reckons again from the same text with
        // the moved clock.
        f.ui.clock.Set(2026, 2, 28);
        f.ui.Click(Form7::Command2);
        COMPARE_TEXT(f.age()->text(), QStringLiteral("21"));
        f.ui.clock.Set(2026, 3, 1);
        f.ui.Click(Form7::Command2);
        COMPARE_TEXT(f.age()->text(), QStringLiteral("22"));
    }

    void refusedDateEmptiesAndFocusesTheBox_data()
    {
        QTest::addColumn<QString>("birth");
        for (const AgeCase &row : AgeCases())
            if (!row.refusal.isEmpty())
                QTest::newRow(row.name) << row.birth;
    }

    void refusedDateEmptiesAndFocusesTheBox()
    {
        QFETCH(QString, birth);
        AgeFixture f;
        // An earlier result, put in so that the test can tell that a refusal empties the birth box
        // only.
        f.age()->setText(QStringLiteral("45"));
        f.birth()->setText(birth);
        f.ui.Click(Form7::Command2);
        CompareWarning(f.ui, QStringLiteral("日付の形式で入力して下さい"));
        COMPARE_TEXT(f.birth()->text(), QString());
        COMPARE_TEXT(f.age()->text(), QStringLiteral("45"));
        QCOMPARE(f.ui.focus(), f.birth());
    }

    void tabBeforeResultAsksForTheDisplayChoice()
    {
        AgeFixture f;
        // No result button has been pressed yet, so Tab must leave this 12 alone, although the
        // date is valid. The focus still moves on, unlike after a wrong date.
        f.age()->setText(QStringLiteral("12"));
        f.TypeBirth(QStringLiteral("1980/3/15"));
        f.Tab();
        CompareWarning(f.ui, QStringLiteral("表示選択のいずれをクリックして下さい"));
        COMPARE_TEXT(f.birth()->text(), QStringLiteral("1980/3/15"));
        COMPARE_TEXT(f.age()->text(), QStringLiteral("12"));
        QCOMPARE(f.ui.focus(), f.ui.find(Form7::Command1));
    }

    void tabWithAWrongDateKeepsTheFocusInTheBox()
    {
        AgeFixture f;
        // February 30 has the right form but is no day of the calendar, and is refused like any
        // other wrong text.
        f.TypeBirth(QStringLiteral("1980/2/30"));
        f.Tab();
        CompareWarning(f.ui, QStringLiteral("日付の形式で入力して下さい"));
        COMPARE_TEXT(f.birth()->text(), QString());
        QCOMPARE(f.ui.focus(), f.birth());
    }

    void resultWithAWrongDateStillSetsTheChoice()
    {
        AgeFixture f;
        f.TypeBirth(QStringLiteral("abc"));
        // The press is refused, yet it counts as the choice, so the Tab below computes instead of
        // asking for one.
        f.ui.Click(Form7::Command2);
        CompareWarning(f.ui, QStringLiteral("日付の形式で入力して下さい"));
        // Without this the refusal above would still be in the list and fail the check for no
        // messages.
        f.ui.recorder.messages.clear();
        f.TypeBirth(QStringLiteral("1980/12/21"));
        f.Tab();
        QVERIFY(f.ui.recorder.messages.isEmpty());
        // The 46th birthday is tomorrow, 2026/12/21, so the age is still 45.
        COMPARE_TEXT(f.age()->text(), QStringLiteral("45"));
    }

    void tabAfterClearComputesAndMovesTheFocusOn()
    {
        AgeFixture f;
        f.TypeBirth(QStringLiteral("1980/3/15"));
        f.ui.Click(Form7::Command2);
        // Clearing empties both boxes and returns the focus to the birth date, but keeps the
        // display choice.
        f.ui.Click(Form7::Command3);
        COMPARE_TEXT(f.birth()->text(), QString());
        COMPARE_TEXT(f.age()->text(), QString());
        QCOMPARE(f.ui.focus(), f.birth());
        // Typed without setting the focus, which the clearing has already put in this box.
        TypeText(f.birth(), QStringLiteral("2000/12/21"));
        f.Tab();
        QVERIFY(f.ui.recorder.messages.isEmpty());
        COMPARE_TEXT(f.age()->text(), QStringLiteral("25"));
        COMPARE_TEXT(f.birth()->text(), QStringLiteral("2000/12/21"));
        QCOMPARE(f.ui.focus(), f.ui.find(Form7::Command1));
    }

    void displayChoiceSurvivesReturningToTheLauncher()
    {
        AgeFixture f;
        f.TypeBirth(QStringLiteral("1980/3/15"));
        f.ui.Click(Form7::Command2);
        f.ui.Click(Form7::Command1);
        QCOMPARE(f.ui.window()->objectName(), QStringLiteral("Form3"));
        f.ui.Open<Form7>();
        // The accessors look the boxes up in the current window at each call, so they reach those
        // of the reopened one.
        COMPARE_TEXT(f.birth()->text(), QString());
        COMPARE_TEXT(f.age()->text(), QString());
        f.TypeBirth(QStringLiteral("1990/1/1"));
        f.Tab();
        QVERIFY(f.ui.recorder.messages.isEmpty());
        COMPARE_TEXT(f.age()->text(), QStringLiteral("36"));
    }

    void copy_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("clipboard");
        // A refused row expects "untouched", the text that copy() puts on the clipboard
        // beforehand.
        QTest::addColumn<QString>("warning"); // empty: copied and confirmed
        QTest::newRow("whole age") << "45"
                                   << "45" << QString();
        // Halves go to the even neighbour: 30.5 gives 30 and 31.5 gives 32, where rounding up
        // would give 31 for the first.
        QTest::newRow("half down to even") << "30.5"
                                           << "30" << QString();
        QTest::newRow("half up to even") << "31.5"
                                         << "32" << QString();
        QTest::newRow("negative age") << "-1"
                                      << "-1" << QString();
        QTest::newRow("full-width digits") << "４５"
                                           << "45" << QString();
        QTest::newRow("empty") << QString() << "untouched"
                               << "何かデータを入力して下さい";
        QTest::newRow("blanks only") << " 　"
                                     << "untouched"
                                     << "何かデータを入力して下さい";
        QTest::newRow("blanks of other programs only")
            << QStringLiteral("\uFEFF\u00A0\u200B") << "untouched"
            << "何かデータを入力して下さい";
        QTest::newRow("two ages in two cells") << "45\t46"
                                               << "untouched"
                                               << "正しいデータを入力して下さい";
        QTest::newRow("not a number") << "四十五"
                                      << "untouched"
                                      << "正しいデータを入力して下さい";
        // One more than 32767, the largest signed 16-bit number.
        QTest::newRow("beyond 16 bits") << "32768"
                                        << "untouched"
                                        << "正しいデータを入力して下さい";
    }

    void copy()
    {
        QFETCH(QString, box);
        QFETCH(QString, clipboard);
        QFETCH(QString, warning);
        AgeFixture f;
        f.ui.clipboard.text = QStringLiteral("untouched");
        f.age()->setText(box);
        f.ui.Click(Form7::Command4);
        COMPARE_TEXT(f.ui.clipboard.text, clipboard);
        if (!warning.isEmpty()) {
            CompareWarning(f.ui, warning);
            // A refusal leaves the text unselected, while a copy selects it.
            QVERIFY(!f.age()->hasSelectedText());
            return;
        }
        EXPECT_ONLY_MESSAGE(f.ui.recorder, QStringLiteral("結果をコピーしました"),
                            QStringLiteral("メッセージ"), MessageIcon::None);
        // The box keeps its own text, so with 30.5 the selection reads 30.5 while the clipboard
        // holds 30.
        COMPARE_TEXT(f.age()->selectedText(), box);
        QCOMPARE(f.ui.focus(), f.ui.find(Form7::Command4));
    }
};

QTEST_MAIN(TestAge)
#include "tst_age.moc"
