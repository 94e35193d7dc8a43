#pragma once

#include <QString>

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
// by child processes. When no lock file can be had, the program starts:
// running twice is better than not running at all.
class InstanceLock final : public InstanceGuard {
public:
    explicit InstanceLock(const QString &path = DefaultPath());
    ~InstanceLock() override;
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    bool AnotherInstanceRunning() const override { return anotherRunning_; }

    // The lock file in QStandardPaths::RuntimeLocation; empty when there is none.
    static QString DefaultPath();

private:
    int fd_ = -1;
    bool anotherRunning_ = false;
};

} // namespace zeplo
