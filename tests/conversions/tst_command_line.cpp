/*
 * Checks how the program's arguments are read into one request: run, help, version, refuse, or an
 * option that lacks its value. Each row gives the arguments without the program's name, the
 * request expected, and the argument a message would quote. Reading goes from left to right and
 * ends at the first argument that settles the request; Qt's own options are stepped over, together
 * with their values.
 */
#include "conversions/command_line.h"

#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;
using zeplo::CommandLine;
using Request = CommandLine::Request;

// Lets the request be a column of the test data, and gives QFETCH its type.
Q_DECLARE_METATYPE(CommandLine::Request)

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("request");
        QTest::addColumn<QString>("argument"); // refused, or lacking its value
        // clang-format off
        QTest::newRow("nothing") << QStringList{} << Request::Run << u""_s;
        QTest::newRow("--help") << QStringList{u"--help"_s} << Request::Help << u""_s;
        QTest::newRow("-h") << QStringList{u"-h"_s} << Request::Help << u""_s;
        QTest::newRow("--version") << QStringList{u"--version"_s} << Request::Version << u""_s;
        // Nothing after --version is looked at, so even the unknown --bogus does not matter.
        QTest::newRow("the first decides") << QStringList{u"--version"_s, u"--help"_s, u"--bogus"_s} << Request::Version << u""_s;
        // On its own, -platform would be reported as lacking its value; help is settled before it
        // is reached.
        QTest::newRow("help before a bad option") << QStringList{u"--help"_s, u"-platform"_s} << Request::Help << u""_s;
        QTest::newRow("unknown option") << QStringList{u"--foo"_s} << Request::Refuse << u"--foo"_s;
        QTest::newRow("no option") << QStringList{u"calculator"_s} << Request::Refuse << u"calculator"_s;
        QTest::newRow("empty") << QStringList{u""_s} << Request::Refuse << u""_s;
        QTest::newRow("one dash of help") << QStringList{u"-help"_s} << Request::Refuse << u"-help"_s;
        QTest::newRow("end of options") << QStringList{u"--"_s} << Request::Refuse << u"--"_s;
        QTest::newRow("Qt's options run") << QStringList{u"-platform"_s, u"offscreen"_s, u"-style"_s, u"fusion"_s, u"-reverse"_s} << Request::Run << u""_s;
        // -display takes ":1" with it and -widgetcount takes nothing, so -h is read as an option
        // of its own.
        QTest::newRow("Qt's options, then help") << QStringList{u"-display"_s, u":1"_s, u"-widgetcount"_s, u"-h"_s} << Request::Help << u""_s;
        QTest::newRow("Qt's options, then unknown") << QStringList{u"-platform"_s, u"xcb"_s, u"extra"_s} << Request::Refuse << u"extra"_s;
        QTest::newRow("two dashes") << QStringList{u"--platform"_s, u"offscreen"_s, u"--reverse"_s} << Request::Run << u""_s;
        // One or two dashes name the same Qt option; a third makes it unknown.
        QTest::newRow("three dashes") << QStringList{u"---platform"_s, u"offscreen"_s} << Request::Refuse << u"---platform"_s;
        QTest::newRow("value after =") << QStringList{u"-style=fusion"_s, u"--stylesheet=a.qss"_s, u"-qmljsdebugger=port:1234"_s} << Request::Run << u""_s;
        // Only some options accept a value after "="; -platform needs it as the next argument, and
        // the whole text is quoted in the refusal.
        QTest::newRow("= for an option without") << QStringList{u"-platform=xcb"_s} << Request::Refuse << u"-platform=xcb"_s;
        // --help is used up as the window title, so --version is the first argument left to
        // decide.
        QTest::newRow("a value is taken whatever it is") << QStringList{u"-qwindowtitle"_s, u"--help"_s, u"--version"_s} << Request::Version << u""_s;
        // The option is quoted as it was typed, with one dash here and two in the next row.
        QTest::newRow("value missing") << QStringList{u"-reverse"_s, u"-platform"_s} << Request::MissingValue << u"-platform"_s;
        QTest::newRow("value missing, two dashes") << QStringList{u"--style"_s} << Request::MissingValue << u"--style"_s;
        // -reverse leaves "fusion" to be read as an argument in its own right, which is no option
        // and so is refused.
        QTest::newRow("flag takes no value") << QStringList{u"-reverse"_s, u"fusion"_s} << Request::Refuse << u"fusion"_s;
        // clang-format on
    }

    void read()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Request, request);
        QFETCH(QString, argument);
        // Holds the UTF-8 bytes that the pointers below refer to, so it must stay in place until
        // the last comparison.
        std::vector<QByteArray> bytes;
        for (const QString &text : arguments)
            bytes.push_back(text.toUtf8());
        // Filled in a second loop, once no more arrays will be added to the vector that owns the
        // bytes.
        std::vector<const char *> pointers;
        for (const QByteArray &one : bytes)
            pointers.push_back(one.constData());
        const CommandLine read = zeplo::ReadCommandLine(pointers);
        QCOMPARE(read.request, request);
        // Built from data and size, so the argument need not end in a NUL.
        QCOMPARE(QString::fromUtf8(read.argument.data(), qsizetype(read.argument.size())),
                 argument);
    }
};

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
