/*
 * Tests two conversions on startup notification IDs: reading the time an ID carries after "_TIME",
 * and building the message that removes the notification. The time must be plain ASCII digits that
 * run to the end of the ID and fit in 32 bits; anything else gives no time. The message puts the
 * ID in quotes, so the characters that would break the quoting have to be escaped.
 */
#include "conversions/startup_notification.h"

#include <QTest>

#include <cstdint>

class TestStartupNotification : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void time_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<bool>("carried");
        // The times below have the u suffix because a row's value must be of exactly the column's
        // type.
        QTest::addColumn<quint32>("time");
        // clang-format off
        QTest::newRow("GNOME's") << QByteArray("gnome-shell/ZEPLO/4212-3-host_TIME98765") << true << 98765u;
        QTest::newRow("KDE's") << QByteArray("host;1766;227432;1089_TIME13581617") << true << 13581617u;
        // Zero is a time that was read, which is why the result is an optional and not a number
        // with 0 for none.
        QTest::newRow("time zero") << QByteArray("a_TIME0") << true << 0u;
        QTest::newRow("the largest time") << QByteArray("a_TIME4294967295") << true << 4294967295u;
        // One more than 4294967295, the largest 32-bit value: it must be refused, not wrapped
        // round to 0.
        QTest::newRow("a time too large") << QByteArray("a_TIME4294967296") << false << 0u;
        // The search is for the last "_TIME", so 34 is read and "_TIME12" is just part of the ID.
        QTest::newRow("the last of two") << QByteArray("a_TIME12_TIME34") << true << 34u;
        QTest::newRow("no time") << QByteArray("kwin-8") << false << 0u;
        QTest::newRow("no digits") << QByteArray("a_TIME") << false << 0u;
        QTest::newRow("more after the digits") << QByteArray("a_TIME12x") << false << 0u;
        QTest::newRow("a sign") << QByteArray("a_TIME-12") << false << 0u;
        QTest::newRow("plus") << QByteArray("a_TIME+12") << false << 0u;
        QTest::newRow("lower case") << QByteArray("a_time12") << false << 0u;
        QTest::newRow("full-width digits") << QByteArray("a_TIME１２") << false << 0u;
        QTest::newRow("empty") << QByteArray() << false << 0u;
        // clang-format on
    }

    void time()
    {
        QFETCH(QByteArray, id);
        QFETCH(bool, carried);
        QFETCH(quint32, time);
        const std::optional<std::uint32_t> read =
            zeplo::StartupTime(std::string_view(id.constData(), id.size()));
        QCOMPARE(read.has_value(), carried);
        if (read)
            QCOMPARE(*read, time);
    }

    void removeMessage_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("plain") << QByteArray("a-1_TIME5") << QByteArray("remove: ID=\"a-1_TIME5\"");
        // Without the C++ escapes, a"b becomes a\"b: one backslash goes before the quote.
        QTest::newRow("a quote") << QByteArray("a\"b") << QByteArray("remove: ID=\"a\\\"b\"");
        QTest::newRow("a backslash") << QByteArray("a\\b") << QByteArray("remove: ID=\"a\\\\b\"");
        QTest::newRow("an equals sign") << QByteArray("a=b") << QByteArray("remove: ID=\"a=b\"");
    }

    void removeMessage()
    {
        QFETCH(QByteArray, id);
        QFETCH(QByteArray, message);
        QCOMPARE(QByteArray::fromStdString(zeplo::StartupRemoveMessage(id.toStdString())), message);
    }
};

QTEST_APPLESS_MAIN(TestStartupNotification)
#include "tst_startup_notification.moc"
