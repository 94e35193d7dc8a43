#include "services/show_requests.h"

#include "conversions/show_request.h"
#include "services/system_error.h"
#include "services/terminal.h"

#include <QFile>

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
int socketAddress(const QByteArray &path, sockaddr_un *address)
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
    if (const int error = socketAddress(path_, &address)) {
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
    if (::chmod(path_.constData(), 0600) != 0 || ::listen(fd, ShowRequests::kMaxPending) != 0) {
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
        connect(&reader_, &QSocketNotifier::activated, this, &Connection::read);
        QTimer::singleShot(kPatience, this, &Connection::end);
    }

    ~Connection() override { close(); }

private:
    void read()
    {
        // Until the socket is empty: what comes after the line, the end of
        // the connection included, is seen with it.
        for (;;) {
            char chunk[kMaxShowRequest + 1];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            // The asker is gone, having given up or never asked: nothing
            // comes forward for it.
            if (got <= 0) {
                end();
                return;
            }
            line_.append(chunk, got);
            if (std::size_t(line_.size()) > kMaxShowRequest) {
                end();
                return;
            }
        }
        if (!line_.contains('\n'))
            return;
        if (const auto token = ReadShowRequest(std::string_view(line_.constData(), line_.size()))) {
            emit requests_->showRequested(QByteArray::fromStdString(*token));
            // A full buffer or a reader that has gone loses the answer, and
            // nothing else: no SIGPIPE, no waiting.
            (void)::send(fd_, kShowAnswer.data(), kShowAnswer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        end();
    }

    void end()
    {
        if (fd_ < 0)
            return;
        close();
        requests_->connectionEnded();
        deleteLater();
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
    while (pending_ < kMaxPending) {
        const int fd =
            ::accept4(int(listener_.socket()), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            new Connection(fd, this);
            ++pending_;
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        // Out of descriptors or memory: the connection stays queued, and the
        // notifier, which would fire again at once, waits with it.
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            retry_.start();
        break;
    }
    updateListening();
}

void ShowRequests::connectionEnded()
{
    --pending_;
    updateListening();
}

// Connections beyond kMaxPending wait in the socket's queue (and a later
// start that finds it full is refused at once) rather than wake the event
// loop for nothing.
void ShowRequests::updateListening()
{
    listener_.setEnabled(pending_ < kMaxPending && !retry_.isActive());
}

namespace {

using Clock = std::chrono::steady_clock;

// Waits until the socket is ready for the events, or the deadline passes.
bool ready(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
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

} // namespace

RequestOutcome RequestShow(const QString &socketPath, std::string_view activationToken)
{
    const QString noAnswer = socketPath + QStringLiteral(": ") + Words(Message::NoAnswer);
    sockaddr_un address;
    if (const int error = socketAddress(QFile::encodeName(socketPath), &address))
        return {false, SystemError(socketPath, error)};
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {false, SystemError(socketPath, errno)};
    const auto deadline = Clock::now() + kAnswerPatience;
    const auto failed = [fd](QString problem) {
        ::close(fd);
        return RequestOutcome{false, std::move(problem)};
    };

    // A copy that has just taken the lock may not listen yet, and one whose
    // queue is full refuses at once: both are tried again until the deadline.
    while (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EAGAIN && error != ECONNREFUSED && error != ENOENT)
            return failed(SystemError(socketPath, error));
        if (Clock::now() >= deadline)
            return failed(error == EAGAIN ? noAnswer : SystemError(socketPath, error));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // After a send or a receive that moved nothing: nullopt to try again,
    // once the socket is ready for the events, or why not.
    const auto waitFor = [&](short events) -> std::optional<QString> {
        const int error = errno;
        if (error == EINTR)
            return std::nullopt;
        if (error != EAGAIN && error != EWOULDBLOCK)
            return SystemError(socketPath, error);
        if (!ready(fd, events, deadline))
            return noAnswer;
        return std::nullopt;
    };

    const std::string line = ShowRequestLine(activationToken);
    for (std::size_t sent = 0; sent < line.size();) {
        const ssize_t wrote = ::send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (wrote >= 0)
            sent += std::size_t(wrote);
        else if (const auto problem = waitFor(POLLOUT))
            return failed(*problem);
    }

    std::string answer;
    while (answer.size() < kShowAnswer.size()) {
        char chunk[16];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got > 0) {
            answer.append(chunk, std::size_t(got));
            continue;
        }
        if (got == 0)
            return failed(socketPath + QStringLiteral(": ") + Words(Message::EndedWithoutAnswer));
        if (const auto problem = waitFor(POLLIN))
            return failed(*problem);
    }
    if (answer != kShowAnswer)
        return failed(socketPath + QStringLiteral(": ") + Words(Message::ForeignAnswer));
    ::close(fd);
    return {true, {}};
}

} // namespace zeplo
