/*
 * Checks two yes-or-no questions asked of the text of a Qt message: whether it complains about the
 * runtime directory, and whether it says that the connection to the display is gone. Each table
 * pairs a message with the expected answer and adds near misses, so that a looser match would
 * fail.
 */
#include "conversions/qt_messages.h"

#include <QTest>

class TestQtMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt's words of a runtime directory it cannot use, as Qt 6.4 and 6.8
    // give them, and others of QStandardPaths that are said.
    void runtimeDirectory_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("leftOut");
        // clang-format off
        QTest::newRow("mode") << QByteArray("QStandardPaths: wrong permissions on runtime directory /run/user/1000, 0777 instead of 0700") << true;
        QTest::newRow("owner") << QByteArray("QStandardPaths: runtime directory '/r' is not owned by UID 1000, but a directory permissions 0700 owned by UID 0 GID 0") << true;
        QTest::newRow("a file") << QByteArray("QStandardPaths: runtime directory '/r' is not a directory, but a regular file permissions 0644 owned by UID 0 GID 0") << true;
        QTest::newRow("not to be made") << QByteArray("QStandardPaths: error creating runtime directory '/a/b' (No such file or directory)") << true;
        // This wording names the variable and lacks the words "runtime directory", so looking for
        // that one phrase would miss it.
        QTest::newRow("none named") << QByteArray("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'") << true;
        // The prefix alone is not enough, and in the next row neither is the phrase alone: a
        // warning about another directory, or from another category, must still be shown.
        QTest::newRow("another of QStandardPaths") << QByteArray("QStandardPaths: wrong ownership on config directory /c") << false;
        QTest::newRow("another's words of it") << QByteArray("qt.qpa.wayland: runtime directory") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // clang-format on
    }

    void runtimeDirectory()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, leftOut);
        QCOMPARE(zeplo::IsRuntimeDirectoryWarning(message.toStdString()), leftOut);
    }

    void displayLost_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("lost");
        // clang-format off
        QTest::newRow("the X server") << QByteArray("The X11 connection broke (error 1). Did the X11 server die?") << true;
        QTest::newRow("the compositor") << QByteArray("The Wayland connection broke. Did the Wayland compositor die?") << true;
        // Wayland has two wordings for a lost connection, and both have to count.
        QTest::newRow("the compositor's error") << QByteArray("The Wayland connection experienced a fatal error: Protocol error") << true;
        // An X error reports one failed request, not a broken connection, so it must not be taken
        // for a lost display.
        QTest::newRow("an X error") << QByteArray("qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow)") << false;
        // The words count only at the start of the message; a text that merely quotes them is not
        // a lost display.
        QTest::newRow("quoted later") << QByteArray("warning: The X11 connection broke") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // clang-format on
    }

    void displayLost()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, lost);
        QCOMPARE(zeplo::IsDisplayLost(message.toStdString()), lost);
    }
};

QTEST_APPLESS_MAIN(TestQtMessages)
#include "tst_qt_messages.moc"
