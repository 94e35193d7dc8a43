#pragma once

#include "shell/window_context.h"
#include "shell/window_design.h"

#include <QMainWindow>

namespace zeplo {

// A top-level window built from its control table: every control a child of
// the client area, at its twips rectangle, with its font, fill and objectName;
// the tab order and the first focus as the table gives them. It is shown
// centred on the screen, and closing it from the title bar ends the program.
class DesignedWindow : public QMainWindow {
    Q_OBJECT
public:
    DesignedWindow(const WindowDesign &design, WindowContext &context);

    // Shows the window centred on the screen, the focus on the first control
    // of its tab order.
    void ShowCentred();

    // The control of the window's table.
    template <typename Widget> Widget *control(Control<Widget> name) const
    {
        return static_cast<Widget *>(findControl(name));
    }

protected:
    WindowContext &context() const { return context_; }

    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *findControl(ControlName name) const;

    WindowContext &context_;
    // Before client_: building the client area already sends this window events.
    bool framePending_ = false;
    QWidget *client_;
    QWidget *firstFocus_ = nullptr;
    QSize clientSize_;
};

} // namespace zeplo
