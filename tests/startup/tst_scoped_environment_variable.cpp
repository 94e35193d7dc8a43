#include "startup/scoped_environment_variable.h"

#include <QTest>

namespace {

constexpr char kName[] = "ZEPLO_TEST_VARIABLE";

} // namespace

class TestScopedEnvironmentVariable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The value holds while the guard lives; then the earlier one comes
    // back, an empty one too, or the variable goes where there was none,
    // whether or not someone took it out meanwhile (as Qt's Wayland platform
    // does with the token it has used).
    void setsThenRestores_data()
    {
        QTest::addColumn<bool>("setBefore");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("takenOut");
        QTest::newRow("none before") << false << QByteArray() << false;
        QTest::newRow("none before, taken out meanwhile") << false << QByteArray() << true;
        QTest::newRow("a value before") << true << QByteArray("earlier-1") << false;
        QTest::newRow("a value before, taken out meanwhile")
            << true << QByteArray("earlier-1") << true;
        QTest::newRow("empty before") << true << QByteArray() << false;
    }

    void setsThenRestores()
    {
        QFETCH(bool, setBefore);
        QFETCH(QByteArray, before);
        QFETCH(bool, takenOut);
        qunsetenv(kName);
        if (setBefore)
            qputenv(kName, before);
        {
            const zeplo::ScopedEnvironmentVariable variable(kName, "token-7");
            QVERIFY(qEnvironmentVariableIsSet(kName));
            QCOMPARE(qgetenv(kName), "token-7");
            if (takenOut)
                qunsetenv(kName);
        }
        QCOMPARE(qEnvironmentVariableIsSet(kName), setBefore);
        QCOMPARE(qgetenv(kName), before);
        qunsetenv(kName);
    }
};

QTEST_MAIN(TestScopedEnvironmentVariable)
#include "tst_scoped_environment_variable.moc"
