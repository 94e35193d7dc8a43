#include "services/instance_lock.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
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

ShowRequests::ShowRequests(const QString &socketPath, QObject *parent)
    : QObject(parent), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath);
    if (!server_->listen(socketPath))
        return;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // A request is one short line; anything longer or else is dropped.
                if (socket->canReadLine() ||
                    socket->bytesAvailable() >= qint64(sizeof kShowRequest)) {
                    const QByteArray line = socket->read(sizeof kShowRequest);
                    socket->disconnectFromServer();
                    if (line == kShowRequest)
                        emit showRequested();
                }
            });
        }
    });
}

bool ShowRequests::listening() const
{
    return server_->isListening();
}

bool RequestShow(const QString &socketPath, int timeoutMs)
{
    if (socketPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kShowRequest, qint64(std::strlen(kShowRequest)));
    return socket.waitForBytesWritten(timeoutMs);
}

} // namespace zeplo
