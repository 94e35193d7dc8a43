/*
 * Tries a non-blocking flock once and leaves one of three outcomes: a descriptor kept open in fd_,
 * anotherRunning_ set, or a reason in error_. Closing the descriptor gives up the lock, while the
 * file itself stays on disk. The default paths look the directory up at each call, so
 * SettleRuntimeDirectory affects only those asked for after it.
 */
#include "startup/instance_lock.h"

#include "services/terminal.h"
#include "startup/system_error.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zeplo {

namespace {

QString RuntimeFile(const QString &name)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QString() : QDir(dir).filePath(name);
}

} // namespace

InstanceLock::InstanceLock(const QString &path)
{
    if (path.isEmpty()) {
        error_ = Words(Message::NoRuntimeDirectory);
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
    // Both reads of errno come before close, which may overwrite it. EWOULDBLOCK leaves error_
    // empty: a lock held elsewhere is an answer, not a failure.
    anotherRunning_ = errno == EWOULDBLOCK;
    if (!anotherRunning_)
        error_ = SystemError(path, errno);
    ::close(fd_);
    // Keeps held() false and the destructor from closing the number again.
    fd_ = -1;
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void SettleRuntimeDirectory()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // The handler is process-wide, so it is replaced for this look-up alone.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    qInstallMessageHandler(previous);
    if (!fallback.isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(fallback));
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
