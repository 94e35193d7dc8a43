#pragma once

#include "conversions/activation_token.h"
#include "conversions/terminal_messages.h"
#include "startup/display_catch_up.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zeplo {

// The socket on which the copy that holds the lock listens for later starts,
// a plain Unix socket that only this user can reach: made as soon as the lock
// is taken, before Qt starts, so that a later start finds it at once. Holding
// the lock makes any file already in its place a leftover of a copy that has
// ended, so it is replaced. Closed and removed again with this object; when
// it cannot listen, error() says why.
class ShowSocket final {
public:
    explicit ShowSocket(const QString &path);
    ~ShowSocket();
    ShowSocket(const ShowSocket &) = delete;
    ShowSocket &operator=(const ShowSocket &) = delete;

    bool listening() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    const QString &error() const { return error_; }

private:
    QByteArray path_;
    int fd_ = -1;
    QString error_;
};

// Takes the requests that come to a listening ShowSocket, in the event loop,
// so that nothing a connection does can hold up or wear down the program. A
// few connections are held at a time, none of them with a whole request yet
// (a request is decided as soon as its line is in): when another comes, the
// oldest is read a last time and closed, so connections that send nothing
// never keep a later start waiting. One that has not sent its request within
// kPatience is closed too. When descriptors run out, the queue waits
// kRetryAfter rather than wake the event loop without end; every connection
// is closed once it is done with. A request is answered once the copy has
// caught up with its display (DisplayCatchUp): a copy that had a close or a
// quit waiting ends first, and closes the request unanswered.
class ShowRequests final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxPending = 8;
    // Connections that the socket queues while the event loop is busy, or
    // has not yet started.
    static constexpr int kQueue = 64;
    static constexpr std::chrono::milliseconds kPatience{1000};
    static constexpr std::chrono::milliseconds kRetryAfter{250};

    // The catch-up of the platform Qt runs on where none is given.
    explicit ShowRequests(const ShowSocket &socket, std::unique_ptr<DisplayCatchUp> catchUp = {},
                          QObject *parent = nullptr);
    ~ShowRequests() override;

    // Takes no more requests, and closes every connection unanswered, the
    // one being read included: the program is ending, and a later start is
    // to run in its place.
    void Close();

Q_SIGNALS:
    // A later start asks for the window to come forward. It has had its
    // receipt, the copy has caught up with its display since, and the start
    // is answered once the slots have run, so that its answer comes after
    // the window is forward. The slots run no event loop.
    void showRequested(const zeplo::ActivationToken &activationToken);

private:
    struct Connection {
        int fd;
        std::uint64_t id;                          // its name in the epoll set, never reused
        std::chrono::steady_clock::time_point due; // closed then, if not done
        std::string line;                          // what it has sent
    };

    void acceptConnections();
    void readHeld();
    // A request heard, waiting for the copy to catch up with its display.
    struct Answering {
        int fd;
        std::uint64_t id;
        ActivationToken activationToken;
    };

    Connection take(std::size_t index);
    // Decides the connection on a last read: a request has its receipt and
    // is answered once the copy has caught up; anything else is closed.
    void finish(Connection connection);
    void answer(std::uint64_t id);
    void watchPatience();
    void endOverdue();
    void updateListening();

    QSocketNotifier listener_;
    const int held_; // the epoll set of pending_, -1 where none could be made
    QSocketNotifier heldReady_;
    QTimer retry_;
    QTimer patience_;
    std::unique_ptr<DisplayCatchUp> catchUp_;
    std::vector<Connection> pending_; // oldest first
    std::vector<Answering> answering_;
    std::uint64_t lastId_ = 0;
    int *deciding_ = nullptr; // the descriptor of the request being decided
    bool closed_ = false;
};

// How long a later start waits for the running copy. Until the copy has read
// the request: a copy that has just taken the lock reads it only once its
// event loop runs, after Qt's start, which a slow desktop (a session bus
// started on demand, say) stretches to seconds. Once read, for its answer.
struct ShowPatience {
    std::chrono::milliseconds unread{5000};
    std::chrono::milliseconds read{1000};
};

struct RequestOutcome {
    enum class Result {
        Answered,
        // Nobody listens at the socket, or the copy closed the request
        // unanswered (it is ending, or it dropped a connection that kept it
        // waiting): the lock may be free by now, or the request may be sent
        // again.
        Unheard,
        // The copy cannot be reached in time, or read the request and did
        // not answer it.
        Unanswered,
    };
    Result result = Result::Unanswered;
    QString problem; // why not, when not answered
};

// Asks the copy that listens at socketPath to bring its window forward, once,
// and waits for its answer: whatever that copy does (stopped, wedged, its
// queue full), this returns by `patience.unread` after `asked` while the
// request is unread, and `patience.read` after the copy's receipt. The
// problem is told in the language given.
RequestOutcome
RequestShow(const QString &socketPath, Language language,
            const ActivationToken &activationToken = {}, const ShowPatience &patience = {},
            std::chrono::steady_clock::time_point asked = std::chrono::steady_clock::now());

} // namespace zeplo
