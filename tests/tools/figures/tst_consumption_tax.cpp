/*
 * Checks the consumption tax window, where choosing a rounding row in an editable combo box
 * computes three figures from the amount in Text1. Entering an amount computes nothing by itself;
 * the calculation hangs on the choice of a row, so tests set the amount first and choose
 * afterwards. The Tax fixture holds the helpers that pick a row by mouse or keyboard and read the
 * three result boxes together. Other tests make sure that text typed into the combo's field is not
 * taken for a choice, and cover range errors, clearing and copying.
 */
#include "tests/cases/consumption_tax.h"
#include "tests/support/text_compare.h"
#include "tests/support/ui_fixture.h"
#include "tools/figures/consumption_tax.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using namespace zeplo;
using namespace zeplo::test;

namespace {

// The values are used as row numbers in the combo's model, so their order must be that of its
// list: 切り捨て, 切り上げ, 四捨五入. The enum is unscoped so that a value can be passed as an int row, while
// QCOMPARE needs matching types and therefore gets int(Up).
enum Row { Down, Up, Nearest };

struct Tax : ToolFixture<Form6> {
    QComboBox *combo() const { return ui.find(Form6::Combo1); }
    // Returns the boxes in the order that the expected lists use: tax, amount with tax, amount
    // without tax.
    QStringList results() const
    {
        return {box(Form6::Text2)->text(), box(Form6::Text3)->text(), box(Form6::Text4)->text()};
    }

    // As a user does: a click on the combo's arrow opens its list, the mouse
    // moves to the row and a click picks it.
    void ClickRow(int row)
    {
        QComboBox *rounding = combo();
        // The combo is editable, so a click in its field would just place the cursor. Four pixels
        // in from the right edge, at half height, the click lands on the arrow.
        QTest::mouseClick(rounding, Qt::LeftButton, {},
                          QPoint(rounding->width() - 4, rounding->height() / 2));
        QAbstractItemView *list = rounding->view();
        // The list is a window of its own, and its rows are measured after it has come up. QVERIFY
        // in a helper returns from the helper alone, so after a failure here the calling test
        // still runs on, although it is marked as failed.
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // The list takes a release as a pick once the mouse has moved in it; Qt
        // drops a move to where the mouse already is, so come in from the corner.
        const QRect rowRect = list->visualRect(rounding->model()->index(row, 0));
        QTest::mouseMove(list->viewport(), rowRect.topLeft() + QPoint(2, 2));
        QTest::mouseMove(list->viewport(), rowRect.center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect.center());
        // A list that is still open means that the click was not taken as a pick.
        QVERIFY(!list->isVisible());
    }

    // With the keyboard: F4 opens the list, the arrow keys move to the row and
    // Enter picks it.
    void KeyRow(int row)
    {
        QComboBox *rounding = combo();
        rounding->setFocus();
        QTest::keyClick(rounding, Qt::Key_F4);
        QAbstractItemView *list = rounding->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // Starts from the first row whatever was chosen before, so that the number of Down presses
        // equals the row: KeyRow(Up) presses Down once and KeyRow(Down) not at all.
        list->setCurrentIndex(rounding->model()->index(0, 0));
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!list->isVisible());
    }
};

} // namespace

