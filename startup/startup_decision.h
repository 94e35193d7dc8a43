#pragma once

#include "conversions/activation_token.h"
#include "startup/instance_lock.h"
#include "startup/show_socket.h"

#include <QString>

#include <optional>
#include <variant>

namespace zeplo {

// The one decision of a start, taken in main before Qt starts and before any
// window: one of the outcomes below, each with what it has to say. A copy
// that is ending stops listening before it lets go of the lock, so a start
// that finds nobody listening takes the lock again, and runs once it has it.
// The lock and the socket are held as long as the decision lives, or until
// Leave.
class StartupDecision final {
public:
    // This copy runs, holding the lock and listening for later starts.
    struct Run {
        bool operator==(const Run &) const = default;
    };
    // This copy runs, holding the lock, but cannot listen: later starts
    // find the lock taken and cannot reach this copy.
    struct RunUnreachable {
        QString socketError;
        bool operator==(const RunUnreachable &) const = default;
    };
    // No check can be made: this copy runs without the lock.
    struct RunUnchecked {
        QString lockError;
        bool operator==(const RunUnchecked &) const = default;
    };
    // Another copy runs, and has brought its window forward at this start's
    // request, with the token the start's launcher gave it.
    struct Answered {
        bool operator==(const Answered &) const = default;
    };
    // Another copy holds the lock and cannot be reached in time.
    struct Unanswered {
        QString requestProblem;
        bool operator==(const Unanswered &) const = default;
    };
    using Outcome = std::variant<Run, RunUnreachable, RunUnchecked, Answered, Unanswered>;

    // What it has to say, in the language given.
    StartupDecision(const QString &lockPath, const QString &socketPath, Language language,
                    const ActivationToken &activationToken = {}, const ShowPatience &patience = {});

    const Outcome &outcome() const { return outcome_; }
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
    Outcome outcome_;
};

} // namespace zeplo
