#pragma once

#include "services/instance_lock.h"
#include "services/show_requests.h"

#include <QString>

#include <optional>

namespace zeplo {

// The one decision of a start, taken in main before Qt starts and before any
// window: this copy runs, holding the lock and listening for later starts;
// another copy runs, which this one asks to bring its window forward instead;
// or no check can be made, and this copy runs unchecked. The lock and the
// socket are held as long as the decision lives.
class StartupDecision final {
public:
    enum class Outcome { Run, AskRunningCopy, RunUnchecked };

    explicit StartupDecision(const QString &lockPath = InstanceLock::DefaultPath(),
                             const QString &socketPath = InstanceLock::DefaultSocketPath());

    Outcome outcome() const { return outcome_; }
    // RunUnchecked: why there is no check. Run: why later starts cannot reach
    // this copy, empty where they can.
    const QString &problem() const { return problem_; }
    // Where this copy listens (Run), or where the running copy does (AskRunningCopy).
    const QString &socketPath() const { return socketPath_; }
    // The socket that this copy listens on; nullptr where it does not.
    const ShowSocket *showSocket() const;
    // Closes and removes the socket, for a start that ends before the
    // decision is destroyed; the lock goes with the process.
    void Abandon() { socket_.reset(); }

private:
    InstanceLock lock_;
    QString socketPath_;
    std::optional<ShowSocket> socket_;
    Outcome outcome_ = Outcome::Run;
    QString problem_;
};

} // namespace zeplo
