/*
 * Checks which copy gets the lock, where lock and socket are placed, and what is reported when a
 * directory or lock cannot be used. The tests work on real files, a real child process and the
 * process's own environment, so whatever they change there has to be put back. An InstanceLock
 * tries for its lock on construction and gives it up on destruction. Three outcomes are told
 * apart: the lock is held, another copy has it, or it could not be taken, in which case error()
 * has the reason.
 */
#include "startup/instance_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using zeplo::InstanceLock;
using zeplo::Language;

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
        // QCOMPARE and QVERIFY leave the slot on failure, so the environment is put back by a
        // guard and not by lines at the end. The two values are captured by reference and must be
        // declared before it.
        const auto restore = qScopeGuard([&] {
            qputenv("TMPDIR", tmp);
            qputenv("XDG_RUNTIME_DIR", runtime);
        });
        // Qt's fallback directory is made under the temporary directory, so this keeps it inside
        // temp, which removes it again.
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        // A message handler is a plain function pointer, so the lambda can capture nothing; a
        // static list is reachable without a capture.
        static QStringList said;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { said << text; });
        // This has to run before the default paths are asked for, and while the handler is in
        // place, so that anything said by either step is caught.
        zeplo::SettleRuntimeDirectory(Language::English);
        const QString lockPath = InstanceLock::DefaultPath();
        const QString socketPath = InstanceLock::DefaultSocketPath();
        // Put back before the first check, or Qt's later messages would go on landing in the list.
        qInstallMessageHandler(previous);

        QCOMPARE(said, QStringList());
        const QFileInfo directory(QFileInfo(lockPath).path());
        // The temporary path may itself lead through a symbolic link, so it is resolved before the
        // comparison.
        QCOMPARE(directory.path(), QFileInfo(temp.path()).canonicalFilePath());
        QVERIFY(directory.fileName().startsWith(QStringLiteral("runtime-")));
        QCOMPARE(QFileInfo(socketPath).path(), directory.filePath());
        // By now the environment names the fallback directory, so whatever reads the variable
        // later finds the same place.
        QCOMPARE(QFile::decodeName(qgetenv("XDG_RUNTIME_DIR")), directory.filePath());
        QCOMPARE(directory.permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        // Taking the lock shows that the directory can really be used; the temporary gives it up
        // at the end of the statement.
        QVERIFY(InstanceLock(lockPath, Language::English).held());
    }

    // A runtime directory that the program cannot use, as Qt judges it, and
    // why, in the program's words or the C library's.
    void runtimeDirectoryProblem_data()
    {
        // The kind selects what the test sets up at the path; an empty problem means that the
        // directory can be used.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem"); // %1: the path
        QTest::newRow("the user's, 0700") << "fine" << QString();
        QTest::newRow("not there yet: made") << "made" << QString();
        QTest::newRow("open to everyone") << "0777"
                                          << "%1: its mode is 0777, not 0700";
        QTest::newRow("open to the group") << "0750"
                                           << "%1: its mode is 0750, not 0700";
        QTest::newRow("another user's") << "owner"
                                        << "%1: it belongs to UID %2, not to this user (UID %3)";
        QTest::newRow("a file") << "file"
                                << "%1: Not a directory";
        QTest::newRow("a link to a directory") << "link"
                                               << "%1: a symbolic link, not a directory";
        QTest::newRow("not to be made") << "unmade"
                                        << "%1: No such file or directory";
    }

    void runtimeDirectoryProblem()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        QTemporaryDir temp;
        QString path = temp.filePath(QStringLiteral("runtime"));
        // Stays the name of the original path even where path is changed below.
        const QByteArray name = QFile::encodeName(path);
        const uint user = ::geteuid();
        uint owner = 0;
        if (kind == u"fine" || kind == u"0777" || kind == u"0750" || kind == u"owner") {
            QCOMPARE(::mkdir(name.constData(), 0700), 0);
            // The mode given to mkdir() is cut by the umask, which could turn 0777 into 0755;
            // chmod() sets it exactly.
            QCOMPARE(::chmod(name.constData(), kind == u"0777"   ? 0777
                                               : kind == u"0750" ? 0750
                                                                 : 0700),
                     0);
        }
        if (kind == u"owner") {
            // Only root gives a directory away; anyone else meets root's.
            owner = user == 0 ? 65534 : 0;
            // Root gives the new directory to UID 65534, and gid_t(-1) leaves its group alone. For
            // a user with UID 1000 the expected text is "/root: it belongs to UID 0, not to this
            // user (UID 1000)".
            if (user == 0)
                QCOMPARE(::chown(name.constData(), owner, gid_t(-1)), 0);
            else
                path = QStringLiteral("/root");
        } else if (kind == u"file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == u"link") {
            QVERIFY(QDir(temp.path()).mkdir(QStringLiteral("elsewhere")));
            QVERIFY(QFile::link(temp.filePath(QStringLiteral("elsewhere")), path));
        } else if (kind == u"unmade") {
            // The parent directory is missing as well, so creating the last part alone must fail.
            path = temp.filePath(QStringLiteral("gone/runtime"));
        }
        // An empty text has no place for the path, and arg() would log a warning about that, so it
        // is passed on as it is.
        const QString expected =
            problem.isEmpty()  ? problem
            : kind == u"owner" ? problem.arg(path, QString::number(owner), QString::number(user))
                               : problem.arg(path);
        QCOMPARE(zeplo::RuntimeDirectoryProblem(path, Language::English), expected);
        if (kind == u"made") {
            // RuntimeDirectoryProblem() itself has made the directory; the mask drops the file
            // type from the mode and leaves the permission bits.
            struct stat made = {};
            QCOMPARE(::stat(name.constData(), &made), 0);
            QVERIFY(S_ISDIR(made.st_mode));
            QCOMPARE(made.st_mode & 0777, mode_t(0700));
        }
    }

    void firstCopyRunsSecondDoesNot()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zeplo.lock"));
        const InstanceLock first(path, Language::English);
        QVERIFY(!first.AnotherInstanceRunning());
        // Both locks live in one process, so the lock has to tell two holders within it apart.
        // Record locks of fcntl() belong to the whole process and would let the second through.
        const InstanceLock second(path, Language::English);
        QVERIFY(second.AnotherInstanceRunning());
        // Qt reports the owner's rights a second time as the current user's, so mode 0600 appears
        // as four flags.
        QCOMPARE(QFileInfo(path).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    void lockIsFreeOnceTheFirstCopyEnds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zeplo.lock"));
        {
            const InstanceLock first(path, Language::English);
        }
        QVERIFY(!InstanceLock(path, Language::English).AnotherInstanceRunning());
    }

    void lockOfAKilledCopyIsFree()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zeplo.lock"));
        // The child reports through this pipe once it has tried for the lock.
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child never leaves this block, or it would go on running the tests beside the
        // parent. Its lock therefore stays in scope until the process is killed.
        if (child == 0) {
            const InstanceLock held(path, Language::English);
            const char byte = held.AnotherInstanceRunning() ? 'n' : 'y';
            // A parent that cannot hear from it fails on its read.
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(1);
            // pause() returns after a handled signal, hence the loop.
            for (;;)
                ::pause();
        }
        char byte = 0;
        // Blocks until the child has reported, so the check below cannot run before the lock is
        // taken.
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        QCOMPARE(byte, 'y');
        QVERIFY(InstanceLock(path, Language::English).AnotherInstanceRunning());

        ::kill(child, SIGKILL);
        int status = 0;
        // SIGKILL runs no destructor, so the lock is freed by the system as the process ends.
        // Waiting for the child makes sure that this has happened.
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(!InstanceLock(path, Language::English).AnotherInstanceRunning());
        ::close(ready[0]);
        ::close(ready[1]);
    }

    // Whatever keeps the lock from being taken, the program runs, and says why.
    void lockThatCannotBeTakenSaysWhy_data()
    {
        QTest::addColumn<QString>("inPlace"); // what stands where the lock file goes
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
        // Nothing is ever created here, so the link dangles, and the last check shows that no lock
        // file was made through it.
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
        const InstanceLock lock(path, Language::English);
        // A failure must not look like another running copy, or the program would refuse to start.
        QVERIFY(!lock.AnotherInstanceRunning());
        QVERIFY(!lock.held());
        // With no path the first half is true of any text, and the reason alone decides.
        QVERIFY2(lock.error().startsWith(path) && lock.error().endsWith(reason),
                 qPrintable(lock.error()));
        QVERIFY(!QFileInfo::exists(target));
    }

    void defaultPathIsInTheRuntimeDirectory()
    {
        // This test takes the directory from the environment it is run in, and stops here if there
        // is none.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        QVERIFY(!runtime.isEmpty());
        QCOMPARE(InstanceLock::DefaultPath(), QDir(runtime).filePath(QStringLiteral("zeplo.lock")));
    }
};

QTEST_MAIN(TestInstanceLock)
#include "tst_instance_lock.moc"
