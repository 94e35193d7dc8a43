/*
 * Pins the text protocol by which one copy asks another to show itself: the request line, with or
 * without an activation token, and the reply as it arrives. Qt Test runs each test function once
 * for every row that its _data function adds. One test feeds raw bytes to the reader, another
 * sends tokens through the writer and back through the reader, and the last classifies replies
 * that may be incomplete. The request is strict: one lower-case verb, at most one space and a
 * token, and a closing line feed.
 */
#include "conversions/show_request_line.h"

#include <QTest>

class TestShowRequestLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Where request is false the token column isn't compared, so those rows leave it empty.
    void read_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("request");
        QTest::addColumn<QByteArray>("token");
        // clang-format off
        QTest::newRow("no token") << QByteArray("show\n") << true << QByteArray();
        QTest::newRow("a token") << QByteArray("show abc-1_TIME2\n") << true << QByteArray("abc-1_TIME2");
        // Tests two upper bounds at once: 255 bytes is the longest token, and '~' (0x7E) is the
        // last printable ASCII character, just before the DEL refused below.
        QTest::newRow("longest token") << "show " + QByteArray(255, '~') + "\n" << true << QByteArray(255, '~');
        QTest::newRow("token too long") << "show " + QByteArray(256, 'a') + "\n" << false << QByteArray();
        QTest::newRow("empty token") << QByteArray("show \n") << false << QByteArray();
        QTest::newRow("two spaces") << QByteArray("show  a\n") << false << QByteArray();
        QTest::newRow("a space in the token") << QByteArray("show a b\n") << false << QByteArray();
        QTest::newRow("a tab for the space") << QByteArray("show\ta\n") << false << QByteArray();
        // The literal is split because a hex escape takes every hex digit that follows, and "b" is
        // one.
        QTest::newRow("a control in the token") << QByteArray("show a\x1B" "b\n") << false << QByteArray();
        QTest::newRow("DEL in the token") << QByteArray("show a\x7F\n") << false << QByteArray();
        QTest::newRow("non-ASCII token") << QByteArray("show 起動\n") << false << QByteArray();
        QTest::newRow("no line's end") << QByteArray("show") << false << QByteArray();
        QTest::newRow("carriage return") << QByteArray("show\r\n") << false << QByteArray();
        QTest::newRow("two lines") << QByteArray("show\nshow\n") << false << QByteArray();
        QTest::newRow("another verb") << QByteArray("shows\n") << false << QByteArray();
        QTest::newRow("upper case") << QByteArray("SHOW\n") << false << QByteArray();
        QTest::newRow("empty") << QByteArray() << false << QByteArray();
        // The length is given because QByteArray would otherwise stop at the NUL and repeat the
        // row without a line's end.
        QTest::newRow("NUL inside") << QByteArray("show\0\n", 6) << false << QByteArray();
        // clang-format on
    }

    void read()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, request);
        QFETCH(QByteArray, token);
        const auto read = zeplo::ReadShowRequest(std::string_view(line.constData(), line.size()));
        QCOMPARE(read.has_value(), request);
        // A failed QCOMPARE returns from the function, so read holds a value here just when the
        // row expects a request.
        if (read)
            QCOMPARE(QByteArray::fromStdString(read->bytes()), token);
    }

    // The line written is read back the same, and fits the bound of a request.
    void writtenIsRead_data()
    {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QByteArray>("carried");
        QTest::newRow("none") << QByteArray() << QByteArray();
        QTest::newRow("a token") << QByteArray("mutter-42") << QByteArray("mutter-42");
        QTest::newRow("longest") << QByteArray(255, 'z') << QByteArray(255, 'z');
        // A token that can't be carried is dropped while the request itself is still written: 256
        // bytes in, a plain show request out.
        QTest::newRow("too long: left out") << QByteArray(256, 'z') << QByteArray();
        QTest::newRow("a space: left out") << QByteArray("a b") << QByteArray();
    }

    void writtenIsRead()
    {
        QFETCH(QByteArray, token);
        QFETCH(QByteArray, carried);
        const std::string line =
            zeplo::ShowRequestLine(zeplo::ActivationToken(token.toStdString()));
        QVERIFY(line.size() <= zeplo::kMaxShowRequest);
        const auto read = zeplo::ReadShowRequest(line);
        QVERIFY(read);
        QCOMPARE(QByteArray::fromStdString(read->bytes()), carried);
    }

    // The asker reads the copy's reply as it comes, a byte at a time at worst.
    void replyIsReadAsItComes_data()
    {
        QTest::addColumn<QByteArray>("received");
        // The enum travels as an int, so ShowReply needs no metatype declaration.
        QTest::addColumn<int>("reply");
        using zeplo::ShowReply;
        QTest::newRow("nothing") << QByteArray() << int(ShowReply::Partial);
        QTest::newRow("part of the receipt") << QByteArray("hea") << int(ShowReply::Partial);
        QTest::newRow("the receipt") << QByteArray("heard\n") << int(ShowReply::Heard);
        // A whole receipt counts even while the answer is cut short; Partial is for input that has
        // not yet completed the receipt.
        QTest::newRow("part of the answer") << QByteArray("heard\nsho") << int(ShowReply::Heard);
        QTest::newRow("receipt and answer")
            << QByteArray("heard\nshown\n") << int(ShowReply::Shown);
        QTest::newRow("an older copy's answer alone")
            << QByteArray("shown\n") << int(ShowReply::Shown);
        // Refused without waiting for a line feed, because "H" can't begin "heard" or "shown";
        // "hea" above still can.
        QTest::newRow("another program's") << QByteArray("HTTP/1.1") << int(ShowReply::Foreign);
        QTest::newRow("more after the answer")
            << QByteArray("heard\nshown\nx") << int(ShowReply::Foreign);
        QTest::newRow("another answer") << QByteArray("heard\nno\n") << int(ShowReply::Foreign);
        QTest::newRow("the receipt twice")
            << QByteArray("heard\nheard\n") << int(ShowReply::Foreign);
    }

    void replyIsReadAsItComes()
    {
        QFETCH(QByteArray, received);
        QFETCH(int, reply);
        QCOMPARE(int(zeplo::ReadShowReply(std::string_view(received.constData(), received.size()))),
                 reply);
    }
};

QTEST_APPLESS_MAIN(TestShowRequestLine)
#include "tst_show_request_line.moc"
