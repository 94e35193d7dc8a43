#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace zeplo {

// A later start's request comes on the show socket, while what the user did
// just before it (Ctrl+A, the title bar's close) comes from the display: a
// copy that was busy, or stopped, may have both waiting at once, the close
// still unread by Qt. Answered first, the request would be answered by a
// copy that then ends, and nothing would be shown. What the display sent
// before a request is therefore handled before the request.
class DisplayCatchUp : public QObject {
public:
    // Runs `then` in a later pass of the event loop, once every event that
    // the display had sent by now has been handled; never once this object
    // has gone.
    virtual void After(std::function<void()> then) = 0;
};

// The catch-up of the platform Qt runs on: a round trip to the display, whose
// answer comes after everything the display sent before it (on X11 a
// message that the copy sends itself through the X server, on Wayland the
// compositor's wl_display.sync); without a display, the events that Qt has
// already queued go first.
std::unique_ptr<DisplayCatchUp> CatchUpWithDisplay();

} // namespace zeplo
