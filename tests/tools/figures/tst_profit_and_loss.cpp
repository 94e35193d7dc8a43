/*
 * Opens the profit-and-loss window in a fixture, fills its amount boxes, clicks its buttons and
 * reads back the result box, the focus, the messages and the clipboard. Each test builds its own
 * Statement, so no amounts carry over from one to the next; netProfit gets its rows from a shared
 * table by way of netProfit_data. The palette test changes state that belongs to the whole
 * application, and puts it back before its first check.
 */
#include "tests/cases/profit_and_loss.h"
#include "tests/support/text_compare.h"
#include "tests/support/ui_fixture.h"
#include "tools/figures/profit_and_loss.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace zeplo;
using namespace zeplo::test;

namespace {

// In box order, so that text i of a list belongs to box i + 1. Text9 is left out because it holds
// the result, which the tests check apart.
const Control<QLineEdit> kAmounts[] = {Form9::Text1, Form9::Text2, Form9::Text3, Form9::Text4,
                                       Form9::Text5, Form9::Text6, Form9::Text7, Form9::Text8};

struct Statement : ToolFixture<Form9> {
    // Texts for Text1 onwards; the boxes after them stay empty.
    void SetAmounts(const QStringList &texts)
    {
        // Takes at most eight texts, as a ninth would read past kAmounts. Boxes beyond the list
        // are not touched, so a second call with a shorter list would leave earlier amounts
        // standing.
        for (int i = 0; i < texts.size(); ++i)
            box(kAmounts[i])->setText(texts[i]);
    }
};

} // namespace

