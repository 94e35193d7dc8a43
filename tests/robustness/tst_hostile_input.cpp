// Every window against the texts a user can type or paste: each text goes into
// every text box and combo-box field of the window, then each button but "戻る"
// is pressed. Windows are found at run time from the launcher's tools and
// their controls by kind, so each window that is added is covered as it lands.
#include "shell/message_texts.h"
#include "tests/support/typing.h"
#include "tests/support/ui_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zeplo;
using namespace zeplo::test;

namespace {

constexpr QStringView kBack = u"戻る";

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
    const QList<QLineEdit *> boxes = window->findChildren<QLineEdit *>();
    for (QLineEdit *box : boxes) {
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

private Q_SLOTS:
    void everyButtonOnHostileText_data()
    {
        QTest::addColumn<int>("tool"); // in the table
        QTest::addColumn<QString>("text");
        for (std::size_t tool = 0; tool < Tools().size(); ++tool) {
            const QList<HostileText> hostileTexts = HostileTexts();
            for (const HostileText &hostile : hostileTexts) {
                QTest::addRow("%s, %s", Tools()[tool].design->name, hostile.name)
                    << int(tool) << hostile.text;
            }
        }
    }

    void everyButtonOnHostileText()
    {
        QFETCH(int, tool);
        QFETCH(QString, text);
        UiFixture ui;
        ui.Start();
        DesignedWindow *window = ui.Open(Tools()[std::size_t(tool)]);
        QVERIFY(window);
        const QString windowName = window->objectName();

        QList<QByteArray> buttons;
        QByteArray back;
        const QList<QPushButton *> pushButtons = window->findChildren<QPushButton *>();
        for (const QPushButton *button : pushButtons) {
            if (button->text() == kBack)
                back = button->objectName().toLatin1();
            else
                buttons.append(button->objectName().toLatin1());
        }
        QVERIFY2(!back.isEmpty(), qPrintable(windowName));

        for (const QByteArray &button : std::as_const(buttons)) {
            // Every field gets the text again, as a user would type it, since
            // the button before may have cleared or filled some.
            QHash<QString, QString> typed;
            const QList<QLineEdit *> fields = InputFields(window);
            for (QLineEdit *field : fields) {
                field->clear();
                TypeText(field, text);
                typed.insert(FieldName(field), field->text());
            }
            const qsizetype shownBefore = ui.recorder.messages.size();

            ui.Click(Control<QPushButton>{button.constData()});

            const QString where = windowName + u' ' + QString::fromLatin1(button);
            QVERIFY2(ui.window() == window, qPrintable(where + QStringLiteral(" left its window")));
            QVERIFY2(ui.strayDialog().isNull(),
                     qPrintable(where + QStringLiteral(" opened the dialog ") + ui.strayDialog()));
            for (qsizetype i = shownBefore; i < ui.recorder.messages.size(); ++i) {
                const RecordedMessage &message = ui.recorder.messages.at(i);
                QVERIFY2(IsProgramMessage(message),
                         qPrintable(where + QStringLiteral(" showed \"%1\" titled \"%2\"")
                                                .arg(message.text, message.title)));
            }
            const QList<QLineEdit *> fieldsAfter = InputFields(window);
            for (QLineEdit *field : fieldsAfter) {
                const QString name = FieldName(field);
                if (field->text() != typed.value(name)) {
                    QVERIFY2(IsProgramText(field->text()),
                             qPrintable(where + QStringLiteral(" wrote \"%1\" into %2")
                                                    .arg(field->text().left(80), name)));
                }
            }
        }

        ui.Click(Control<QPushButton>{back.constData()});
        QVERIFY(ui.window());
        QCOMPARE(ui.window()->objectName(), QStringLiteral("Form3"));
    }
};

QTEST_MAIN(TestHostileInput)

#include "tst_hostile_input.moc"
