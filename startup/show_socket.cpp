#include "startup/show_socket.h"

#include "conversions/show_request_line.h"
#include "services/terminal.h"
#include "startup/system_error.h"

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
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

namespace {

enum class Reading { Waiting, Line, Failed };

// Reads what has come on the connection into `line`, up to the first line's
// end, which decides the request whatever follows it: more lines, or the asker
// closing its side. Line leaves that line alone in `line`; Failed means the
// asker has gone or stopped sending before its line's end, sent more than the
// longest request, or the socket failed.
Reading ReadLine(int fd, std::string &line)
{
    for (;;) {
        if (const std::size_t lineEnd = line.find('\n'); lineEnd != std::string::npos) {
            line.resize(lineEnd + 1);
            return Reading::Line;
        }
        if (line.size() > kMaxShowRequest)
            return Reading::Failed;
        // Nothing beyond the longest request is read.
        char chunk[kMaxShowRequest + 1];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk - line.size(), 0);
        if (got > 0) {
            line.append(chunk, std::size_t(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Reading::Waiting;
        return Reading::Failed;
    }
}

bool Send(int fd, std::string_view text)
{
    // A full buffer or a reader that has gone loses the text, and nothing
    // else: no SIGPIPE, no waiting.
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
           ssize_t(text.size());
}

} // namespace

// A plain Unix socket and the event loop's notifiers: a request is one short
// line, which does not need Qt Network and the libraries it loads. The
// connections held are watched through one epoll set, so that one that comes
// and goes costs a few system calls and no objects or notifiers of its own.
ShowRequests::ShowRequests(const ShowSocket &socket, std::unique_ptr<DisplayCatchUp> catchUp,
                           QObject *parent)
    : QObject(parent),
      listener_(socket.descriptor(), QSocketNotifier::Read),
      held_(::epoll_create1(EPOLL_CLOEXEC)),
      heldReady_(QSocketNotifier::Read),
      catchUp_(catchUp ? std::move(catchUp) : CatchUpWithDisplay())
{
    Q_ASSERT(socket.listening());
    connect(&listener_, &QSocketNotifier::activated, this, &ShowRequests::acceptConnections);
    if (held_ >= 0) {
        heldReady_.setSocket(held_);
        heldReady_.setEnabled(true);
        connect(&heldReady_, &QSocketNotifier::activated, this, &ShowRequests::readHeld);
    }
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryAfter);
    connect(&retry_, &QTimer::timeout, this, &ShowRequests::updateListening);
    patience_.setSingleShot(true);
    patience_.setTimerType(Qt::PreciseTimer);
    connect(&patience_, &QTimer::timeout, this, &ShowRequests::endOverdue);
}

ShowRequests::~ShowRequests()
{
    Close();
    if (held_ >= 0) {
        heldReady_.setEnabled(false);
        ::close(held_);
    }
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
        // A later start sends its request as it connects: it is often in already.
        Connection connection{fd, ++lastId_, std::chrono::steady_clock::now() + kPatience, {}};
        if (ReadLine(fd, connection.line) != Reading::Waiting) {
            finish(std::move(connection));
            continue;
        }
        // Every connection held has sent no whole request: the oldest has a
        // last read, and goes.
        if (pending_.size() == std::size_t(kMaxPending))
            finish(take(0));
        epoll_event watched{};
        watched.events = EPOLLIN;
        watched.data.u64 = connection.id;
        // Without the set, or once the program ends, a connection that has
        // not sent its request yet is closed: its start asks again.
        if (closed_ || held_ < 0 || ::epoll_ctl(held_, EPOLL_CTL_ADD, fd, &watched) != 0) {
            ::close(fd);
            continue;
        }
        pending_.push_back(std::move(connection));
    }
    updateListening();
    watchPatience();
}

void ShowRequests::readHeld()
{
    epoll_event ready[kMaxPending];
    const int count = ::epoll_wait(held_, ready, kMaxPending, 0);
    for (int event = 0; event < count; ++event) {
        // The slots of a request decided before may have closed it.
        const auto held = std::find_if(pending_.begin(), pending_.end(), [&](const Connection &c) {
            return c.id == ready[event].data.u64;
        });
        if (held == pending_.end())
            continue;
        if (ReadLine(held->fd, held->line) != Reading::Waiting)
            finish(take(std::size_t(held - pending_.begin())));
    }
}

