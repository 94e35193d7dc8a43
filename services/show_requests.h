#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <chrono>
#include <string_view>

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
// so that nothing a connection does can hold up or wear down the program: a
// few connections are read at a time, the rest wait in the socket's queue; one
// that has not sent its request within kPatience is closed; when descriptors
// run out, the queue waits kRetryAfter rather than wake the event loop without
// end; every connection is closed once it is done with.
class ShowRequests final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxPending = 8;
    static constexpr std::chrono::milliseconds kPatience{1000};
    static constexpr std::chrono::milliseconds kRetryAfter{250};

    explicit ShowRequests(const ShowSocket &socket, QObject *parent = nullptr);

signals:
    // A later start asks for the window to come forward. It is answered once
    // the slots have run, so that its answer comes after the window is forward.
    void showRequested(const QByteArray &activationToken);

private:
    class Connection;

    void acceptConnections();
    void connectionEnded();
    void updateListening();

    QSocketNotifier listener_;
    QTimer retry_;
    int pending_ = 0;
};

struct RequestOutcome {
    bool answered = false;
    QString problem; // why not, when not answered
};

// How long a later start waits for the running copy, from its first attempt
// to connect to the answer.
inline constexpr std::chrono::milliseconds kAnswerPatience{1000};

// Asks the copy that listens at socketPath to bring its window forward, and
// waits for its answer: whatever that copy does (stopped, wedged, its queue
// full, not listening), this returns within kAnswerPatience.
RequestOutcome RequestShow(const QString &socketPath, std::string_view activationToken = {});

} // namespace zeplo
