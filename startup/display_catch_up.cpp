#include "startup/display_catch_up.h"

#include "services/qt_platform.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <map>

namespace zeplo {

namespace {

// Without a display (offscreen), what Qt has queued by now goes first: a
// posted call runs in the next pass, after the events of this one.
class QueuedCatchUp final : public DisplayCatchUp {
public:
    void After(std::function<void()> then) override
    {
        QMetaObject::invokeMethod(this, std::move(then), Qt::QueuedConnection);
    }
};

// The X server hands a client its events in the order it sent them: a
// message that the copy sends itself comes after the key press or the
// window manager's close that came before. It goes to a window of its own,
// never mapped, which nobody else knows of; Qt shows every event to the
// native event filters before it handles it, and handles the events before
// it in order, each in the same pass, so a call posted when the message is
// seen runs after them.
class X11CatchUp final : public DisplayCatchUp, public QAbstractNativeEventFilter {
public:
    explicit X11CatchUp(xcb_connection_t *connection)
        : connection_(connection),
          window_(xcb_generate_id(connection))
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11CatchUp() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
    }

    X11CatchUp(const X11CatchUp &) = delete;
    X11CatchUp &operator=(const X11CatchUp &) = delete;

    void After(std::function<void()> then) override
    {
        const std::uint32_t number = ++lastNumber_;
        waiting_.emplace(number, std::move(then));
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window_;
        message.type = XCB_ATOM_NONE;
        message.data.data32[0] = number;
        // No event mask: the server sends it to the client that made the window.
        xcb_send_event(connection_, 0, window_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(connection_);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *event, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *generic = static_cast<const xcb_generic_event_t *>(event);
        // The server sets the top bit of an event that a client sent.
        if ((generic->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *message = static_cast<const xcb_client_message_event_t *>(event);
        if (message->window != window_)
            return false;
        const auto found = waiting_.find(message->data.data32[0]);
        if (found != waiting_.end()) {
            QMetaObject::invokeMethod(this, std::move(found->second), Qt::QueuedConnection);
            waiting_.erase(found);
        }
        return true;
    }

private:
    xcb_connection_t *connection_;
    xcb_window_t window_;
    std::uint32_t lastNumber_ = 0;
    std::map<std::uint32_t, std::function<void()>> waiting_;
};

// A Wayland compositor answers a client's wl_display.sync once it has
// handled what came before it, and sends the answer after every event it
// sent the client before, which Qt dispatches in order: the key presses and
// closes before it are queued as window-system events by the time the answer
// comes. Qt delivers those in a pass of their own, and its GLib event loop
// delivers the posted calls of a pass before them, so the call is posted
// once more from the first: it runs after them.
class WaylandCatchUp final : public DisplayCatchUp {
public:
    explicit WaylandCatchUp(wl_display *display) : display_(display) {}

    ~WaylandCatchUp() override
    {
        for (const auto &[callback, then] : waiting_)
            wl_callback_destroy(callback);
    }

    WaylandCatchUp(const WaylandCatchUp &) = delete;
    WaylandCatchUp &operator=(const WaylandCatchUp &) = delete;

    void After(std::function<void()> then) override
    {
        wl_callback *callback = wl_display_sync(display_);
        waiting_.emplace(callback, std::move(then));
        wl_callback_add_listener(callback, &kListener, this);
        wl_display_flush(display_);
    }

private:
    static void done(void *data, wl_callback *callback, std::uint32_t)
    {
        auto *self = static_cast<WaylandCatchUp *>(data);
        const auto found = self->waiting_.find(callback);
        if (found != self->waiting_.end()) {
            QMetaObject::invokeMethod(
                self,
                [self, then = std::move(found->second)]() mutable {
                    QMetaObject::invokeMethod(self, std::move(then), Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
            self->waiting_.erase(found);
        }
        wl_callback_destroy(callback);
    }

    static constexpr wl_callback_listener kListener{&WaylandCatchUp::done};

    wl_display *display_;
    std::map<wl_callback *, std::function<void()>> waiting_;
};

// Qt's connection to the compositor, where it runs on Wayland.
wl_display *WaylandDisplay()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const auto *wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland ? wayland->display() : nullptr;
#else
    // Qt 6.4 gives it only through its platform's native interface.
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native && OnWayland()
               ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display"))
               : nullptr;
#endif
}

} // namespace

std::unique_ptr<DisplayCatchUp> CatchUpWithDisplay()
{
    if (!qGuiApp)
        return std::make_unique<QueuedCatchUp>();
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        return std::make_unique<X11CatchUp>(x11->connection());
    if (wl_display *wayland = WaylandDisplay())
        return std::make_unique<WaylandCatchUp>(wayland);
    return std::make_unique<QueuedCatchUp>();
}

} // namespace zeplo
