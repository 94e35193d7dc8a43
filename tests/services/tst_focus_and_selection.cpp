#include "services/focus_and_selection.h"

#include "tests/support/text_compare.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with a box and a button, and a second window that takes the
// activation from it as a message box does.
struct TwoWindows {
    TwoWindows()
    {
        auto *layout = new QVBoxLayout(&main);
        box = new QLineEdit(QStringLiteral("平成20年"), &main);
        button = new QPushButton(QStringLiteral("コピー"), &main);
        layout->addWidget(box);
        layout->addWidget(button);
        other.show();
        main.show();
        Activate(&main);
        button->setFocus();
    }

    static void Activate(QWidget *window)
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // As when a message box closes: the window is active again, and the
    // events that its activation posted have run.
    void ReactivateMain()
    {
        Activate(&main);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QWidget main;
    QWidget other;
    QLineEdit *box;
    QPushButton *button;
};

// A box far narrower than the texts below, and a twin of it beside it in the
// same window, so that both are drawn in the same state: without the focus,
// which a button has, as a tool's result box is.
struct NarrowBoxes {
    NarrowBoxes()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QLineEdit *each : {box, twin}) {
            each->setFixedWidth(60);
            layout->addWidget(each);
        }
        layout->addWidget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        button->setFocus();
    }

    // What the box draws of its text from its left edge: the columns that
    // its text's first characters cover, as the twin draws those characters
    // alone, selected as the box's are. Equal only where the box shows its
    // text from the first character.
    QString StartShown(qsizetype characters)
    {
        twin->clear();
        const QImage empty = twin->grab().toImage();
        twin->setText(box->text().first(characters));
        if (box->hasSelectedText())
            zeplo::SelectAllText(twin);
        const QImage start = twin->grab().toImage();
        const QImage drawn = box->grab().toImage();
        // The columns the start's characters draw in, inside the frame: from
        // two after the first (the box's caret, drawn beside a selection, may
        // stand there) to one before the last (the next character may begin
        // right beside it).
        int first = -1;
        int last = -1;
        for (int x = 3; x < start.width() - 3; ++x) {
            for (int y = 3; y < start.height() - 3; ++y) {
                if (start.pixel(x, y) != empty.pixel(x, y)) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
        }
        if (last - first < 4)
            return QStringLiteral("the start draws nothing");
        for (int x = first + 2; x < last; ++x) {
            for (int y = 0; y < start.height(); ++y) {
                if (drawn.pixel(x, y) != start.pixel(x, y))
                    return QStringLiteral("column %1 differs from the text's start").arg(x);
            }
        }
        return {};
    }

    QWidget window;
    QLineEdit *box = new QLineEdit(&window);
    QLineEdit *twin = new QLineEdit(&window);
    QPushButton *button = new QPushButton(QStringLiteral("コピー"), &window);
};

// A single-selection list of three rows with room below them, shown.
struct ThreeRows {
    ThreeRows()
    {
        list.addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
        list.setSelectionMode(QAbstractItemView::SingleSelection);
        zeplo::KeepRowChosen(&list);
        list.resize(200, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setFocus();
    }

    void Click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                          list.visualItemRect(list.item(row)).center());
    }

    QStringList chosen() const
    {
        QStringList rows;
        const QList<QListWidgetItem *> selected = list.selectedItems();
        for (const QListWidgetItem *item : selected)
            rows << item->text();
        return rows;
    }

    QListWidget list;
};

} // namespace

