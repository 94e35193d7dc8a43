#pragma once

#include "conversions/activation_token.h"
#include "startup/instance_lock.h"
#include "startup/show_socket.h"

#include <QString>

#include <optional>

namespace zeplo {

// The one decision of a start, taken in main before Qt starts and before any
// window: this copy runs, holding the lock and listening for later starts;
// another copy runs and has brought its window forward at this start's
// request (with the token the start's launcher gave it); another copy holds
// the lock and cannot answer in time; or no check can be made, and this copy
// runs unchecked. A copy that is ending stops listening before it lets go of
// the lock, so a start that finds nobody listening takes the lock again, and
// runs once it has it. The lock and the socket are held as long as the
// decision lives, or until Leave.
class StartupDecision final {
public:
    enum class Outcome { Run, Answered, Unanswered, RunUnchecked };

    explicit StartupDecision(const QString &lockPath = InstanceLock::DefaultPath(),
                             const QString &socketPath = InstanceLock::DefaultSocketPath(),
                             const ActivationToken &activationToken = {},
                             const ShowPatience &patience = {});

    Outcome outcome() const { return outcome_; }
    // RunUnchecked: why there is no check. Unanswered: why the running copy
    // could not be reached. Run: why later starts cannot reach this copy,
    // empty where they can.
    const QString &problem() const { return problem_; }
    // The socket that this copy listens on; nullptr where it does not.
    const ShowSocket *showSocket() const;
    // Closes and removes the socket, for a start that ends before the
    // decision is destroyed; the lock goes with the process.
    void Abandon() { socket_.reset(); }

    // This copy takes no more requests (its event loop has ended): the
    // socket goes, then the lock, so that a later start runs at once rather
    // than wait for this copy's end.
    void Leave();

private:
    std::optional<InstanceLock> lock_;
    std::optional<ShowSocket> socket_;
    Outcome outcome_ = Outcome::Run;
    QString problem_;
};

} // namespace zeplo
