#pragma once

#include "services/japanese_setup.h"
#include "shell/designed_window.h"
#include "shell/navigator.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/recorders.h"
#include "tools/tool_table.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace zeplo::test {

// The tool of the table whose window is `Window`.
template <typename Window> const ToolEntry &ToolOf()
{
    for (const ToolEntry &tool : Tools())
        if (tool.design == &Window::kDesign)
            return tool;
    qFatal("%s is no tool of the table", Window::kDesign.name);
}

// A running program for a test: the real navigator and windows, with
// recorders for the message boxes and the clipboard and a fixed clock. A
// watchdog closes any real modal dialog that a window opens by mistake, and
// the test that left it fails, instead of hanging.
class UiFixture {
public:
    UiFixture();
    ~UiFixture();

    // Starts the program and waits until the launcher is the active window.
    void Start();
    // Presses the launcher's button of the tool and waits for its window.
    DesignedWindow *Open(const ToolEntry &tool);
    template <typename Window> Window *Open()
    {
        return qobject_cast<Window *>(Open(ToolOf<Window>()));
    }
    // Clicks a button of the current window and lets navigation finish.
    void Click(Control<QPushButton> button);
    // Finishes the windows that navigation handed to deleteLater.
    static void FlushDeletes();

    DesignedWindow *window() const { return navigator->current(); }
    // The control of the current window; nullptr when it has none of that name.
    template <typename Widget> Widget *find(Control<Widget> name) const
    {
        return window() ? window()->findChild<Widget *>(QLatin1String(name.name)) : nullptr;
    }
    QWidget *focus() const;
    // The title of a real dialog that a window opened and the watchdog closed.
    const QString &strayDialog() const { return strayDialog_; }

    MessageRecorder recorder;
    ClipboardRecorder clipboard;
    FixedClock clock;
    // The program's faces among the installed families, as it finds them.
    Faces faces = FacesAmong(QFontDatabase::families());
    std::unique_ptr<Navigator> navigator;

private:
    void waitForActive();

    QTimer watchdog_;
    QString strayDialog_;
};

// The program with one tool's window open, for that window's tests.
template <typename Window> struct ToolFixture {
    ToolFixture()
    {
        ui.Start();
        window = ui.Open<Window>();
    }
    QLineEdit *box(Control<QLineEdit> name) const { return ui.find(name); }
    void Click(Control<QPushButton> button) { ui.Click(button); }

    UiFixture ui;
    Window *window = nullptr;
};

} // namespace zeplo::test