class TestFocusAndSelection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A box without the focus loses its selection when its window is
    // activated; one selected while another window was active keeps it.
    void selectionOutlastsTheReactivation()
    {
        TwoWindows w;
        TwoWindows::Activate(&w.other);
        zeplo::SelectAllText(w.box);
        w.ReactivateMain();
        COMPARE_TEXT(w.box->selectedText(), QStringLiteral("平成20年"));
        QCOMPARE(QApplication::focusWidget(), w.button);
    }

    // A result longer than its box shows its first characters: a loss its
    // minus, an era date its era. Qt would scroll to the caret, at the end.
    void resultIsShownFromItsStart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a long loss") << QStringLiteral("-12345298902345678901");
        QTest::newRow("an era date") << QStringLiteral("令和8年12月21日 (月曜日)");
    }

    void resultIsShownFromItsStart()
    {
        QFETCH(QString, text);
        NarrowBoxes w;
        zeplo::ShowResult(w.box, text);
        COMPARE_TEXT(w.box->text(), text);
        COMPARE_TEXT(w.StartShown(3), QString());
        // And still once the whole of it is selected, as a copy selects it.
        zeplo::SelectAllText(w.box);
        COMPARE_TEXT(w.box->selectedText(), text);
        COMPARE_TEXT(w.StartShown(3), QString());
    }

    // A box whose text is selected while a message box is up shows its start
    // again when Qt has dropped the selection and it is selected once more.
    void reselectedTextIsShownFromItsStart()
    {
        TwoWindows w;
        w.box->setFixedWidth(60);
        zeplo::ShowResult(w.box, QStringLiteral("-12345298902345678901"));
        TwoWindows::Activate(&w.other);
        zeplo::SelectAllText(w.box);
        w.ReactivateMain();
        COMPARE_TEXT(w.box->selectedText(), QStringLiteral("-12345298902345678901"));
        QCOMPARE(w.box->cursorPosition(), 0);
    }

    // A selection of any part is kept the same way.
    void keptSelectionOutlastsTheReactivation()
    {
        TwoWindows w;
        TwoWindows::Activate(&w.other);
        w.box->setSelection(1, 3);
        zeplo::KeepSelection(w.box);
        w.ReactivateMain();
        QCOMPARE(w.box->selectionStart(), 1);
        COMPARE_TEXT(w.box->selectedText(), QStringLiteral("成20"));
    }

    void selectionInTheActiveWindow()
    {
        TwoWindows w;
        zeplo::SelectAllText(w.box);
        QCoreApplication::processEvents();
        COMPARE_TEXT(w.box->selectedText(), QStringLiteral("平成20年"));
        QCOMPARE(QApplication::focusWidget(), w.button);
    }

    // What happened to the box meanwhile is left alone: text typed in, or a
    // selection of its own, which Qt's rule then drops as usual.
    void changedBoxIsLeftAlone_data()
    {
        QTest::addColumn<bool>("replaceText");
        QTest::newRow("text replaced") << true;
        QTest::newRow("part selected") << false;
    }

    void changedBoxIsLeftAlone()
    {
        QFETCH(bool, replaceText);
        TwoWindows w;
        TwoWindows::Activate(&w.other);
        zeplo::SelectAllText(w.box);
        if (replaceText)
            w.box->setText(QStringLiteral("令和1年"));
        else
            w.box->setSelection(0, 2);
        w.ReactivateMain();
        QVERIFY(!w.box->hasSelectedText());
        COMPARE_TEXT(w.box->text(),
                     replaceText ? QStringLiteral("令和1年") : QStringLiteral("平成20年"));
    }

    // Whatever would leave the list with no row keeps the one chosen last.
    void chosenRowStays_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+click on it") << "ctrl click";
        QTest::newRow("Ctrl+Space on it") << "ctrl space";
        QTest::newRow("a click below the last row") << "click below";
        QTest::newRow("a deselection") << "deselect";
        QTest::newRow("the selection cleared") << "clear";
    }

    void chosenRowStays()
    {
        QFETCH(QString, way);
        ThreeRows w;
        w.Click(1);
        QCOMPARE(w.chosen(), QStringList{QStringLiteral("二")});
        if (way == u"ctrl click")
            w.Click(1, Qt::ControlModifier);
        else if (way == u"ctrl space")
            QTest::keyClick(&w.list, Qt::Key_Space, Qt::ControlModifier);
        else if (way == u"click below")
            QTest::mouseClick(w.list.viewport(), Qt::LeftButton, {},
                              QPoint(10, w.list.viewport()->height() - 5));
        else if (way == u"deselect")
            w.list.selectionModel()->select(w.list.model()->index(1, 0),
                                            QItemSelectionModel::Deselect);
        else
            w.list.clearSelection();
        QCOMPARE(w.chosen(), QStringList{QStringLiteral("二")});
        QCOMPARE(w.list.currentRow(), 1);
    }

    // Choosing goes on as before: with the mouse, the keys, Ctrl held or not.
    void anotherRowIsChosen()
    {
        ThreeRows w;
        QVERIFY(w.chosen().isEmpty());
        w.Click(2, Qt::ControlModifier);
        QCOMPARE(w.chosen(), QStringList{QStringLiteral("三")});
        QTest::keyClick(&w.list, Qt::Key_Up);
        QCOMPARE(w.chosen(), QStringList{QStringLiteral("二")});
        w.Click(0);
        QCOMPARE(w.chosen(), QStringList{QStringLiteral("一")});
    }
};

QTEST_MAIN(TestFocusAndSelection)
#include "tst_focus_and_selection.moc"