class TestProfitAndLoss : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensEmptyWithFocusInTheFirstAmount()
    {
        Statement s;
        COMPARE_TEXT(s.ui.window()->windowTitle(), QStringLiteral("簡易損益計算書"));
        // An ideographic space, 純, five spaces, 利, an ideographic space, three spaces, 益.
        COMPARE_TEXT(s.ui.find(Form9::Label6)->text(),
                     u"\u3000純"_s + QString(5, u' ') + u"利\u3000"_s + QString(3, u' ') + u"益"_s);
        for (const Control<QLineEdit> name : kAmounts)
            COMPARE_TEXT(s.box(name)->text(), QString());
        COMPARE_TEXT(s.box(Form9::Text9)->text(), QString());
        QCOMPARE(s.ui.focus(), s.box(Form9::Text1));
    }

    void whiteBoxesStayWhiteTheOthersFollowTheSystem()
    {
        // A palette unlike the default one tells white from the system's
        // colours; and a box takes the one that the desktop gives line edits,
        // as Qt's GTK theme gives them a Base of their own.
        const QPalette original = QApplication::palette();
        const QPalette originalBoxes = QApplication::palette("QLineEdit");
        QPalette system = original;
        system.setColor(QPalette::Base, QColor(10, 20, 30));
        system.setColor(QPalette::HighlightedText, QColor(40, 50, 60));
        QApplication::setPalette(system);
        // The line edits' palette is set after the application's, because setting the latter
        // resets the palettes of single classes. Its Base differs from 10, 20, 30, so a box that
        // took the general palette would show.
        QPalette boxes = system;
        boxes.setColor(QPalette::Base, QColor(70, 80, 90));
        boxes.setColor(QPalette::Text, QColor(200, 210, 220));
        QApplication::setPalette(boxes, "QLineEdit");
        Statement s;
        // Both palettes go back before the first check: a failed QCOMPARE returns at once and
        // would leave the altered colours to later tests. The boxes must still hold the colours in
        // force when the window was built.
        QApplication::setPalette(originalBoxes, "QLineEdit");
        QApplication::setPalette(original);
        for (const Control<QLineEdit> name :
             {Form9::Text1, Form9::Text2, Form9::Text3, Form9::Text7}) {
            QCOMPARE(s.box(name)->palette().color(QPalette::Base), QColor(Qt::white));
            QCOMPARE(s.box(name)->palette().color(QPalette::Text), QColor(Qt::black));
        }
        for (const Control<QLineEdit> name :
             {Form9::Text4, Form9::Text5, Form9::Text6, Form9::Text8, Form9::Text9}) {
            QCOMPARE(s.box(name)->palette().color(QPalette::Base), QColor(70, 80, 90));
            QCOMPARE(s.box(name)->palette().color(QPalette::Text), QColor(200, 210, 220));
        }
        const QList<QLabel *> labels = s.ui.window()->findChildren<QLabel *>();
        // The count keeps the loop below from passing on an empty list.
        QCOMPARE(labels.size(), 10);
        for (const QLabel *label : labels) {
            // A child label paints its Window colour only if it fills its own background, so the
            // palette alone would not prove what is seen.
            QVERIFY2(label->autoFillBackground(), qPrintable(label->objectName()));
            QCOMPARE(label->palette().color(QPalette::Window), QColor(40, 50, 60));
        }
    }

    void netProfit_data()
    {
        QTest::addColumn<QStringList>("amounts"); // Text1 onwards
        QTest::addColumn<QString>("profit");
        for (const ProfitCase &row : ProfitCases())
            QTest::newRow(row.name) << row.amounts << row.profit;
    }

    void netProfit()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, profit);
        Statement s;
        s.SetAmounts(amounts);
        s.ui.Click(Form9::Command1);
        COMPARE_TEXT(s.box(Form9::Text9)->text(), profit);
        QVERIFY(s.ui.recorder.messages.isEmpty());
        QCOMPARE(s.ui.focus(), s.box(Form9::Text1));
        // The calculation must leave the amounts as they were typed, not rewrite them in another
        // form.
        for (int i = 0; i < amounts.size(); ++i)
            COMPARE_TEXT(s.box(kAmounts[i])->text(), amounts[i]);
    }

    void allEmptyWarnsThenShowsZero()
    {
        Statement s;
        // If no message came, the callback would not run, this text would remain and the check for
        // an empty box would fail.
        QString profitWhileShown = QStringLiteral("unread");
        // Reads the result while the message is up: empty then and 0 afterwards shows that the
        // result is written after the warning.
        s.ui.recorder.whileShown = [&] { profitWhileShown = s.box(Form9::Text9)->text(); };
        s.ui.Click(Form9::Command1);
        EXPECT_ONLY_MESSAGE(s.ui.recorder, QStringLiteral("何かデータを入力して下さい"),
                            QStringLiteral("メッセージ"), MessageIcon::Warning);
        COMPARE_TEXT(profitWhileShown, QString());
        COMPARE_TEXT(s.box(Form9::Text9)->text(), QStringLiteral("0"));
        QCOMPARE(s.ui.focus(), s.box(Form9::Text1));
    }

    void amountOutOfRangeWarnsAndKeepsTheProfit()
    {
        Statement s;
        // 100 - 250 gives -150, the profit that must survive the failed calculation.
        s.SetAmounts({u"100"_s, u"250"_s});
        s.ui.Click(Form9::Command1);
        // Text5 and Text7 are both beyond the range, yet one warning comes, and the focus goes to
        // Text5, the earlier of the two.
        s.SetAmounts({u"100"_s, u"250"_s, u""_s, u""_s, u"-1e10000"_s, u""_s, u"9e99999"_s});
        s.ui.Click(Form9::Command1);
        QCOMPARE(s.ui.recorder.messages.size(), 1);
        const RecordedMessage &warning = s.ui.recorder.messages.first();
        COMPARE_TEXT(warning.text, QStringLiteral("正しいデータを入力して下さい"));
        QCOMPARE(warning.icon, MessageIcon::Warning);
        COMPARE_TEXT(s.box(Form9::Text9)->text(), QStringLiteral("-150"));
        QCOMPARE(s.ui.focus(), s.box(Form9::Text5));
    }

    void clearEmptiesAllNineBoxes()
    {
        Statement s;
        s.SetAmounts({u"1000"_s, u"600"_s, u""_s, u"50"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s});
        // Gives Text9 a result to lose; if it were still empty, the check on it after clearing
        // would prove nothing.
        s.ui.Click(Form9::Command1);
        s.ui.Click(Form9::Command3);
        for (const Control<QLineEdit> name : kAmounts)
            COMPARE_TEXT(s.box(name)->text(), QString());
        COMPARE_TEXT(s.box(Form9::Text9)->text(), QString());
        QCOMPARE(s.ui.focus(), s.box(Form9::Text1));
    }

    void copyPutsTheNetProfitOnTheClipboardAndSelectsIt()
    {
        Statement s;
        s.SetAmounts({u"100"_s, u"250"_s});
        s.ui.Click(Form9::Command1);
        s.ui.Click(Form9::Command4);
        COMPARE_TEXT(s.ui.clipboard.text, QStringLiteral("-150"));
        EXPECT_ONLY_MESSAGE(s.ui.recorder, QStringLiteral("純利益をコピーしました"),
                            QStringLiteral("メッセージ"), MessageIcon::None);
        // The text is selected although the focus stays on the button.
        COMPARE_TEXT(s.box(Form9::Text9)->selectedText(), QStringLiteral("-150"));
        QCOMPARE(s.ui.focus(), s.ui.find(Form9::Command4));
    }
};

// Makes the QApplication that the widgets need. The .moc file is included after it because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestProfitAndLoss)
#include "tst_profit_and_loss.moc"
