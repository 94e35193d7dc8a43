#include "startup/window_activation.h"

#include <QTest>
#include <QWidget>

class TestWindowActivation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The window that another start asks for comes out from behind the one
    // that has the focus, or out of its minimised state, with a token or
    // without: offscreen there is no desktop to give the token to, and Qt's
    // own activation is all there is.
    void windowComesForward_data()
    {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<bool>("minimised");
        QTest::newRow("behind, no token") << QByteArray() << false;
        QTest::newRow("behind, a token") << QByteArray("kwin-3_TIME42") << false;
        QTest::newRow("minimised, no token") << QByteArray() << true;
        QTest::newRow("minimised, a token") << QByteArray("kwin-3_TIME42") << true;
    }

    void windowComesForward()
    {
        QFETCH(QByteArray, token);
        QFETCH(bool, minimised);
        QWidget asked;
        QWidget other;
        asked.show();
        QVERIFY(QTest::qWaitForWindowExposed(&asked));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        if (minimised) {
            asked.showMinimized();
            QVERIFY(asked.isMinimized());
        }

        zeplo::BringForward(&asked, zeplo::ActivationToken(token.toStdString()));
        QVERIFY(asked.isVisible());
        QVERIFY(!asked.isMinimized());
        QVERIFY(QTest::qWaitForWindowActive(&asked));
        QVERIFY(!other.isActiveWindow());
    }
};

QTEST_MAIN(TestWindowActivation)
#include "tst_window_activation.moc"
