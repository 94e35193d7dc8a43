#pragma once

#include "shell/window_design.h"

#include <QMainWindow>

namespace zeplo {

class Navigator;
class MessagePresenter;
class Clock;

// A top-level window built from its control table: every control a child of
// the client area, at its twips rectangle, with its font, fill and objectName;
// the tab order and the first focus as the table gives them. Closing it from
// the title bar ends the program.
class DesignedWindow : public QMainWindow {
    Q_OBJECT
public:
    DesignedWindow(const WindowDesign &design, Navigator &navigator);

    // Shows the window centred on the screen, the focus on the first control
    // of its tab order.
    void ShowCentred();

protected:
    template <typename T> T *control(const char *name) const
    {
        T *found = client_->findChild<T *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        if (!found)
            qFatal("%s has no control %s of that kind", qPrintable(objectName()), name);
        return found;
    }

    Navigator &navigator() const { return navigator_; }
    MessagePresenter &messages() const;
    const Clock &clock() const;

    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    Navigator &navigator_;
    // Before client_: building the client area already sends this window events.
    bool framePending_ = false;
    QWidget *client_;
    QWidget *firstFocus_ = nullptr;
    QSize clientSize_;

    void centreFrame(const QMargins &margins);
};

} // namespace zeplo
