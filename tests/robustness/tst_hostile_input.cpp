// Every window against the texts a user can type or paste: each text goes into
// every text box and combo-box field of the window, then each button but "戻る"
// is pressed. Windows are found at run time from the launcher's tools and
// their controls by kind, so each window that is added is covered as it lands.
#include "shell/messages.h"
#include "tests/support/typing.h"
#include "tests/support/ui_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zeplo;
using namespace zeplo::test;

Q_DECLARE_METATYPE(zeplo::Tool)

namespace {

constexpr Tool kLastTool = Tool::ZodiacTable;
const QString kBack = QStringLiteral("戻る");

struct HostileText {
    const char *name;
    QString text;
};

QList<HostileText> HostileTexts()
{
    const QChar nul(u'\0');
    return {
        {"empty", QString()},
        {"blanks", QStringLiteral("  \t  ")},
        {"U+3000 alone", QStringLiteral("\u3000")},
        {"30,000 digits", QString(30000, u'9')},
        {"1e999999999", QStringLiteral("1e999999999")},
        {"-1e999999999", QStringLiteral("-1e999999999")},
        {"U+2212 minus zero", QStringLiteral("\u22120")},
        {"minus zero fraction", QStringLiteral("-0.0")},
        {"lone high surrogate", QString(QChar(0xD83D))},
        {"lone low surrogate after digits", QStringLiteral("12") + QChar(0xDE00)},
        {"emoji", QStringLiteral("😀")},
        {"digits and emoji", QStringLiteral("１２😀")},
        {"right-to-left marks", QStringLiteral("\u200F12\u202E2008/10/28\u202C")},
        {"NUL alone", QString(nul)},
        {"NUL inside", QStringLiteral("12") + nul + QStringLiteral("34")},
        {"line break", QStringLiteral("2008/10/28\n5")},
    };
}

// The program's own messages: the input warnings, and the copy
// confirmations, which all end in "コピーしました".
bool IsProgramMessage(const RecordedMessage &message)
{
    if (message.title != messages::kMessageTitle)
        return false;
    if (message.icon == MessageIcon::None)
        return message.text.endsWith(QStringLiteral("コピーしました"));
    static const QStringView warnings[] = {
        messages::kEnterDateCorrectly, messages::kEnterInDateForm,  messages::kClickDisplayChoice,
        messages::kEnterSomeData,      messages::kEnterCorrectData, messages::kEnterSomeValue,
        messages::kValueInvalid,
    };
    return message.icon == MessageIcon::Warning &&
           std::find(std::begin(warnings), std::end(warnings), message.text) != std::end(warnings);
}

// A text the program wrote into a box: short, printable throughout (no
// control character, line break, surrogate half or bidi mark, which only the
// input holds), and no NaN or infinity of a broken number.
bool IsProgramText(const QString &text)
{
    if (text.size() > 64)
        return false;
    if (text.contains(QStringLiteral("nan"), Qt::CaseInsensitive) ||
        text.contains(QStringLiteral("inf"), Qt::CaseInsensitive))
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// The line edits that take input: the text boxes, and the field of each
// editable combo box.
QList<QLineEdit *> InputFields(QWidget *window)
{
    QList<QLineEdit *> fields;
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        const auto *combo = qobject_cast<QComboBox *>(box->parentWidget());
        if (!combo || combo->isEditable())
            fields.append(box);
    }
    return fields;
}

QString FieldName(const QLineEdit *field)
{
    return qobject_cast<QComboBox *>(field->parentWidget()) ? field->parentWidget()->objectName()
                                                            : field->objectName();
}

} // namespace

class TestHostileInput : public QObject {
    Q_OBJECT

private slots:
    void everyButtonOnHostileText_data()
    {
        QTest::addColumn<Tool>("tool");
        QTest::addColumn<QString>("text");
        for (int tool = 0; tool <= int(kLastTool); ++tool) {
            for (const HostileText &hostile : HostileTexts()) {
                QTest::addRow("launcher button %d, %s", tool + 1, hostile.name)
                    << Tool(tool) << hostile.text;
            }
        }
    }

    void everyButtonOnHostileText()
    {
        QFETCH(Tool, tool);
        QFETCH(QString, text);
        UiFixture ui;
        ui.start();
        DesignedWindow *window = ui.open(tool);
        QVERIFY(window);
        const QString windowName = window->objectName();

        QStringList buttons;
        QString back;
        for (const QPushButton *button : window->findChildren<QPushButton *>()) {
            if (button->text() == kBack)
                back = button->objectName();
            else
                buttons.append(button->objectName());
        }
        QVERIFY2(!back.isEmpty(), qPrintable(windowName));

        for (const QString &button : std::as_const(buttons)) {
            // Every field gets the text again, as a user would type it, since
            // the button before may have cleared or filled some.
            QHash<QString, QString> typed;
            for (QLineEdit *field : InputFields(window)) {
                field->clear();
                TypeText(field, text);
                typed.insert(FieldName(field), field->text());
            }
            const qsizetype shownBefore = ui.recorder.messages.size();

            ui.click(qPrintable(button));

            const QString where = windowName + u' ' + button;
            QVERIFY2(ui.window() == window, qPrintable(where + QStringLiteral(" left its window")));
            QVERIFY2(!ui.strayDialogSeen(), qPrintable(where + QStringLiteral(" opened a dialog")));
            for (qsizetype i = shownBefore; i < ui.recorder.messages.size(); ++i) {
                const RecordedMessage &message = ui.recorder.messages.at(i);
                QVERIFY2(IsProgramMessage(message),
                         qPrintable(where + QStringLiteral(" showed \"%1\" titled \"%2\"")
                                                .arg(message.text, message.title)));
            }
            for (QLineEdit *field : InputFields(window)) {
                const QString name = FieldName(field);
                if (field->text() != typed.value(name)) {
                    QVERIFY2(IsProgramText(field->text()),
                             qPrintable(where + QStringLiteral(" wrote \"%1\" into %2")
                                                    .arg(field->text().left(80), name)));
                }
            }
        }

        ui.click(qPrintable(back));
        QVERIFY(ui.window());
        QCOMPARE(ui.window()->objectName(), QStringLiteral("Form3"));
    }
};

QTEST_MAIN(TestHostileInput)

#include "tst_hostile_input.moc"
