/*
 * Takes the lock first and creates the socket only once it is held, so a copy that defers to
 * another or runs unchecked has none.
 */
#include "services/startup_decision.h"

namespace zeplo {

StartupDecision::StartupDecision(const QString &lockPath, const QString &socketPath)
    : lock_(lockPath),
      socketPath_(socketPath)
{
    if (lock_.AnotherInstanceRunning()) {
        outcome_ = Outcome::AskRunningCopy;
        return;
    }
    // Running twice is better than not at all.
    if (!lock_.held()) {
        outcome_ = Outcome::RunUnchecked;
        problem_ = lock_.error();
        return;
    }
    socket_.emplace(socketPath);
    // A socket that cannot listen leaves the outcome at Run; only the reason is kept.
    if (!socket_->listening())
        problem_ = socket_->error();
}

const ShowSocket *StartupDecision::showSocket() const
{
    return socket_ && socket_->listening() ? &*socket_ : nullptr;
}

} // namespace zeplo
