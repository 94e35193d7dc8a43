#include "shell/centring.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace zeplo {

void CentreOnScreen(QWidget *window, const QMargins &frameMargins)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = QRect(QPoint(), window->size()).marginsAdded(frameMargins);
    frame.moveCenter(screen->availableGeometry().center());
    // A window's position is that of its frame.
    window->move(frame.topLeft());
}

} // namespace zeplo
