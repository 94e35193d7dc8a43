#include "services/show_requests.h"

#include "conversions/show_request.h"
#include "services/system_error.h"
#include "services/terminal.h"

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace zeplo {

namespace {

// The socket's address; ENAMETOOLONG or ENOENT where the path cannot be one.
int SocketAddress(const QByteArray &path, sockaddr_un *address)
{
    *address = {};
    address->sun_family = AF_UNIX;
    if (path.isEmpty())
        return ENOENT;
    if (std::size_t(path.size()) >= sizeof address->sun_path)
        return ENAMETOOLONG;
    std::memcpy(address->sun_path, path.constData(), std::size_t(path.size()));
    return 0;
}

} // namespace

ShowSocket::ShowSocket(const QString &path) : path_(QFile::encodeName(path))
{
    sockaddr_un address;
    if (const int error = SocketAddress(path_, &address)) {
        error_ = SystemError(path, error);
        return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error_ = SystemError(path, errno);
        return;
    }
    // Owner only, whatever the umask; the runtime directory is the user's alone
    // too, so nobody else reaches the socket before it is narrowed.
    if ((::unlink(path_.constData()) != 0 && errno != ENOENT) ||
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        error_ = SystemError(path, errno);
        ::close(fd);
        return;
    }
    if (::chmod(path_.constData(), 0600) != 0 || ::listen(fd, ShowRequests::kQueue) != 0) {
        error_ = SystemError(path, errno);
        ::close(fd);
        ::unlink(path_.constData());
        return;
    }
    fd_ = fd;
}

ShowSocket::~ShowSocket()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    ::unlink(path_.constData());
}

// One accepted connection, until it has sent its request, or failed to.
class ShowRequests::Connection final : public QObject {
public:
    Connection(int fd, ShowRequests *requests)
        : QObject(requests),
          requests_(requests),
          fd_(fd),
          reader_(fd, QSocketNotifier::Read)
    {
        connect(&reader_, &QSocketNotifier::activated, this, &Connection::Read);
        QTimer::singleShot(kPatience, this, &Connection::End);
    }

    ~Connection() override { close(); }

    // Reads what has come, up to the first line's end, which decides the
    // request whatever follows it: more lines, or the asker closing its side.
    void Read()
    {
        while (fd_ >= 0) {
            if (const qsizetype lineEnd = line_.indexOf('\n'); lineEnd >= 0) {
                decide(std::string_view(line_.constData(), std::size_t(lineEnd + 1)));
                return;
            }
            if (std::size_t(line_.size()) > kMaxShowRequest) {
                End();
                return;
            }
            // Nothing beyond the longest request is read.
            char chunk[kMaxShowRequest + 1];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk - std::size_t(line_.size()), 0);
            if (got > 0) {
                line_.append(chunk, got);
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            // The asker has gone or stopped sending before its line's end, or
            // the socket failed: nothing comes forward for it.
            if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                End();
            return;
        }
    }

    void End()
    {
        if (fd_ < 0)
            return;
        close();
        requests_->connectionEnded(this);
        deleteLater();
    }

private:
    void decide(std::string_view line)
    {
        if (const auto token = ReadShowRequest(line)) {
            // The receipt goes at once, before the window's work, and tells
            // whether the asker still waits: one that has gone (EPIPE) has
            // nothing come forward; one that only closed its side reads on.
            // A full buffer or a reader that has gone loses the answer, and
            // nothing else: no SIGPIPE, no waiting.
            if (send(kShowReceipt)) {
                emit requests_->showRequested(QByteArray::fromStdString(*token));
                // Unless the slots closed it: the program is ending.
                if (fd_ >= 0)
                    send(kShowAnswer);
            }
        }
        End();
    }

    bool send(std::string_view text) const
    {
        return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
               ssize_t(text.size());
    }

    void close()
    {
        if (fd_ < 0)
            return;
        // The notifier lets go of the descriptor before it is closed.
        reader_.setEnabled(false);
        ::close(fd_);
        fd_ = -1;
    }

    ShowRequests *requests_;
    int fd_;
    QSocketNotifier reader_;
    QByteArray line_;
};

// A plain Unix socket and the event loop's notifiers: a request is one short
// line, which does not need Qt Network and the libraries it loads.
ShowRequests::ShowRequests(const ShowSocket &socket, QObject *parent)
    : QObject(parent),
      listener_(socket.descriptor(), QSocketNotifier::Read)
{
    Q_ASSERT(socket.listening());
    connect(&listener_, &QSocketNotifier::activated, this, &ShowRequests::acceptConnections);
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryAfter);
    connect(&retry_, &QTimer::timeout, this, &ShowRequests::updateListening);
}

