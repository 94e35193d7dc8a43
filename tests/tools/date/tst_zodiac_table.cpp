/*
 * Checks the window that lists twelve date ranges and shows the star sign of the chosen one in an
 * editable box. Rows are chosen by mouse and keyboard, and the box is compared with the shared
 * ZodiacCases() table, whose order must match the rows of the list. Several tests turn on one
 * rule: the box is rewritten when a new row is chosen, and choosing the same row again leaves a
 * typed name alone. ZodiacFixture gives the tests an opened Form10 and the helper that clicks a
 * row.
 */
#include "tests/cases/zodiac_table.h"
#include "tests/support/text_compare.h"
#include "tests/support/typing.h"
#include "tests/support/ui_fixture.h"
#include "tools/date/zodiac_table.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace zeplo;
using namespace zeplo::test;

namespace {

// Relies on list rows and table entries sharing one order. The row must be a valid index, since it
// is used without a check; a negative one would turn into a huge unsigned value.
QString SignOfRow(int row)
{
    return ZodiacCases()[std::size_t(row)].sign;
}

// Adds access to the list and the sign box to the shared fixture. Both accessors look the widget
// up on each call instead of keeping a pointer, so they still work after the form has been closed
// and opened again.
struct ZodiacFixture : ToolFixture<Form10> {
    QListWidget *list() const { return ui.find(Form10::List1); }
    QLineEdit *sign() const { return ui.find(Form10::Text1); }
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) const
    {
        QListWidgetItem *item = list()->item(row);
        // visualItemRect() is relative to the viewport, so the row must be scrolled into view
        // first or the click could land outside the visible part of the list.
        list()->scrollToItem(item);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers,
                          list()->visualItemRect(item).center());
    }
};

} // namespace

class TestZodiacTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithNoRowSelectedAndFocusInTheList()
    {
        ZodiacFixture f;
        COMPARE_TEXT(f.ui.window()->windowTitle(), QStringLiteral("星座対照表"));
        QCOMPARE(f.list()->count(), 12);
        // Asks for selected items and not for the current row, because Qt keeps those apart and a
        // row can be current without being selected.
        QVERIFY(f.list()->selectedItems().isEmpty());
        COMPARE_TEXT(f.sign()->text(), QString());
        QCOMPARE(f.ui.focus(), f.list());
    }

    void clickShowsTheSign_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("sign");
        int row = 0;
        for (const ZodiacCase &zodiac : ZodiacCases()) {
            // Rows are named after the sign. newRow() copies the name, so the temporary behind
            // qPrintable() may go away after the statement.
            QTest::newRow(qPrintable(zodiac.sign)) << row << zodiac.range << zodiac.sign;
            ++row;
        }
    }

    void clickShowsTheSign()
    {
        QFETCH(int, row);
        QFETCH(QString, range);
        QFETCH(QString, sign);
        ZodiacFixture f;
        // Compares the range text before clicking, so a list in a different order fails here and
        // not as a puzzling wrong sign.
        COMPARE_TEXT(f.list()->item(row)->text(), range);
        f.ClickRow(row);
        COMPARE_TEXT(f.sign()->text(), sign);
        QCOMPARE(f.ui.focus(), f.list());
        QVERIFY(f.ui.recorder.messages.isEmpty());
    }

    void arrowKeysShowEachSignInTurn()
    {
        ZodiacFixture f;
        for (int row = 0; row < 12; ++row) {
            // Nothing is selected at first, so the first Down lands on row 0 and the number of
            // presses stays one ahead of the row.
            QTest::keyClick(f.list(), Qt::Key_Down);
            QCOMPARE(f.list()->currentRow(), row);
            COMPARE_TEXT(f.sign()->text(), SignOfRow(row));
        }
        // The loop ends on row 11, so one step up leads to row 10.
        QTest::keyClick(f.list(), Qt::Key_Up);
        COMPARE_TEXT(f.sign()->text(), SignOfRow(10));
        QCOMPARE(f.ui.focus(), f.list());
    }

    void typedNameStaysUntilTheNextSelection()
    {
        ZodiacFixture f;
        f.ClickRow(9);
        f.sign()->setFocus();
        // Selecting the whole text makes the typed name replace the sign instead of being added to
        // it.
        f.sign()->selectAll();
        TypeText(f.sign(), QStringLiteral("わたしの星座"));
        // Row 9 is already selected, so this click chooses nothing new and the typed name must
        // stay. The later click on row 0 does change the selection and overwrites it.
        f.ClickRow(9);
        COMPARE_TEXT(f.sign()->text(), QStringLiteral("わたしの星座"));
        QCOMPARE(f.list()->currentRow(), 9);
        f.ClickRow(0);
        COMPARE_TEXT(f.sign()->text(), QStringLiteral("おひつじ座"));
    }

    // Ctrl held, a click or the space bar on the chosen row leaves it chosen,
    // and a name typed meanwhile stays, since no new row has been chosen.
    void chosenRowStaysWithCtrl_data()
    {
        QTest::addColumn<bool>("click"); // false: Ctrl+Space
        QTest::newRow("Ctrl+click") << true;
        QTest::newRow("Ctrl+Space") << false;
    }

    void chosenRowStaysWithCtrl()
    {
        QFETCH(bool, click);
        ZodiacFixture f;
        f.ClickRow(4);
        f.sign()->selectAll();
        TypeText(f.sign(), QStringLiteral("わたしの星座"));
        if (click)
            f.ClickRow(4, Qt::ControlModifier);
        else
            QTest::keyClick(f.list(), Qt::Key_Space, Qt::ControlModifier);
        // In Qt's usual single selection, Ctrl lets the user take the chosen row off again, so the
        // selection is checked as well as the text.
        QCOMPARE(f.list()->selectedItems(), QList<QListWidgetItem *>{f.list()->item(4)});
        COMPARE_TEXT(f.sign()->text(), QStringLiteral("わたしの星座"));
        QCOMPARE(f.ui.focus(), f.list());
    }

    void copy_data()
    {
        QTest::addColumn<int>("row"); // -1: none selected
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("copied");
        QTest::newRow("selected sign") << 9 << QString() << "やぎ座";
        // This name is not one of the twelve in the list and no row is selected, which shows that
        // the copy takes the text of the box and not the sign of a row.
        QTest::newRow("typed name") << -1 << "蛇つかい座 ⛎"
                                    << "蛇つかい座 ⛎";
        QTest::newRow("nothing selected") << -1 << QString() << QString();
    }

    void copy()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, copied);
        ZodiacFixture f;
        f.ui.clipboard.text = QStringLiteral("before");
        // A row of -1 stands for no click, so the list stays unselected as it was on opening.
        if (row >= 0)
            f.ClickRow(row);
        TypeText(f.sign(), typed);
        f.ui.Click(Form10::Command2);
        COMPARE_TEXT(f.ui.clipboard.text, copied);
        EXPECT_ONLY_MESSAGE(f.ui.recorder, QStringLiteral("星座名をコピーしました"),
                            QStringLiteral("メッセージ"), MessageIcon::None);
        COMPARE_TEXT(f.sign()->selectedText(), copied);
        QCOMPARE(f.ui.focus(), f.ui.find(Form10::Command2));
    }

    // Selects a row, leaves through Command1 and opens the form again. Neither the selection nor
    // the sign may be carried over.
    void reopensWithNoRowSelected()
    {
        ZodiacFixture f;
        f.ClickRow(3);
        f.ui.Click(Form10::Command1);
        f.ui.Open<Form10>();
        QVERIFY(f.list()->selectedItems().isEmpty());
        COMPARE_TEXT(f.sign()->text(), QString());
        QCOMPARE(f.ui.focus(), f.list());
    }
};

QTEST_MAIN(TestZodiacTable)
#include "tst_zodiac_table.moc"