ShowRequests::Connection ShowRequests::take(std::size_t index)
{
    Connection connection = std::move(pending_[index]);
    pending_.erase(pending_.begin() + std::ptrdiff_t(index));
    return connection;
}

void ShowRequests::finish(Connection connection)
{
    if (ReadLine(connection.fd, connection.line) == Reading::Line) {
        if (auto token = ReadShowRequest(connection.line)) {
            // The receipt goes at once, before the window's work, and tells
            // whether the asker still waits: one that has gone (EPIPE) has
            // nothing come forward; one that only closed its side reads on.
            if (Send(connection.fd, kShowReceipt)) {
                answering_.push_back({connection.fd, connection.id, std::move(*token)});
                catchUp_->After([this, id = connection.id] { answer(id); });
                return;
            }
        }
    }
    ::close(connection.fd);
}

void ShowRequests::answer(std::uint64_t id)
{
    // Close() may have closed it meanwhile: the program is ending.
    const auto heard = std::find_if(answering_.begin(), answering_.end(),
                                    [id](const Answering &request) { return request.id == id; });
    if (heard == answering_.end())
        return;
    const Answering request = std::move(*heard);
    answering_.erase(heard);
    int fd = request.fd;
    deciding_ = &fd;
    Q_EMIT showRequested(request.activationToken);
    deciding_ = nullptr;
    // Unless the slots closed it.
    if (fd >= 0) {
        Send(fd, kShowAnswer);
        ::close(fd);
    }
}

void ShowRequests::Close()
{
    closed_ = true;
    updateListening();
    for (const Connection &connection : pending_)
        ::close(connection.fd);
    pending_.clear();
    for (const Answering &request : answering_)
        ::close(request.fd);
    answering_.clear();
    patience_.stop();
    if (deciding_ && *deciding_ >= 0) {
        ::close(*deciding_);
        *deciding_ = -1;
    }
}

// One timer for every connection held, set for the oldest: a timer of its own
// for each would cost more than the connection in a flood of them. It may
// fire for a connection that has gone since; the next one is then due later.
void ShowRequests::watchPatience()
{
    if (pending_.empty() || patience_.isActive())
        return;
    const auto left = pending_.front().due - std::chrono::steady_clock::now();
    patience_.start(
        std::max(std::chrono::ceil<std::chrono::milliseconds>(left), std::chrono::milliseconds(0)));
}

void ShowRequests::endOverdue()
{
    const auto now = std::chrono::steady_clock::now();
    while (!pending_.empty() && pending_.front().due <= now)
        finish(take(0));
    watchPatience();
}

void ShowRequests::updateListening()
{
    listener_.setEnabled(!closed_ && !retry_.isActive());
}

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A descriptor of the process's own, closed with the object.
class Descriptor final {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int fd() const { return fd_; }

private:
    const int fd_;
};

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

// A later start's request on its way to the running copy, in three steps:
// each gives what the start concludes where the request goes no further,
// nullopt where it goes on. Until the copy's receipt, the request has
// patience.unread from when the start asked; from the receipt on,
// patience.read.
class ShowRequest final {
public:
    ShowRequest(const QString &socketPath, const ShowPatience &patience, Clock::time_point asked,
                Language language)
        : path_(socketPath),
          patience_(patience),
          language_(language),
          deadline_(asked + patience.unread),
          socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)),
          socketError_(socket_.fd() < 0 ? errno : 0)
    {
    }

    std::optional<RequestOutcome> Connect();
    std::optional<RequestOutcome> Send(const std::string &line);
    RequestOutcome Await();

