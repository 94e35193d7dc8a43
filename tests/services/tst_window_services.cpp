#include "services/focus_and_selection.h"
#include "services/japanese_setup.h"
#include "services/message_box.h"

#include "tests/support/text_compare.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using zeplo::MessageIcon;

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

class TestWindowServices : public QObject {
    Q_OBJECT

private slots:
    void messageBox_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("expectedIcon");
        QTest::newRow("warning") << int(MessageIcon::Warning) << u"日付を正しく入力して下さい"_qs
                                 << u"日付を正しく入力して下さい"_qs << int(QMessageBox::Warning);
        QTest::newRow("no icon, lines split by CR alone")
            << int(MessageIcon::None) << u"\u3000 ZEPLO\r\r Ver3.00"_qs
            << u"\u3000 ZEPLO\n\n Ver3.00"_qs << int(QMessageBox::NoIcon);
    }

    // The real message box: its title, icon, text and the OK button alone.
    void messageBox()
    {
        QFETCH(int, icon);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, expectedIcon);
        // What the box shows is read while it is up, then it is closed, so
        // that a failed check cannot leave it waiting for a person.
        struct Shown {
            QString title, text;
            int icon = -1;
            Qt::TextFormat format = Qt::AutoText;
            QList<QMessageBox::StandardButton> buttons;
        } seen;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = {box->windowTitle(), box->text(), int(box->icon()), box->textFormat(), {}};
            for (QAbstractButton *button : box->buttons())
                seen.buttons.append(box->standardButton(button));
            box->buttons().first()->click();
        });
        zeplo::MessageBoxPresenter().ShowMessage(text, u"メッセージ", MessageIcon(icon));
        COMPARE_TEXT(seen.title, QStringLiteral("メッセージ"));
        QCOMPARE(seen.icon, expectedIcon);
        COMPARE_TEXT(seen.text, shown);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }

    // Qt's own texts are Japanese where Qt's translations are installed;
    // where they are not, they stay English and nothing else changes.
    void qtTextsInJapanese()
    {
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        QTemporaryDir empty;
        QVERIFY(!zeplo::InstallQtTranslation(empty.path()));
        COMPARE_TEXT(QCoreApplication::translate("QLineEdit", "&Paste"), paste);
        QVERIFY2(zeplo::InstallQtTranslation(zeplo::QtTranslationsDirectory()),
                 "Qt's Japanese translation is missing: install qt6-translations-l10n");
        QVERIFY2(QCoreApplication::translate("QLineEdit", "&Paste").startsWith(u"貼り付け"),
                 qPrintable(QCoreApplication::translate("QLineEdit", "&Paste")));
    }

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

QTEST_MAIN(TestWindowServices)
#include "tst_window_services.moc"
