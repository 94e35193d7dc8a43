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

// The catch-up of the platform Qt runs on. On X11 a message that the copy
// sends itself through the X server, which comes after everything the server
// sent before it. Elsewhere the events that Qt has already taken from the
// display go first: Qt's Wayland platform offers no round trip of its own.
std::unique_ptr<DisplayCatchUp> CatchUpWithDisplay();

} // namespace zeplo
