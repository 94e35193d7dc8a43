/*
 * Tests the lock that tells a start of the program whether another copy is running. A lock is
 * taken as its object is made and is freed when the object goes or its process dies. If it cannot
 * be taken for another reason, the object is not held, reports no other copy and carries an error
 * text. Most tests use a path in a temporary directory; the ones on default paths work with
 * XDG_RUNTIME_DIR.
 */
#include "startup/instance_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using zeplo::InstanceLock;

class TestInstanceLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Root at a console, or a container, has no XDG_RUNTIME_DIR: the lock goes
    // where Qt falls back to, and neither Qt nor the program says a word of it.
    void withoutARuntimeDirectoryNothingIsSaid()
    {
        QTemporaryDir temp;
        const QByteArray tmp = qgetenv("TMPDIR");
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        // Runs on every way out, also when a failing check returns early, so the changed variables
        // do not reach the tests that follow.
        const auto restore = qScopeGuard([&] {
            qputenv("TMPDIR", tmp);
            qputenv("XDG_RUNTIME_DIR", runtime);
        });
        // Qt's fallback runtime directory lies under the temporary path, which follows TMPDIR;
        // this keeps it within the test's own directory.
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        // Static, because the message handler is a plain function pointer: its lambda can capture
        // nothing, yet may use a static.
        static QStringList said;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { said << text; });
        // Comes before the paths are asked for, and inside the stretch where messages are caught,
        // so a warning from any of the three calls is noticed.
        zeplo::SettleRuntimeDirectory();
        const QString lockPath = InstanceLock::DefaultPath();
        const QString socketPath = InstanceLock::DefaultSocketPath();
        // Put back before the first check, or the report of a failure would go to the list instead
        // of the test log.
        qInstallMessageHandler(previous);

        QCOMPARE(said, QStringList());
        const QFileInfo directory(QFileInfo(lockPath).path());
        // The canonical form, since the temporary path may itself go through a symbolic link.
        QCOMPARE(directory.path(), QFileInfo(temp.path()).canonicalFilePath());
        QVERIFY(directory.fileName().startsWith(QStringLiteral("runtime-")));
        QCOMPARE(QFileInfo(socketPath).path(), directory.filePath());
        QCOMPARE(QFile::decodeName(qgetenv("XDG_RUNTIME_DIR")), directory.filePath());
        // Masks out the bits that must be absent; an empty result means that others can neither
        // read nor write there, and the group cannot read.
        QCOMPARE(directory.permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(InstanceLock(lockPath).held());
    }

    void firstCopyRunsSecondDoesNot()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zeplo.lock"));
        const InstanceLock first(path);
        QVERIFY(!first.AnotherInstanceRunning());
        // Both objects live in one process, so the lock has to hold between objects, not just
        // between processes.
        const InstanceLock second(path);
        QVERIFY(second.AnotherInstanceRunning());
        // Owner only. Qt reports the rights of the current user beside those of the owner, hence
        // the four flags for plain read and write.
        QCOMPARE(QFileInfo(path).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    void lockIsFreeOnceTheFirstCopyEnds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zeplo.lock"));
        {
            const InstanceLock first(path);
        }
        QVERIFY(!InstanceLock(path).AnotherInstanceRunning());
    }

    void lockOfAKilledCopyIsFree()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zeplo.lock"));
        // Lets the child say when it has tried the lock; without it the parent might look too
        // early.
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Never destroyed, as the child does not leave the loop below. The lock can then be
            // freed only by the system, when the process is killed.
            const InstanceLock held(path);
            const char byte = held.AnotherInstanceRunning() ? 'n' : 'y';
            // A parent that cannot hear from it fails on its read.
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        char byte = 0;
        // Blocks until the child has reported; 'y' means that it found no other copy.
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        QCOMPARE(byte, 'y');
        QVERIFY(InstanceLock(path).AnotherInstanceRunning());

        ::kill(child, SIGKILL);
        int status = 0;
        // kill() only sends the signal. Waiting for the child makes sure that it has ended, and
        // its lock with it, before the next try.
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(!InstanceLock(path).AnotherInstanceRunning());
        ::close(ready[0]);
        ::close(ready[1]);
    }

    // Whatever keeps the lock from being taken, the program runs, and says why.
    void lockThatCannotBeTakenSaysWhy_data()
    {
        QTest::addColumn<QString>("inPlace"); // what stands where the lock file goes
        // The first three are the system's own error texts, so they depend on which call fails and
        // how; the last is the program's.
        QTest::addColumn<QString>("reason");
        QTest::newRow("a symbolic link, not followed") << "link"
                                                       << "Too many levels of symbolic links";
        QTest::newRow("a directory") << "directory"
                                     << "Is a directory";
        QTest::newRow("no such directory") << "missing directory"
                                           << "No such file or directory";
        QTest::newRow("no runtime directory") << "no path"
                                              << "there is no runtime directory";
    }

    void lockThatCannotBeTakenSaysWhy()
    {
        QFETCH(QString, inPlace);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("elsewhere"));
        QString path = dir.filePath(QStringLiteral("zeplo.lock"));
        if (inPlace == u"link")
            QVERIFY(QFile::link(target, path));
        else if (inPlace == u"directory")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("zeplo.lock")));
        else if (inPlace == u"missing directory")
            path = dir.filePath(QStringLiteral("gone/zeplo.lock"));
        else
            path.clear();
        const InstanceLock lock(path);
        // A lock that fails must not pass for one held by another copy, or the program would
        // refuse to start.
        QVERIFY(!lock.AnotherInstanceRunning());
        QVERIFY(!lock.held());
        QVERIFY2(lock.error().startsWith(path) && lock.error().endsWith(reason),
                 qPrintable(lock.error()));
        // The link's target did not exist before, so its absence shows that the lock was not
        // created through the link.
        QVERIFY(!QFileInfo::exists(target));
    }

    void defaultPathIsInTheRuntimeDirectory()
    {
        // Needs a session that sets the variable; without one the test fails here instead of
        // comparing against a meaningless path.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        QVERIFY(!runtime.isEmpty());
        QCOMPARE(InstanceLock::DefaultPath(), QDir(runtime).filePath(QStringLiteral("zeplo.lock")));
    }
};

QTEST_MAIN(TestInstanceLock)
#include "tst_instance_lock.moc"
