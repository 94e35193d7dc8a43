#include "services/message_box.h"

#include "tests/support/text_compare.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using zeplo::MessageIcon;

class TestMessageBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messageBox_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("expectedIcon");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("description");
        // Orca 43 (with Qt 6.4) says a warning's text itself, Orca 48 from
        // its description only.
        const QString warningDescription =
            QT_VERSION < QT_VERSION_CHECK(6, 8, 0) ? QString() : u"日付を正しく入力して下さい"_s;
        QTest::newRow("warning") << int(MessageIcon::Warning) << u"日付を正しく入力して下さい"_s
                                 << u"日付を正しく入力して下さい"_s << int(QMessageBox::Warning)
                                 << int(QAccessible::AlertMessage) << warningDescription;
        QTest::newRow("no icon, lines split by CR alone")
            << int(MessageIcon::None) << u"\u3000 ZEPLO\r\r Ver3.00"_s
            << u"\u3000 ZEPLO\n\n Ver3.00"_s << int(QMessageBox::NoIcon) << int(QAccessible::Dialog)
            << u"\u3000 ZEPLO\n\n Ver3.00"_s;
    }

    // The real message box: its title, icon, text and the OK button alone;
    // and as a screen reader has it, a warning an alert, any other a dialog
    // that carries its text as its description.
    void messageBox()
    {
        QFETCH(int, icon);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, expectedIcon);
        QFETCH(int, role);
        QFETCH(QString, description);
        // What the box shows is read while it is up, then it is closed, so
        // that a failed check cannot leave it waiting for a person.
        struct Shown {
            QString title, text;
            int icon = -1;
            Qt::TextFormat format = Qt::AutoText;
            QList<QMessageBox::StandardButton> buttons;
            int role = -1;
            QString name, description;
        } seen;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = {box->windowTitle(),
                    box->text(),
                    int(box->icon()),
                    box->textFormat(),
                    {},
                    -1,
                    {},
                    {}};
            if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box)) {
                seen.role = accessible->role();
                seen.name = accessible->text(QAccessible::Name);
                seen.description = accessible->text(QAccessible::Description);
            }
            const QList<QAbstractButton *> buttons = box->buttons();
            for (QAbstractButton *button : buttons)
                seen.buttons.append(box->standardButton(button));
            box->buttons().constFirst()->click();
        });
        zeplo::MessageBoxPresenter().ShowMessage(text, u"メッセージ", MessageIcon(icon));
        COMPARE_TEXT(seen.title, QStringLiteral("メッセージ"));
        QCOMPARE(seen.icon, expectedIcon);
        COMPARE_TEXT(seen.text, shown);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QCOMPARE(seen.role, role);
        COMPARE_TEXT(seen.name, QStringLiteral("メッセージ"));
        COMPARE_TEXT(seen.description, description);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_message_box.moc"