void ShowRequests::acceptConnections()
{
    // A few at a time, so that a flood of connections leaves the program's
    // other events their turn.
    for (int taken = 0; taken < kMaxPending && !closed_;) {
        const int fd =
            ::accept4(int(listener_.socket()), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // Out of descriptors or memory: the connection stays queued, and
            // the notifier, which would fire again at once, waits with it.
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                retry_.start();
            break;
        }
        ++taken;
        // Every connection held has sent no whole request: the oldest has a
        // last read, and goes.
        if (pending_.size() == std::size_t(kMaxPending)) {
            Connection *oldest = pending_.front();
            oldest->Read();
            oldest->End();
        }
        auto *connection = new Connection(fd, this);
        pending_.push_back(connection);
        // A later start sends its request as it connects: it is often in already.
        connection->Read();
    }
    updateListening();
}

void ShowRequests::Close()
{
    closed_ = true;
    updateListening();
    // Each connection's end takes it out of pending_.
    for (Connection *connection : std::vector(pending_))
        connection->End();
}

void ShowRequests::connectionEnded(Connection *connection)
{
    pending_.erase(std::find(pending_.begin(), pending_.end(), connection));
}

void ShowRequests::updateListening()
{
    listener_.setEnabled(!closed_ && !retry_.isActive());
}

namespace {

using Clock = std::chrono::steady_clock;

// Waits until the socket is ready for the events, or the deadline passes.
bool WaitReady(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        // Rounded up: poll would otherwise return a moment before the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd one{fd, events, 0};
        const int rc = ::poll(&one, 1, int(left.count()));
        if (rc > 0)
            return true;
        if (rc < 0 && errno != EINTR)
            return false;
    }
}

QString SecondsText(std::chrono::milliseconds time)
{
    return QString::number(double(time.count()) / 1000);
}

} // namespace

RequestOutcome RequestShow(const QString &socketPath, std::string_view activationToken,
                           const ShowPatience &patience, Clock::time_point asked)
{
    using Result = RequestOutcome::Result;
    const QString unread = socketPath + QStringLiteral(": ") +
                           Words(Message::Unread).arg(SecondsText(patience.unread));
    sockaddr_un address;
    if (const int error = SocketAddress(QFile::encodeName(socketPath), &address))
        return {Result::Unanswered, SystemError(socketPath, error)};
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {Result::Unanswered, SystemError(socketPath, errno)};
    auto deadline = asked + patience.unread;
    const auto failed = [fd](Result result, QString problem) {
        ::close(fd);
        return RequestOutcome{result, std::move(problem)};
    };
    // Closed by the copy before its receipt, or refused: whether it has
    // ended or only dropped this connection, the start tries again.
    const auto unheard = [&](int error) {
        return failed(Result::Unheard,
                      error ? SystemError(socketPath, error)
                            : socketPath + QStringLiteral(": ") + Words(Message::ClosedUnread));
    };

    // A queue that is full refuses at once: tried again until the deadline.
    while (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error == ECONNREFUSED || error == ENOENT)
            return unheard(error);
        if (error != EAGAIN)
            return failed(Result::Unanswered, SystemError(socketPath, error));
        if (Clock::now() >= deadline)
            return failed(Result::Unanswered, unread);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    const std::string line = ShowRequestLine(activationToken);
    for (std::size_t sent = 0; sent < line.size();) {
        const ssize_t wrote = ::send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (wrote >= 0) {
            sent += std::size_t(wrote);
            continue;
        }
        const int error = errno;
        if (error == EPIPE || error == ECONNRESET)
            return unheard(0);
        if (error == EINTR)
            continue;
        if (error != EAGAIN && error != EWOULDBLOCK)
            return failed(Result::Unanswered, SystemError(socketPath, error));
        if (!WaitReady(fd, POLLOUT, deadline))
            return failed(Result::Unanswered, unread);
    }

    std::string reply;
    bool heard = false;
    for (;;) {
        switch (ReadShowReply(reply)) {
        case ShowReply::Shown:
            ::close(fd);
            return {Result::Answered, {}};
        case ShowReply::Foreign:
            return failed(Result::Unanswered,
                          socketPath + QStringLiteral(": ") + Words(Message::ForeignAnswer));
        case ShowReply::Heard:
            if (!heard)
                deadline = Clock::now() + patience.read;
            heard = true;
            break;
        case ShowReply::Partial:
            break;
        }
        char chunk[16];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got > 0) {
            reply.append(chunk, std::size_t(got));
            continue;
        }
        const int error = got == 0 ? 0 : errno;
        if (error == EINTR)
            continue;
        // A copy that ends as it reads the request drops it unanswered too.
        if (error == 0 || error == ECONNRESET) {
            if (!heard)
                return unheard(0);
            return failed(Result::Unheard,
                          socketPath + QStringLiteral(": ") + Words(Message::EndedWithoutAnswer));
        }
        if (error != EAGAIN && error != EWOULDBLOCK)
            return failed(Result::Unanswered, SystemError(socketPath, error));
        if (!WaitReady(fd, POLLIN, deadline))
            return failed(Result::Unanswered,
                          heard ? socketPath + QStringLiteral(": ") +
                                      Words(Message::ReadUnanswered).arg(SecondsText(patience.read))
                                : unread);
    }
}

} // namespace zeplo
