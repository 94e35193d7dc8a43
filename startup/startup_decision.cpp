#include "startup/startup_decision.h"

#include <chrono>
#include <thread>

namespace zeplo {

namespace {

// How long a start waits to try the lock and the request again, while the
// copy that holds the lock ends or makes its socket: neither gives this
// start anything to wait on.
constexpr std::chrono::milliseconds kTryAgainAfter{10};

} // namespace

StartupDecision::StartupDecision(const QString &lockPath, const QString &socketPath,
                                 Language language, const ActivationToken &activationToken,
                                 const ShowPatience &patience)
{
    const auto asked = std::chrono::steady_clock::now();
    for (;;) {
        lock_.emplace(lockPath, language);
        if (!lock_->AnotherInstanceRunning())
            break;
        lock_.reset();
        const RequestOutcome request =
            RequestShow(socketPath, language, activationToken, patience, asked);
        if (request.result == RequestOutcome::Result::Answered) {
            outcome_ = Answered{};
            return;
        }
        // Nobody heard: the copy that holds the lock is ending, or has not
        // yet made its socket, or dropped the request; the lock is tried
        // again, and the request, until the copy has had its time.
        if (request.result == RequestOutcome::Result::Unanswered ||
            std::chrono::steady_clock::now() - asked >= patience.unread) {
            outcome_ = Unanswered{request.problem};
            return;
        }
        std::this_thread::sleep_for(kTryAgainAfter);
    }
    // Running twice is better than not at all.
    if (!lock_->held()) {
        outcome_ = RunUnchecked{lock_->error()};
        lock_.reset();
        return;
    }
    socket_.emplace(socketPath);
    if (!socket_->listening())
        outcome_ = RunUnreachable{socket_->error()};
}

const ShowSocket *StartupDecision::showSocket() const
{
    return socket_ && socket_->listening() ? &*socket_ : nullptr;
}

void StartupDecision::Leave()
{
    socket_.reset();
    lock_.reset();
}

} // namespace zeplo
