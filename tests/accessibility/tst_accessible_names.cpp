/*
 * Opens a window of the program for each data row and asks Qt's accessibility layer what name each
 * of its controls has. A row picks either the launcher or one tool, and the test body starts a
 * UiFixture of its own for it, so rows share no window. Buttons need only some name; inputs also
 * need one that no earlier input of the same window has used.
 */
#include "tests/support/ui_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTest>

using namespace zeplo;
using namespace zeplo::test;

// Lets a Tool travel through a test data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(zeplo::Tool)

namespace {

// A control without an accessible interface and one whose name is only blanks both come out empty,
// so the caller's one check catches both.
QString spokenName(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
}

// qobject_cast accepts subclasses too. A control that is neither a button nor one of these kinds,
// such as a label, is passed over by the test.
bool isInput(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QListWidget *>(control)
           || qobject_cast<const QComboBox *>(control);
}

} // namespace

// What a screen reader says for each control of every window: a button its
// caption, a text box, the list and the combo box a name of their own that
// tells them apart from the other controls of the window.
class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void everyControlIsNamed_data()
    {
        QTest::addColumn<bool>("launcher");
        QTest::addColumn<Tool>("tool");
        // The tool here only fills the column: with launcher true the test takes the main window
        // and does not open a tool.
        QTest::newRow("launcher") << true << Tool::DayCount;
        const std::pair<const char *, Tool> tools[] = {
            {"day count", Tool::DayCount},         {"today", Tool::Today},
            {"tally counter", Tool::TallyCounter}, {"age", Tool::Age},
            {"day of week", Tool::DayOfWeek},      {"consumption tax", Tool::ConsumptionTax},
            {"era conversion", Tool::EraConversion}, {"profit and loss", Tool::ProfitAndLoss},
            {"zodiac table", Tool::ZodiacTable},
        };
        for (const auto &[name, tool] : tools)
            QTest::newRow(name) << false << tool;
    }

    void everyControlIsNamed()
    {
        QFETCH(bool, launcher);
        QFETCH(Tool, tool);
        UiFixture ui;
        ui.start();
        QWidget *window = launcher ? ui.window() : ui.open(tool);
        QVERIFY(window);

        // Direct children only, so that the inner widgets of a list or combo box are not judged as
        // controls. The window must have a child named "client", since the result is used at once.
        const QList<QWidget *> controls =
            window->findChild<QWidget *>(QStringLiteral("client"))->findChildren<QWidget *>(
                QString(), Qt::FindDirectChildrenOnly);
        // Without this, a window with no controls would pass, the loop having nothing to check.
        QVERIFY(!controls.isEmpty());
        QSet<QString> inputNames;
        int inputs = 0;
        for (QWidget *control : controls) {
            const QString name = spokenName(control);
            const QByteArray where = control->objectName().toUtf8();
            if (qobject_cast<QAbstractButton *>(control)) {
                QVERIFY2(!name.isEmpty(), where + " says nothing");
            } else if (isInput(control)) {
                ++inputs;
                QVERIFY2(!name.isEmpty(), where + " has no accessible name");
                QVERIFY2(!inputNames.contains(name), where + " has the name of another control: " + name.toUtf8());
                inputNames.insert(name);
            }
        }
        // A tool window must show at least one input, or the uniqueness check would have proved
        // nothing; the launcher may have buttons alone.
        QVERIFY(launcher || inputs > 0);
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessible_names.moc"
