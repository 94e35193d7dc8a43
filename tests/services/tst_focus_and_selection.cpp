#include "services/focus_and_selection.h"

#include "tests/support/text_compare.h"

#include <QApplication>
#include <QLineEdit>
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
        activate(&main);
        button->setFocus();
    }

    static void activate(QWidget *window)
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // As when a message box closes: the window is active again, and the
    // events that its activation posted have run.
    void reactivateMain()
    {
        activate(&main);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QWidget main;
    QWidget other;
    QLineEdit *box;
    QPushButton *button;
};

} // namespace

class TestFocusAndSelection : public QObject {
    Q_OBJECT

private slots:
    // A box without the focus loses its selection when its window is
    // activated; one selected while another window was active keeps it.
    void selectionOutlastsTheReactivation()
    {
        TwoWindows w;
        TwoWindows::activate(&w.other);
        zeplo::SelectAllText(w.box);
        w.reactivateMain();
        COMPARE_TEXT(w.box->selectedText(), QStringLiteral("平成20年"));
        QCOMPARE(QApplication::focusWidget(), w.button);
    }

    // A selection of any part is kept the same way.
    void keptSelectionOutlastsTheReactivation()
    {
        TwoWindows w;
        TwoWindows::activate(&w.other);
        w.box->setSelection(1, 3);
        zeplo::KeepSelection(w.box);
        w.reactivateMain();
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
        TwoWindows::activate(&w.other);
        zeplo::SelectAllText(w.box);
        if (replaceText)
            w.box->setText(QStringLiteral("令和1年"));
        else
            w.box->setSelection(0, 2);
        w.reactivateMain();
        QVERIFY(!w.box->hasSelectedText());
        COMPARE_TEXT(w.box->text(),
                     replaceText ? QStringLiteral("令和1年") : QStringLiteral("平成20年"));
    }
};

QTEST_MAIN(TestFocusAndSelection)
#include "tst_focus_and_selection.moc"
