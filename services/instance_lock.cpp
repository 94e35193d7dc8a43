#include "services/instance_lock.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zeplo {

namespace {

// What a later copy says, and all it may say.
constexpr char kShowRequest[] = "show\n";

QString runtimeFile(const QString &name)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QString() : QDir(dir).filePath(name);
}

} // namespace

InstanceLock::InstanceLock(const QString &path)
{
    if (path.isEmpty()) {
        error_ = QStringLiteral("there is no runtime directory");
        return;
    }
    const QByteArray name = QFile::encodeName(path);
    fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error_ = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return;
    anotherRunning_ = errno == EWOULDBLOCK;
    if (!anotherRunning_)
        error_ = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QString InstanceLock::DefaultPath()
{
    return runtimeFile(QStringLiteral("zeplo.lock"));
}

QString InstanceLock::DefaultSocketPath()
{
    return runtimeFile(QStringLiteral("zeplo.socket"));
}

namespace {

// The socket's address; false when the path is empty or too long for one.
bool socketAddress(const QByteArray &path, sockaddr_un *address)
{
    *address = {};
    address->sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

} // namespace

// A plain Unix socket and the event loop's notifier: the request is one short
// line, which does not need Qt Network and the libraries it loads.
ShowRequests::ShowRequests(const QString &socketPath, QObject *parent)
    : QObject(parent), path_(QFile::encodeName(socketPath))
{
    sockaddr_un address;
    if (!socketAddress(path_, &address))
        return;
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return;
    ::unlink(path_.constData());
    // Owner only, whatever the umask; the runtime directory is the user's alone
    // too, so nobody else reaches the socket before it is narrowed.
    if (::bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::chmod(path_.constData(), 0600) != 0 || ::listen(fd_, 4) != 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ShowRequests::accept);
}

ShowRequests::~ShowRequests()
{
    if (fd_ < 0)
        return;
    delete notifier_;
    ::close(fd_);
    ::unlink(path_.constData());
}

void ShowRequests::accept()
{
    for (;;) {
        const int connection = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0)
            return;
        // The request is read once it has come; anything else is dropped.
        auto *reader = new QSocketNotifier(connection, QSocketNotifier::Read, this);
        connect(reader, &QSocketNotifier::activated, this, [this, reader, connection] {
            char line[sizeof kShowRequest] = {};
            const ssize_t got = ::read(connection, line, sizeof line);
            if (got < 0 && errno == EAGAIN)
                return;
            // The notifier lets go of the descriptor before it is closed.
            reader->setEnabled(false);
            reader->deleteLater();
            ::close(connection);
            if (got == ssize_t(std::strlen(kShowRequest)) &&
                std::memcmp(line, kShowRequest, std::size_t(got)) == 0)
                emit showRequested();
        });
    }
}

bool RequestShow(const QString &socketPath)
{
    sockaddr_un address;
    if (!socketAddress(QFile::encodeName(socketPath), &address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A Unix socket connects at once or not at all, and the line fits in its buffer.
    const bool sent =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
        ::write(fd, kShowRequest, std::strlen(kShowRequest)) == ssize_t(std::strlen(kShowRequest));
    ::close(fd);
    return sent;
}

} // namespace zeplo
