#include "tests/support/text_compare.h"
#include "tests/support/typing.h"
#include "tests/support/ui_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <utility>

using namespace zeplo;
using namespace zeplo::test;

namespace {

QString SpokenName(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible)
        return QString();
    // A screen reader names a control by its label where it has one (on
    // Linux Qt names a combo box by its label alone).
    const auto labels = accessible->relations(QAccessible::Label);
    if (!labels.isEmpty())
        return labels.first().first->text(QAccessible::Name).trimmed();
    return accessible->text(QAccessible::Name).trimmed();
}

bool IsInput(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QListWidget *>(control) ||
           qobject_cast<const QComboBox *>(control);
}

// Every window as the launcher opens it: the launcher itself, then each tool.
struct Opened {
    UiFixture ui;
    QList<QWidget *> controls;
};

std::unique_ptr<Opened> OpenWindow(int index)
{
    auto opened = std::make_unique<Opened>();
    opened->ui.Start();
    QWidget *window =
        index < 0 ? opened->ui.window() : opened->ui.Open(Tools()[std::size_t(index)]);
    if (window) {
        // Captions are fitted as they are first painted.
        window->repaint();
        opened->controls = window->findChild<QWidget *>(QStringLiteral("client"))
                               ->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    }
    return opened;
}

// The ways text from another program reaches a box.
void Paste(QWidget *box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(box, QKeySequence::Paste);
}

// A drop reaches the widget that took the drag as it entered.
void Drop(QWidget *box, const QString &text)
{
    QMimeData dragged;
    dragged.setText(text);
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &drop);
}

} // namespace

// What every window shows a person and tells a screen reader.
class TestEveryWindow : public QObject {
    Q_OBJECT
private:
    void windows()
    {
        QTest::addColumn<int>("index"); // -1 for the launcher, else the tool's in the table
        QTest::newRow("Form3") << -1;
        for (std::size_t tool = 0; tool < Tools().size(); ++tool)
            QTest::newRow(Tools()[tool].design->name) << int(tool);
    }

private Q_SLOTS:
    void everyControlIsNamed_data() { windows(); }

    // A button speaks its caption; a text box, the list and the combo box
    // have a name of their own that tells them apart within the window.
    void everyControlIsNamed()
    {
        QFETCH(int, index);
        const auto opened = OpenWindow(index);
        QVERIFY(!opened->controls.isEmpty());
        QSet<QString> inputNames;
        int inputs = 0;
        for (QWidget *control : std::as_const(opened->controls)) {
            const QString name = SpokenName(control);
            const QByteArray where = control->objectName().toUtf8();
            if (qobject_cast<QAbstractButton *>(control)) {
                QVERIFY2(!name.isEmpty(), QByteArray(where + " says nothing").constData());
            } else if (IsInput(control)) {
                ++inputs;
                QVERIFY2(!name.isEmpty(),
                         QByteArray(where + " has no accessible name").constData());
                QVERIFY2(name == control->accessibleName(),
                         QByteArray(where + " is spoken as " + name.toUtf8() + ", not by its name")
                             .constData());
                QVERIFY2(!inputNames.contains(name),
                         QByteArray(where + " has the name of another control: " + name.toUtf8())
                             .constData());
                inputNames.insert(name);
            }
        }
        QVERIFY2(index < 0 || inputs > 0, "a tool window without a box");
    }

    void everyBoxKeepsOneLine_data() { windows(); }

    // A box of one line keeps no line end of what it is given, pasted with
    // Ctrl+V, dropped or committed by an input method, as a spreadsheet's cell
    // brings one: what it shows is what it reads. A line end between two
    // values stays, for the window to refuse them.
    void everyBoxKeepsOneLine()
    {
        QFETCH(int, index);
        const auto opened = OpenWindow(index);
        const struct {
            const char *name;
            void (*give)(QWidget *, const QString &);
        } ways[] = {{"pasted", &Paste}, {"dropped", &Drop}, {"committed", &TypeText}};
        const struct {
            QString given;
            QString kept;
        } texts[] = {
            {QStringLiteral("\r\n2008/10/28\r\n"), QStringLiteral("2008/10/28")},
            {QStringLiteral("1,000\n2,000\n"), QStringLiteral("1,000\n2,000")},
        };
        const QList<QLineEdit *> boxes = opened->ui.window()->findChildren<QLineEdit *>();
        for (QLineEdit *box : boxes) {
            for (const auto &way : ways) {
                for (const auto &text : texts) {
                    box->clear();
                    way.give(box, text.given);
                    const QString where = box->objectName() + u' ' + QLatin1String(way.name);
                    QVERIFY2(box->text() == text.kept,
                             qPrintable(where + QStringLiteral(": ") + CodePoints(box->text())));
                }
            }
        }
    }

    void everyCaptionFits_data() { windows(); }

    // No caption is cut off by its control in the installed Japanese faces:
    // a label's wrapped lines fit its height, a button's line its width.
    void everyCaptionFits()
    {
        QFETCH(int, index);
        const auto opened = OpenWindow(index);
        QVERIFY(!opened->controls.isEmpty());
        for (QWidget *control : std::as_const(opened->controls)) {
            const QByteArray where = control->objectName().toUtf8();
            if (auto *label = qobject_cast<QLabel *>(control)) {
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         QByteArray(where + " is cut off at the bottom: " + label->text().toUtf8())
                             .constData());
            } else if (auto *button = qobject_cast<QPushButton *>(control)) {
                QStyleOptionButton option;
                option.initFrom(button);
                const QRect room =
                    button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= room.width(),
                         QByteArray(where + " is cut off at the sides: " + button->text().toUtf8())
                             .constData());
            }
        }
    }
};

QTEST_MAIN(TestEveryWindow)
#include "tst_every_window.moc"
