/*
 * Checks the lock that lets one copy of the program run, and the socket over which a later copy
 * asks the running one to show itself. The lock tests put several InstanceLock objects on one
 * path, in one process or across a fork, and read AnotherInstanceRunning() to see whether the path
 * is taken. The socket tests keep a ShowRequests listening, send to it with RequestShow() or as
 * raw bytes, and count its signals once the event loop has run.
 */
#include "services/instance_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using zeplo::InstanceLock;

namespace {

// Connects to the socket and writes the bytes, as a program other than ZEPLO could.
bool sendRaw(const QString &path, const QByteArray &bytes)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool sent =
        fd >= 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
        ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    if (fd >= 0)
        ::close(fd);
    return sent;
}

} // namespace

class TestInstanceLock : public QObject {
    Q_OBJECT

private slots:
    void firstCopyRunsSecondDoesNot()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zeplo.lock"));
        const InstanceLock first(path);
        QVERIFY(!first.AnotherInstanceRunning());
        // Both objects live in one process, so the lock has to tell them apart there too; a
        // per-process fcntl() record lock would let the second one in.
        const InstanceLock second(path);
        QVERIFY(second.AnotherInstanceRunning());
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
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The child never leaves this block, or it would run the rest of the test as well. The
            // destructor of held never runs either, so only the end of the process can free the
            // lock.
            const InstanceLock held(path);
            const char byte = held.AnotherInstanceRunning() ? 'n' : 'y';
            (void)::write(ready[1], &byte, 1);
            for (;;)
                ::pause();
        }
        char byte = 0;
        // Blocks until the child has tried the lock, so the check below cannot come before it.
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        QCOMPARE(byte, 'y');
        QVERIFY(InstanceLock(path).AnotherInstanceRunning());

        ::kill(child, SIGKILL);
        int status = 0;
        // kill() only sends the signal. Waiting for the child's end makes sure that its
        // descriptors are closed before the lock is tried again.
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(!InstanceLock(path).AnotherInstanceRunning());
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
        QVERIFY(!lock.AnotherInstanceRunning());
        QVERIFY(!lock.held());
        // An empty path is a prefix of any text, so in the last row only the reason is checked.
        QVERIFY2(lock.error().startsWith(path) && lock.error().endsWith(reason),
                 qPrintable(lock.error()));
        // The link points at a name that does not exist, so a lock that followed it and created
        // its file would leave one here.
        QVERIFY(!QFileInfo::exists(target));
    }

    // A later copy's request reaches the copy that listens, and nothing else does.
    void showRequestReachesTheRunningCopy()
    {
        QTemporaryDir dir;
        const QString socket = dir.filePath(QStringLiteral("zeplo.socket"));
        zeplo::ShowRequests requests(socket);
        QVERIFY(requests.listening());
        QSignalSpy shown(&requests, &zeplo::ShowRequests::showRequested);
        QVERIFY(zeplo::RequestShow(socket));
        // wait() counts only signals that come after it starts, so the request has to be delivered
        // by the event loop and not inside RequestShow().
        QVERIFY(shown.wait(5000));
        QCOMPARE(shown.count(), 1);

        // Anything but the request is dropped, and the next request still comes.
        QVERIFY(sendRaw(socket, "rm -rf /\n"));
        // Zero bytes written equals the size asked for, so this succeeds as a connection that
        // opens and closes without a word.
        QVERIFY(sendRaw(socket, ""));
        QVERIFY(zeplo::RequestShow(socket));
        QVERIFY(shown.wait(5000));
        // The other two were sent first and can be read as well by now.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // One from each RequestShow(); a signal for either raw message would make it 3 or 4.
        QCOMPARE(shown.count(), 2);
    }

    // The socket is the user's alone, and one that a copy left behind is replaced.
    void showSocketIsTheUsersAlone()
    {
        QTemporaryDir dir;
        const QString socket = dir.filePath(QStringLiteral("zeplo.socket"));
        {
            // A plain file serves as the leftover: bind() refuses any name that exists, so
            // listening needs it out of the way first.
            QFile leftover(socket);
            QVERIFY(leftover.open(QIODevice::WriteOnly));
        }
        const zeplo::ShowRequests requests(socket);
        QVERIFY(requests.listening());
        const QFileInfo file(socket);
        QVERIFY(!(file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)));
    }

    void requestWithoutARunningCopyFails()
    {
        QTemporaryDir dir;
        QVERIFY(!zeplo::RequestShow(dir.filePath(QStringLiteral("zeplo.socket"))));
        QVERIFY(!zeplo::RequestShow(QString()));
    }

    void defaultPathIsInTheRuntimeDirectory()
    {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        // An empty value would make QDir mean the current directory, so the test fails here when
        // the variable is unset.
        QVERIFY(!runtime.isEmpty());
        QCOMPARE(InstanceLock::DefaultPath(), QDir(runtime).filePath(QStringLiteral("zeplo.lock")));
    }
};

QTEST_MAIN(TestInstanceLock)
#include "tst_instance_lock.moc"
