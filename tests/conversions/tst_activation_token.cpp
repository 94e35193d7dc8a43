/*
 * Checks which bytes make an activation token and which of two launch values is handed on. Each
 * _data slot fills a table, and the slot of the same name runs once per row, passing the bytes on
 * as a string_view and comparing what comes back byte for byte. A refusal shows as an empty
 * result, so an empty last column means that no token was made.
 */
#include "conversions/activation_token.h"

#include <QTest>

#include <string_view>

namespace {

// The view borrows the array's memory, so the array must outlive it; the callers pass fetched
// locals. Passing the size along keeps a NUL inside the bytes from ending them early.
std::string_view BytesOf(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

class TestActivationToken : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Bytes that are a token are kept as they came; any others make none.
    void madeOfATokensBytesAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("kept");
        // clang-format off
        QTest::newRow("a token") << QByteArray("kwin-3") << QByteArray("kwin-3");
        QTest::newRow("an X11 id") << QByteArray("gnome-shell/zeplo/9-0-host_TIME1234") << QByteArray("gnome-shell/zeplo/9-0-host_TIME1234");
        QTest::newRow("one character") << QByteArray("!") << QByteArray("!");
        // Both limits at once: 255 bytes is the longest token, and ~ (0x7E) is the last character
        // before the refused DEL, as ! is the first after the refused space.
        QTest::newRow("longest") << QByteArray(255, '~') << QByteArray(255, '~');
        QTest::newRow("a quote and a backslash") << QByteArray("a\\\"b") << QByteArray("a\\\"b");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("one too long") << QByteArray(256, 'a') << QByteArray();
        QTest::newRow("a space") << QByteArray("a b") << QByteArray();
        QTest::newRow("a tab") << QByteArray("a\tb") << QByteArray();
        QTest::newRow("a line's end") << QByteArray("a\n") << QByteArray();
        // The literal is split because \x1Bb would be read as a single hexadecimal escape that
        // takes in the b.
        QTest::newRow("a control") << QByteArray("a\x1B" "b") << QByteArray();
        QTest::newRow("DEL") << QByteArray("a\x7F") << QByteArray();
        QTest::newRow("non-ASCII") << QByteArray("起動") << QByteArray();
        // The length 3 is given because QByteArray would otherwise stop at the NUL and hold a lone
        // a, which is a token.
        QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << QByteArray();
        // clang-format on
    }

    void madeOfATokensBytesAlone()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, kept);
        const zeplo::ActivationToken token(BytesOf(bytes));
        QCOMPARE(QByteArray::fromStdString(token.bytes()), kept);
        QCOMPARE(token.empty(), kept.isEmpty());
    }

    // A launcher hands its token in one variable or the other; a desktop on
    // Wayland may set both.
    void launchToken_data()
    {
        QTest::addColumn<QByteArray>("xdgActivationToken");
        QTest::addColumn<QByteArray>("desktopStartupId");
        QTest::addColumn<QByteArray>("sent");
        // clang-format off
        QTest::newRow("neither") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("Wayland's alone") << QByteArray("kwin-3") << QByteArray() << QByteArray("kwin-3");
        QTest::newRow("X11's alone") << QByteArray() << QByteArray("gnome-shell/zeplo/9-0-host_TIME1234") << QByteArray("gnome-shell/zeplo/9-0-host_TIME1234");
        QTest::newRow("both: Wayland's") << QByteArray("wl-1") << QByteArray("x-1_TIME5") << QByteArray("wl-1");
        QTest::newRow("Wayland's no token: X11's") << QByteArray("a b") << QByteArray("x-1_TIME5") << QByteArray("x-1_TIME5");
        // One byte over the limit makes the first value no token, and the choice falls to the
        // second as if the first were unset.
        QTest::newRow("Wayland's too long: X11's") << QByteArray(256, 'w') << QByteArray("x-1_TIME5") << QByteArray("x-1_TIME5");
        QTest::newRow("Wayland's longest") << QByteArray(255, 'w') << QByteArray() << QByteArray(255, 'w');
        QTest::newRow("X11's no token") << QByteArray() << QByteArray("x\n1") << QByteArray();
        QTest::newRow("both no token") << QByteArray("起動") << QByteArray(300, 'x') << QByteArray();
        QTest::newRow("a quote and a backslash") << QByteArray("a\\\"b") << QByteArray() << QByteArray("a\\\"b");
        // clang-format on
    }

    void launchToken()
    {
        QFETCH(QByteArray, xdgActivationToken);
        QFETCH(QByteArray, desktopStartupId);
        QFETCH(QByteArray, sent);
        const zeplo::ActivationToken chosen =
            zeplo::LaunchToken(BytesOf(xdgActivationToken), BytesOf(desktopStartupId));
        QCOMPARE(QByteArray::fromStdString(chosen.bytes()), sent);
    }
};

QTEST_APPLESS_MAIN(TestActivationToken)
#include "tst_activation_token.moc"
