/*
 * Takes a non-blocking exclusive flock on a file, so that one copy runs for each runtime
 * directory, and settles which directory that is. SettleRuntimeDirectory has to run before the
 * default paths are asked for and the lock is built: it may set XDG_RUNTIME_DIR, which Qt's later
 * look-ups follow, or leave a reason in UnusableRuntimeDirectory. With no directory the default
 * paths are empty, and the constructor answers an empty path with that reason, or with a general
 * one where none was left.
 */
#include "startup/instance_lock.h"

#include "conversions/terminal_text.h"
#include "services/terminal.h"
#include "startup/system_error.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeplo {

namespace {

QString RuntimeFile(const QString &name)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QString() : QDir(dir).filePath(name);
}

// Why there is no runtime directory, where the session named one that
// cannot be used and Qt has none to offer in its place.
QString &UnusableRuntimeDirectory()
{
    static QString why;
    return why;
}

// Qt's runtime directory, and what Qt said of the session's, unsaid.
QString QuietRuntimeLocation(QString *said)
{
    // Qt takes a plain function pointer as its handler, so the lambda can capture nothing and
    // reaches the caller's string through this static.
    static QString *heard = nullptr;
    heard = said;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            if (heard->isEmpty())
                *heard = text;
        });
    const QString location = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    qInstallMessageHandler(previous);
    heard = nullptr;
    return location;
}

} // namespace

InstanceLock::InstanceLock(const QString &path, Language language)
{
    if (path.isEmpty()) {
        error_ = UnusableRuntimeDirectory().isEmpty() ? Words(Message::NoRuntimeDirectory, language)
                                                      : UnusableRuntimeDirectory();
        return;
    }
    const QByteArray name = QFile::encodeName(path);
    fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error_ = SystemError(path, errno);
        return;
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return;
    // EWOULDBLOCK means that another open of the file holds the lock, and error_ then stays empty.
    // errno is read before close() can change it.
    anotherRunning_ = errno == EWOULDBLOCK;
    if (!anotherRunning_)
        error_ = SystemError(path, errno);
    ::close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock()
{
    // Closing drops the lock. The file stays: unlinking it could let two copies lock different
    // files under one name.
    if (fd_ >= 0)
        ::close(fd_);
}

void SettleRuntimeDirectory(Language language)
{
    const QString named = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString qtSaid;
    const QString used = QuietRuntimeLocation(&qtSaid);
    if (named.isEmpty()) {
        if (!used.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(used));
        return;
    }
    // Both are cleaned first, so that a trailing slash makes no difference; an empty `used`
    // differs from any name given and goes on to the reason.
    if (QDir::cleanPath(used) == QDir::cleanPath(named))
        return;
    QString why = RuntimeDirectoryProblem(named, language);
    // Qt's own reason, where the program sees none.
    if (why.isEmpty())
        why = qtSaid;
    if (used.isEmpty())
        UnusableRuntimeDirectory() = why;
    else
        Say(Words(Message::RuntimeDirectoryReplaced, language)
                .arg(QString::fromStdString(EscapedForTerminal(used.toStdString()))),
            why, language);
}

QString RuntimeDirectoryProblem(const QString &path, Language language)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) == 0)
        return {};
    if (errno != EEXIST)
        return SystemError(path, errno);
    struct stat status = {};
    // lstat looks at the link itself, so a link is turned down even where it leads to a good
    // directory.
    if (::lstat(name.constData(), &status) != 0)
        return SystemError(path, errno);
    if (S_ISLNK(status.st_mode))
        return Words(Message::RuntimeDirectoryLink, language).arg(path);
    if (!S_ISDIR(status.st_mode))
        return SystemError(path, ENOTDIR);
    if (status.st_uid != ::geteuid())
        return Words(Message::RuntimeDirectoryOwner, language)
            .arg(path, QString::number(status.st_uid), QString::number(::geteuid()));
    // Exactly 0700 passes; a mode of 0755 is shown in octal, padded to four digits, as "0755".
    if ((status.st_mode & 0777) != 0700)
        return Words(Message::RuntimeDirectoryMode, language)
            .arg(path, QStringLiteral("%1").arg(status.st_mode & 0777, 4, 8, QLatin1Char('0')));
    return {};
}

QString InstanceLock::DefaultPath()
{
    return RuntimeFile(QStringLiteral("zeplo.lock"));
}

QString InstanceLock::DefaultSocketPath()
{
    return RuntimeFile(QStringLiteral("zeplo.socket"));
}

} // namespace zeplo
