#include "startup/display_catch_up.h"

#include "services/qt_platform.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif

#include <wayland-client-protocol.h>
#include <xcb/xcb.h>

#include <dlfcn.h>

#include <cstdint>
#include <map>
#include <optional>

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

// The calls of libwayland-client that the round trip takes, from the copy
// that Qt's Wayland platform has loaded: the program does not link the
// library, so that a start on X11 loads no Wayland library at all (a start
// pays for each library and each symbol it binds). Only the library's own
// functions are called, not the header's inline ones, which would bind it.
struct WaylandCalls {
    wl_proxy *(*marshalFlags)(wl_proxy *proxy, std::uint32_t opcode, const wl_interface *interface,
                              std::uint32_t version, std::uint32_t flags, ...);
    std::uint32_t (*version)(wl_proxy *proxy);
    int (*addListener)(wl_proxy *proxy, void (**implementation)(), void *data);
    void (*destroy)(wl_proxy *proxy);
    int (*flush)(wl_display *display);
    const wl_interface *callbackInterface;

    static std::optional<WaylandCalls> Loaded()
    {
        void *library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!library)
            return std::nullopt;
        const auto call = [library](const char *name) { return dlsym(library, name); };
        WaylandCalls calls{
            reinterpret_cast<decltype(marshalFlags)>(call("wl_proxy_marshal_flags")),
            reinterpret_cast<decltype(version)>(call("wl_proxy_get_version")),
            reinterpret_cast<decltype(addListener)>(call("wl_proxy_add_listener")),
            reinterpret_cast<decltype(destroy)>(call("wl_proxy_destroy")),
            reinterpret_cast<decltype(flush)>(call("wl_display_flush")),
            static_cast<const wl_interface *>(call("wl_callback_interface")),
        };
        // The library stays loaded as long as Qt's platform, which holds it too.
        dlclose(library);
        if (!calls.marshalFlags || !calls.version || !calls.addListener || !calls.destroy ||
            !calls.flush || !calls.callbackInterface)
            return std::nullopt;
        return calls;
    }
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
    WaylandCatchUp(wl_display *display, const WaylandCalls &calls)
        : display_(display),
          calls_(calls)
    {
    }

    ~WaylandCatchUp() override
    {
        for (const auto &[callback, then] : waiting_)
            calls_.destroy(callback);
    }

    WaylandCatchUp(const WaylandCatchUp &) = delete;
    WaylandCatchUp &operator=(const WaylandCatchUp &) = delete;

    void After(std::function<void()> then) override
    {
        auto *display = reinterpret_cast<wl_proxy *>(display_);
        wl_proxy *callback = calls_.marshalFlags(display, WL_DISPLAY_SYNC, calls_.callbackInterface,
                                                 calls_.version(display), 0, nullptr);
        if (!callback)
            return;
        waiting_.emplace(callback, std::move(then));
        calls_.addListener(
            callback, reinterpret_cast<void (**)()>(const_cast<wl_callback_listener *>(&kListener)),
            this);
        calls_.flush(display_);
    }

private:
    static void done(void *data, wl_callback *answer, std::uint32_t)
    {
        auto *self = static_cast<WaylandCatchUp *>(data);
        auto *callback = reinterpret_cast<wl_proxy *>(answer);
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
        self->calls_.destroy(callback);
    }

    static constexpr wl_callback_listener kListener{&WaylandCatchUp::done};

    wl_display *display_;
    WaylandCalls calls_;
    std::map<wl_proxy *, std::function<void()>> waiting_;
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
    if (wl_display *wayland = WaylandDisplay()) {
        if (const std::optional<WaylandCalls> calls = WaylandCalls::Loaded())
            return std::make_unique<WaylandCatchUp>(wayland, *calls);
    }
    return std::make_unique<QueuedCatchUp>();
}

} // namespace zeplo