private:
    using Result = RequestOutcome::Result;

    // "PATH: words", for what the copy did.
    QString said(Message message) const
    {
        return path_ + QStringLiteral(": ") + Words(message, language_);
    }
    RequestOutcome failed(int error) const
    {
        return {Result::Unanswered, SystemError(path_, error)};
    }
    // Refused, or closed by the copy unanswered: whether it has ended or
    // only dropped this connection, the start tries again.
    RequestOutcome unheard(int error) const
    {
        return {Result::Unheard, error           ? SystemError(path_, error)
                                 : heardReceipt_ ? said(Message::EndedWithoutAnswer)
                                                 : said(Message::ClosedUnread)};
    }
    RequestOutcome overdue() const
    {
        return {Result::Unanswered,
                heardReceipt_ ? said(Message::ReadUnanswered).arg(SecondsText(patience_.read))
                              : said(Message::Unread).arg(SecondsText(patience_.unread))};
    }

    const QString path_;
    const ShowPatience patience_;
    const Language language_;
    Clock::time_point deadline_;
    bool heardReceipt_ = false;
    const Descriptor socket_;
    const int socketError_; // why there is no socket
};

std::optional<RequestOutcome> ShowRequest::Connect()
{
    sockaddr_un address;
    if (const int error = SocketAddress(QFile::encodeName(path_), &address))
        return failed(error);
    if (socketError_)
        return failed(socketError_);
    const auto *copy = reinterpret_cast<const sockaddr *>(&address);
    // The socket blocks as it connects: where the copy's queue is full, the
    // kernel holds the start until the copy takes a connection from it, or
    // until the socket's send limit passes, which is the time left (the
    // least the kernel waits, where none is).
    for (;;) {
        const auto left =
            std::max(std::chrono::ceil<std::chrono::microseconds>(deadline_ - Clock::now()), 1us);
        const timeval limit{time_t(left.count() / 1000000), suseconds_t(left.count() % 1000000)};
        if (::setsockopt(socket_.fd(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0)
            return failed(errno);
        if (::connect(socket_.fd(), copy, sizeof address) == 0)
            break;
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error == ECONNREFUSED || error == ENOENT)
            return unheard(error);
        if (error != EAGAIN)
            return failed(error);
        // The queue stayed full for the time given.
        if (Clock::now() >= deadline_)
            return overdue();
    }
    // From here on, the request waits on poll, for the time left.
    const int flags = ::fcntl(socket_.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(socket_.fd(), F_SETFL, flags | O_NONBLOCK) != 0)
        return failed(errno);
    return std::nullopt;
}

std::optional<RequestOutcome> ShowRequest::Send(const std::string &line)
{
    for (std::size_t sent = 0; sent < line.size();) {
        const ssize_t wrote =
            ::send(socket_.fd(), line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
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
            return failed(error);
        if (!WaitReady(socket_.fd(), POLLOUT, deadline_))
            return overdue();
    }
    return std::nullopt;
}

RequestOutcome ShowRequest::Await()
{
    std::string reply;
    for (;;) {
        switch (ReadShowReply(reply)) {
        case ShowReply::Shown:
            return {Result::Answered, {}};
        case ShowReply::Foreign:
            return {Result::Unanswered, said(Message::ForeignAnswer)};
        case ShowReply::Heard:
            if (!heardReceipt_)
                deadline_ = Clock::now() + patience_.read;
            heardReceipt_ = true;
            break;
        case ShowReply::Partial:
            break;
        }
        // The receipt and the answer: anything longer is no copy's reply.
        char chunk[kShowReceipt.size() + kShowAnswer.size()];
        const ssize_t got = ::recv(socket_.fd(), chunk, sizeof chunk, 0);
        if (got > 0) {
            reply.append(chunk, std::size_t(got));
            continue;
        }
        const int error = got == 0 ? 0 : errno;
        if (error == EINTR)
            continue;
        // A copy that ends as it reads the request drops it unanswered too.
        if (error == 0 || error == ECONNRESET)
            return unheard(0);
        if (error != EAGAIN && error != EWOULDBLOCK)
            return failed(error);
        if (!WaitReady(socket_.fd(), POLLIN, deadline_))
            return overdue();
    }
}

} // namespace

RequestOutcome RequestShow(const QString &socketPath, Language language,
                           const ActivationToken &activationToken, const ShowPatience &patience,
                           Clock::time_point asked)
{
    ShowRequest request(socketPath, patience, asked, language);
    if (std::optional<RequestOutcome> ended = request.Connect())
        return *ended;
    if (std::optional<RequestOutcome> ended = request.Send(ShowRequestLine(activationToken)))
        return *ended;
    return request.Await();
}

} // namespace zeplo