class TestConsumptionTax : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensEmptyWithNoRowChosen()
    {
        Tax t;
        COMPARE_TEXT(t.ui.window()->windowTitle(), QStringLiteral("消費税の額"));
        COMPARE_TEXT(t.ui.find(Form6::Label1)->text(), u"\u3000金\u3000額"_s);
        COMPARE_TEXT(t.box(Form6::Text1)->text(), QString());
        QCOMPARE(t.results(), QStringList({u""_s, u""_s, u""_s}));
        COMPARE_TEXT(t.combo()->currentText(), QStringLiteral("なし"));
        // The field shows なし although no row is chosen. That text is not a row, so tests must look
        // at the index to know whether a choice has been made.
        QCOMPARE(t.combo()->currentIndex(), -1);
        QCOMPARE(t.ui.focus(), t.box(Form6::Text1));
    }

    void tax_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("results"); // tax, with tax, without tax
        // The loop variable is a whole case, and its member of the same name is the rounding row
        // to pick.
        for (const TaxCase &row : TaxCases())
            QTest::newRow(row.name) << row.amount << row.row << row.results;
    }

    void tax()
    {
        QFETCH(QString, amount);
        QFETCH(int, row);
        QFETCH(QStringList, results);
        Tax t;
        // The amount has to be in place before the row is picked, because the pick is what starts
        // the calculation.
        t.box(Form6::Text1)->setText(amount);
        t.ClickRow(row);
        QCOMPARE(t.results(), results);
        COMPARE_TEXT(t.box(Form6::Text1)->text(), amount);
        QCOMPARE(t.combo()->currentIndex(), row);
        QVERIFY(t.ui.recorder.messages.isEmpty());
        // After a successful calculation the focus stays on the combo; an amount that is refused
        // sends it back to Text1 instead.
        QCOMPARE(t.ui.focus(), t.combo());
    }

    void keyboardPickComputes()
    {
        Tax t;
        t.box(Form6::Text1)->setText(QStringLiteral("123"));
        t.KeyRow(Up);
        // The figures fit 5%, 105% and 95% of 123, which are 6.15, 129.15 and 116.85, each rounded
        // on its own. Rounding up gives 7, 130 and 117.
        QCOMPARE(t.results(), QStringList({u"7"_s, u"130"_s, u"117"_s}));
        COMPARE_TEXT(t.combo()->currentText(), QStringLiteral("切り上げ"));
    }

    void typingARowIntoTheFieldComputesNothing()
    {
        Tax t;
        t.box(Form6::Text1)->setText(QStringLiteral("123"));
        QComboBox *rounding = t.combo();
        rounding->setFocus();
        rounding->lineEdit()->selectAll();
        QInputMethodEvent typed;
        // Japanese text normally reaches a widget through an input method, so the row name is
        // delivered as a commit event rather than as key clicks.
        typed.setCommitString(QStringLiteral("切り上げ"));
        QApplication::sendEvent(rounding, &typed);
        COMPARE_TEXT(rounding->currentText(), QStringLiteral("切り上げ"));

        // Neither Enter nor leaving the field chooses the row whose text was typed.
        QSignalSpy activated(rounding, &QComboBox::activated);
        // In an editable combo box Qt can react to Enter by choosing the row with the same text or
        // by adding the text as a new row. The checks below rule out both: no activated signal,
        // index still -1 and still three rows.
        QTest::keyClick(rounding, Qt::Key_Return);
        QTest::keyClick(rounding, Qt::Key_Tab);
        QCOMPARE(activated.count(), 0);
        QCOMPARE(rounding->currentIndex(), -1);
        COMPARE_TEXT(rounding->currentText(), QStringLiteral("切り上げ"));
        QCOMPARE(t.results(), QStringList({u""_s, u""_s, u""_s}));
        QCOMPARE(rounding->count(), 3);
        QVERIFY(t.ui.recorder.messages.isEmpty());

        // Picking the row whose name is already in the field must still compute, since typing the
        // name did not count as choosing it.
        t.ClickRow(Up);
        QCOMPARE(t.results(), QStringList({u"7"_s, u"130"_s, u"117"_s}));
    }

    // The field keeps each character as typed: no row name is completed.
    void typingCompletesNoRowName()
    {
        Tax t;
        QComboBox *rounding = t.combo();
        rounding->setFocus();
        rounding->lineEdit()->selectAll();
        // 切 begins both 切り捨て and 切り上げ, so completion would have something to offer. The event
        // carries the character as its text and has no real key code.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("切"));
        QApplication::sendEvent(rounding, &typed);
        COMPARE_TEXT(rounding->currentText(), QStringLiteral("切"));
        // Inline completion would add the rest of a row name and leave that part selected, so a
        // selection here would give it away.
        QVERIFY(!rounding->lineEdit()->hasSelectedText());
        // Leaving the field is a second moment at which the text could be completed, so it is
        // compared again afterwards.
        QTest::keyClick(rounding, Qt::Key_Tab);
        COMPARE_TEXT(rounding->currentText(), QStringLiteral("切"));
        QCOMPARE(t.results(), QStringList({u""_s, u""_s, u""_s}));
    }

    // A row chosen on the closed combo, with an arrow key or the wheel,
    // computes just as one picked from the open list, once.
    void everyWayOfChoosingARowComputes_data()
    {
        QTest::addColumn<int>("from"); // the row chosen before, -1 for none
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("results"); // for the amount 123
        QTest::newRow("Down from none")
            << -1 << u"Down"_s << int(Down) << QStringList{u"6"_s, u"129"_s, u"116"_s};
        QTest::newRow("Down from 切り捨て")
            << int(Down) << u"Down"_s << int(Up) << QStringList{u"7"_s, u"130"_s, u"117"_s};
        // Going up from the last row reaches the middle one, so the expected figures are those of
        // rounding up, although the key pressed is Up in both senses.
        QTest::newRow("Up from 四捨五入")
            << int(Nearest) << u"Up"_s << int(Up) << QStringList{u"7"_s, u"130"_s, u"117"_s};
        // This row tells the rounding modes apart best: 6.15 and 129.15 go down to 6 and 129,
        // while 116.85 goes up to 117.
        QTest::newRow("PageDown from 切り上げ")
            << int(Up) << u"PageDown"_s << int(Nearest) << QStringList{u"6"_s, u"129"_s, u"117"_s};
        QTest::newRow("wheel down from 切り捨て")
            << int(Down) << u"wheel down"_s << int(Up) << QStringList{u"7"_s, u"130"_s, u"117"_s};
        QTest::newRow("wheel up from 切り上げ")
            << int(Up) << u"wheel up"_s << int(Down) << QStringList{u"6"_s, u"129"_s, u"116"_s};
    }

    void everyWayOfChoosingARowComputes()
    {
        QFETCH(int, from);
        QFETCH(QString, way);
        QFETCH(int, row);
        QFETCH(QStringList, results);
        Tax t;
        // The starting row is picked while the amount is still empty. Since 123 is filled in
        // afterwards, the final figures can come only from the step under test.
        if (from >= 0)
            t.ClickRow(from);
        t.box(Form6::Text1)->setText(QStringLiteral("123"));
        QComboBox *rounding = t.combo();
        rounding->setFocus();
        // Created after the starting pick, so that pick is not counted among the signals.
        QSignalSpy activated(rounding, &QComboBox::activated);
        if (way.startsWith(u"wheel")) {
            const QPoint middle = rounding->rect().center();
            // 120 is one notch of an ordinary wheel. A positive value turns away from the user and
            // moves to the row above, a negative one to the row below.
            QWheelEvent wheel(middle, rounding->mapToGlobal(middle), {},
                              {0, way.endsWith(u"up") ? 120 : -120}, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(rounding, &wheel);
        } else {
            // Any text other than "Down" and "Up" ends up as PageDown, so a new key needs a branch
            // here as well as a data row.
            QTest::keyClick(rounding, way == u"Down" ? Qt::Key_Down
                                      : way == u"Up" ? Qt::Key_Up
                                                     : Qt::Key_PageDown);
        }
        // Exactly one signal: none would mean that the step did not count as a choice, and two
        // that it was handled twice.
        QCOMPARE(activated.count(), 1);
        QCOMPARE(rounding->currentIndex(), row);
        QCOMPARE(t.results(), results);
        QVERIFY(t.ui.recorder.messages.isEmpty());
    }

    void resultsStayUntilARowIsChosenAgain()
    {
        Tax t;
        t.box(Form6::Text1)->setText(QStringLiteral("100"));
        t.ClickRow(Down);
        // Changing the amount alone must not touch the results, so the figures for 100 are still
        // expected on the next line.
        t.box(Form6::Text1)->setText(QStringLiteral("200"));
        QCOMPARE(t.results(), QStringList({u"5"_s, u"105"_s, u"95"_s}));
        // The same row is picked again. The combo's index does not change, so the calculation has
        // to follow the act of choosing and not a change of index.
        t.ClickRow(Down);
        QCOMPARE(t.results(), QStringList({u"10"_s, u"210"_s, u"190"_s}));
    }

    void amountOutOfRangeWarnsAndKeepsTheResults()
    {
        Tax t;
        t.box(Form6::Text1)->setText(QStringLiteral("100"));
        t.ClickRow(Nearest);
        // Well-formed as a number, but far beyond the range of a double, which ends near 1.8e308.
        // It therefore tests the range and not the spelling of the input.
        t.box(Form6::Text1)->setText(QStringLiteral("1e10000"));
        t.ClickRow(Nearest);
        EXPECT_ONLY_MESSAGE(t.ui.recorder, QStringLiteral("正しいデータを入力して下さい"),
                            QStringLiteral("メッセージ"), MessageIcon::Warning);
        // These are still the figures for 100 from the first pick; the refused amount neither
        // replaces nor empties them.
        QCOMPARE(t.results(), QStringList({u"5"_s, u"105"_s, u"95"_s}));
        COMPARE_TEXT(t.box(Form6::Text1)->text(), QStringLiteral("1e10000"));
        QCOMPARE(t.ui.focus(), t.box(Form6::Text1));
    }

    void clearEmptiesTheBoxesAndKeepsTheRow()
    {
        Tax t;
        t.box(Form6::Text1)->setText(QStringLiteral("123"));
        t.ClickRow(Up);
        t.ui.Click(Form6::Command2);
        COMPARE_TEXT(t.box(Form6::Text1)->text(), QString());
        QCOMPARE(t.results(), QStringList({u""_s, u""_s, u""_s}));
        // Clearing spares the combo, so field and index both stay at the chosen row although the
        // boxes are empty.
        COMPARE_TEXT(t.combo()->currentText(), QStringLiteral("切り上げ"));
        QCOMPARE(t.combo()->currentIndex(), int(Up));
        QCOMPARE(t.ui.focus(), t.box(Form6::Text1));
    }

    void copyPutsWhatTheTaxBoxHolds()
    {
        Tax t;
        // Typed straight into the tax box without any calculation. The letters and the final space
        // show that the copy takes the text as it stands and does not parse or trim it.
        QTest::keyClicks(t.box(Form6::Text2), QStringLiteral("12 yen "));
        t.ui.Click(Form6::Command3);
        COMPARE_TEXT(t.ui.clipboard.text, QStringLiteral("12 yen "));
        EXPECT_ONLY_MESSAGE(t.ui.recorder, QStringLiteral("税額をコピーしました"),
                            QStringLiteral("メッセージ"), MessageIcon::None);
        COMPARE_TEXT(t.box(Form6::Text2)->selectedText(), QStringLiteral("12 yen "));
        QCOMPARE(t.ui.focus(), t.ui.find(Form6::Command3));
    }
};

QTEST_MAIN(TestConsumptionTax)
#include "tst_consumption_tax.moc"
