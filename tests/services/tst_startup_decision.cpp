#include "services/startup_decision.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using zeplo::StartupDecision;
using Outcome = StartupDecision::Outcome;

Q_DECLARE_METATYPE(StartupDecision::Outcome)

namespace {

// The lock and the socket in a directory of their own.
struct Paths {
    QTemporaryDir dir;
    QString lock = dir.filePath(QStringLiteral("zeplo.lock"));
    QString socket = dir.filePath(QStringLiteral("zeplo.socket"));
};

} // namespace

class TestStartupDecision : public QObject {
    Q_OBJECT

private slots:
    // The first start runs and listens; a later one asks it, where it listens.
    void firstRunsLaterOnesAskIt()
    {
        Paths paths;
        {
            const StartupDecision first(paths.lock, paths.socket);
            QCOMPARE(first.outcome(), Outcome::Run);
            QCOMPARE(first.problem(), QString());
            QVERIFY(first.showSocket());
            QVERIFY(QFileInfo(paths.socket).exists());

            const StartupDecision later(paths.lock, paths.socket);
            QCOMPARE(later.outcome(), Outcome::AskRunningCopy);
            QCOMPARE(later.socketPath(), paths.socket);
            QVERIFY(!later.showSocket());
            // The later start leaves the running copy's socket where it is.
            QVERIFY(QFileInfo(paths.socket).exists());
        }
        QVERIFY(!QFileInfo::exists(paths.socket));
        QCOMPARE(StartupDecision(paths.lock, paths.socket).outcome(), Outcome::Run);
    }

    // Without a lock there is nobody to listen for: the copy runs unchecked,
    // and says why.
    void noLockRunsUnchecked()
    {
        Paths paths;
        QVERIFY(QDir(paths.dir.path()).mkdir(QStringLiteral("zeplo.lock")));
        const StartupDecision start(paths.lock, paths.socket);
        QCOMPARE(start.outcome(), Outcome::RunUnchecked);
        QCOMPARE(start.problem(), paths.lock + QStringLiteral(": Is a directory"));
        QVERIFY(!start.showSocket());
        QVERIFY(!QFileInfo::exists(paths.socket));
    }

    // A copy that cannot listen runs, and says why; a later start still
    // knows that it runs, and is to ask it.
    void copyThatCannotListenRunsAndSaysWhy_data()
    {
        QTest::addColumn<bool>("longPath"); // false: a directory where the socket goes
        QTest::addColumn<QString>("reason");
        QTest::newRow("a path too long for a socket") << true << "File name too long";
        QTest::newRow("a directory in the socket's place") << false << "Is a directory";
    }

    void copyThatCannotListenRunsAndSaysWhy()
    {
        QFETCH(bool, longPath);
        QFETCH(QString, reason);
        Paths paths;
        if (longPath) {
            const QString deep = paths.dir.filePath(QString(100, u'r'));
            QVERIFY(QDir().mkdir(deep));
            paths.socket = QDir(deep).filePath(QStringLiteral("zeplo.socket"));
        } else {
            QVERIFY(QDir(paths.dir.path()).mkdir(QStringLiteral("zeplo.socket")));
        }
        const StartupDecision first(paths.lock, paths.socket);
        QCOMPARE(first.outcome(), Outcome::Run);
        QCOMPARE(first.problem(), paths.socket + QStringLiteral(": ") + reason);
        QVERIFY(!first.showSocket());
        QCOMPARE(StartupDecision(paths.lock, paths.socket).outcome(), Outcome::AskRunningCopy);
    }
};

QTEST_MAIN(TestStartupDecision)
#include "tst_startup_decision.moc"
