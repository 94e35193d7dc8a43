#pragma once

#include "platform/instance_lock.h"
#include "shell/designed_window.h"
#include "shell/navigator.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/message_recorder.h"

#include <QTimer>

#include <memory>

namespace zeplo::test {

class FixedInstanceGuard final : public InstanceGuard {
public:
    bool AnotherInstanceRunning() const override { return anotherRunning; }
    bool anotherRunning = false;
};

// A running program for a test: the real navigator and windows, with the
// message recorder, a fixed clock and no other copy running. A watchdog
// closes any real modal dialog that a window opens by mistake, so a stray box
// fails the test instead of hanging it.
class UiFixture {
public:
    UiFixture();
    ~UiFixture();

    // Starts the program and waits until the launcher is the active window.
    void start();
    // Presses the launcher's button of the tool and waits for its window.
    DesignedWindow *open(Tool tool);
    // Presses a button by objectName in the current window and lets
    // navigation finish.
    void click(const char *button);
    // Finishes the windows that navigation handed to deleteLater.
    static void flushDeletes();

    DesignedWindow *window() const { return navigator->current(); }
    template <typename T> T *find(const char *name) const
    {
        return window() ? window()->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    QWidget *focus() const;
    bool strayDialogSeen() const { return strayDialog_; }

    MessageRecorder recorder;
    FixedClock clock;
    FixedInstanceGuard instance;
    std::unique_ptr<Navigator> navigator;

private:
    void waitForActive();

    QTimer watchdog_;
    bool strayDialog_ = false;
};

} // namespace zeplo::test
