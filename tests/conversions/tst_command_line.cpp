#include "conversions/command_line.h"

#include <QTest>

#include <vector>

using zeplo::CommandLine;
using Request = CommandLine::Request;

Q_DECLARE_METATYPE(CommandLine::Request)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("request");
        QTest::addColumn<QString>("argument"); // refused, or lacking its value
        // clang-format off
        QTest::newRow("nothing") << QStringList{} << Request::Run << "";
        QTest::newRow("--help") << QStringList{"--help"} << Request::Help << "";
        QTest::newRow("-h") << QStringList{"-h"} << Request::Help << "";
        QTest::newRow("--version") << QStringList{"--version"} << Request::Version << "";
        QTest::newRow("the first decides") << QStringList{"--version", "--help", "--bogus"} << Request::Version << "";
        QTest::newRow("help before a bad option") << QStringList{"--help", "-platform"} << Request::Help << "";
        QTest::newRow("unknown option") << QStringList{"--foo"} << Request::Refuse << "--foo";
        QTest::newRow("no option") << QStringList{"calculator"} << Request::Refuse << "calculator";
        QTest::newRow("empty") << QStringList{""} << Request::Refuse << "";
        QTest::newRow("one dash of help") << QStringList{"-help"} << Request::Refuse << "-help";
        QTest::newRow("end of options") << QStringList{"--"} << Request::Refuse << "--";
        QTest::newRow("Qt's options run") << QStringList{"-platform", "offscreen", "-style", "fusion", "-reverse"} << Request::Run << "";
        QTest::newRow("Qt's options, then help") << QStringList{"-display", ":1", "-widgetcount", "-h"} << Request::Help << "";
        QTest::newRow("Qt's options, then unknown") << QStringList{"-platform", "xcb", "extra"} << Request::Refuse << "extra";
        QTest::newRow("two dashes") << QStringList{"--platform", "offscreen", "--reverse"} << Request::Run << "";
        QTest::newRow("three dashes") << QStringList{"---platform", "offscreen"} << Request::Refuse << "---platform";
        QTest::newRow("value after =") << QStringList{"-style=fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:1234"} << Request::Run << "";
        QTest::newRow("= for an option without") << QStringList{"-platform=xcb"} << Request::Refuse << "-platform=xcb";
        QTest::newRow("a value is taken whatever it is") << QStringList{"-qwindowtitle", "--help", "--version"} << Request::Version << "";
        QTest::newRow("value missing") << QStringList{"-reverse", "-platform"} << Request::MissingValue << "-platform";
        QTest::newRow("value missing, two dashes") << QStringList{"--style"} << Request::MissingValue << "--style";
        QTest::newRow("flag takes no value") << QStringList{"-reverse", "fusion"} << Request::Refuse << "fusion";
        // clang-format on
    }

    void read()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Request, request);
        QFETCH(QString, argument);
        std::vector<QByteArray> bytes;
        for (const QString &text : arguments)
            bytes.push_back(text.toUtf8());
        std::vector<const char *> pointers;
        for (const QByteArray &one : bytes)
            pointers.push_back(one.constData());
        const CommandLine read = zeplo::ReadCommandLine(pointers);
        QCOMPARE(read.request, request);
        QCOMPARE(QString::fromUtf8(read.argument.data(), qsizetype(read.argument.size())),
                 argument);
    }
};

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
