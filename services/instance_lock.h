#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace zeplo {

// Whether another copy of the program was already running when this one
// started. The answer is taken once and holds for the whole run.
class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;
    virtual bool AnotherInstanceRunning() const = 0;
};

// An advisory lock (flock) on a file in the user's own runtime directory,
// taken at construction and held until destruction. The kernel drops it when
// the process ends, so a crashed or killed copy never blocks the next start;
// another user's copy has its own directory and never counts. The file is
// opened without following a symbolic link, created 0600, and not inherited
// by child processes. When the lock cannot be had for any other reason (no
// runtime directory, a directory or a link in the file's place), error()
// says why, and the program starts: running twice is better than not at all.
class InstanceLock final : public InstanceGuard {
public:
    explicit InstanceLock(const QString &path = DefaultPath());
    ~InstanceLock() override;
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    bool AnotherInstanceRunning() const override { return anotherRunning_; }
    bool held() const { return fd_ >= 0; }
    const QString &error() const { return error_; }

    // The lock file and the socket of the show requests, in
    // QStandardPaths::RuntimeLocation; empty when there is none.
    static QString DefaultPath();
    static QString DefaultSocketPath();

private:
    int fd_ = -1;
    bool anotherRunning_ = false;
    QString error_;
};

// Listens, while this copy holds the lock, for later copies that ask it to
// bring its window forward, on a local socket that only this user can reach.
// Holding the lock makes any socket file already there a leftover of a copy
// that has ended, so it is replaced.
class ShowRequests final : public QObject {
    Q_OBJECT
public:
    explicit ShowRequests(const QString &socketPath, QObject *parent = nullptr);
    ~ShowRequests() override;
    ShowRequests(const ShowRequests &) = delete;
    ShowRequests &operator=(const ShowRequests &) = delete;
    bool listening() const { return fd_ >= 0; }

signals:
    void showRequested();

private:
    void accept();

    QByteArray path_;
    int fd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
};

// Asks the copy that holds the lock to bring its window forward; false when
// no copy listens there.
bool RequestShow(const QString &socketPath);

} // namespace zeplo
