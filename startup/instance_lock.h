#pragma once

#include "conversions/terminal_messages.h"

#include <QString>

namespace zeplo {

// An advisory lock (flock) on a file in the user's own runtime directory,
// taken at construction and held until destruction: the copy that holds it is
// the one that runs. The kernel drops it when the process ends, so a crashed
// or killed copy never blocks the next start; another user's copy has its own
// directory and never counts. The file is opened without following a symbolic
// link, created 0600, and not inherited by child processes. When the lock
// cannot be had for any other reason (no runtime directory, a directory or a
// link in the file's place), error() says why.
class InstanceLock final {
public:
    // Its error() in the language given.
    InstanceLock(const QString &path, Language language);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Whether another copy of the program held the lock when this one
    // started; the answer is taken once and holds for the whole run.
    bool AnotherInstanceRunning() const { return anotherRunning_; }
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

// Where the session names no runtime directory (XDG_RUNTIME_DIR unset or
// empty, as for root at a console or in a container), Qt falls back to a
// private directory of its own (created 0700, its owner checked) and warns at
// every look-up. This takes that directory once, quietly, and names it in the
// environment, so that the lock, the socket and Qt itself agree on it and
// nothing is printed. Where the session names one that cannot be used (open
// to others, another user's, not a directory, not to be made), Qt takes its
// fallback as well: one line says why and which directory serves, in the
// program's words (Qt's own are left unsaid, see InstallQtMessages), and the
// session's name is left as it is, since a Wayland display may be named
// within it. Where Qt has no directory to offer either, nothing changes and
// the start-up says why there is no check.
void SettleRuntimeDirectory(Language language);

// Why the program cannot use the directory as its runtime directory, as Qt
// judges one: made where it is not there yet, the user's alone, 0700; empty
// where it can.
QString RuntimeDirectoryProblem(const QString &path, Language language);

} // namespace zeplo
