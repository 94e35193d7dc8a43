#include "startup/window_activation.h"

#include "conversions/startup_notification.h"
#include "services/qt_platform.h"
#include "startup/scoped_environment_variable.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace zeplo {

namespace {

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window's connection to the X server and the root window it is a
// child of.
class X11Window {
public:
    explicit X11Window(QWidget *window) : window_(xcb_window_t(window->winId()))
    {
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        connection_ = x11 ? x11->connection() : nullptr;
        if (!connection_)
            return;
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window_), nullptr),
            &std::free);
        root_ = tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
    }

    bool valid() const { return connection_ && root_ != XCB_WINDOW_NONE; }

    // A message about the window to whoever watches the root window for it.
    void Send(const char *type, std::uint8_t format, const void *data, std::uint32_t mask) const
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = format;
        event.window = window_;
        event.type = Atom(connection_, type);
        std::memcpy(event.data.data8, data, sizeof event.data);
        xcb_send_event(connection_, 0, root_, mask, reinterpret_cast<const char *>(&event));
    }

    // _NET_ACTIVE_WINDOW from an application, at the user's time.
    void Activate(std::uint32_t time) const
    {
        const std::uint32_t data[5] = {1, time, XCB_WINDOW_NONE, 0, 0};
        Send("_NET_ACTIVE_WINDOW", 32, data,
             XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    }

    // A startup notification message goes twenty bytes an event, the first
    // as _NET_STARTUP_INFO_BEGIN, up to and with its NUL.
    void SendStartupMessage(const std::string &message) const
    {
        const std::size_t size = message.size() + 1;
        for (std::size_t start = 0; start < size; start += 20) {
            char part[20] = {};
            std::copy_n(message.c_str() + start, std::min<std::size_t>(20, size - start), part);
            Send(start == 0 ? "_NET_STARTUP_INFO_BEGIN" : "_NET_STARTUP_INFO", 8, part,
                 XCB_EVENT_MASK_PROPERTY_CHANGE);
        }
    }

    void Flush() const { xcb_flush(connection_); }

private:
    xcb_window_t window_;
    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

// Activates the window at the time the id carries, where it carries one.
void ActivateAtStartupTime(const X11Window &x11, const ActivationToken &startupId)
{
    if (const std::optional<std::uint32_t> time = StartupTime(startupId.bytes()))
        x11.Activate(*time);
}

// What Qt does alone: enough where the desktop lets the program take the focus.
void RaiseAndActivate(QWidget *window)
{
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void BringForward(QWidget *window, const ActivationToken &activationToken)
{
    if (activationToken.empty()) {
        RaiseAndActivate(window);
        return;
    }
    if (OnWayland()) {
        // Qt's Wayland platform activates a window with xdg-activation
        // where this variable holds a token, and takes it out once used.
        const ScopedEnvironmentVariable token("XDG_ACTIVATION_TOKEN",
                                              QByteArray::fromStdString(activationToken.bytes()));
        RaiseAndActivate(window);
        return;
    }
    RaiseAndActivate(window);
    const X11Window x11(window);
    if (!x11.valid())
        return;
    ActivateAtStartupTime(x11, activationToken);
    x11.SendStartupMessage(StartupRemoveMessage(activationToken.bytes()));
    x11.Flush();
}

void ActivateFirstWindow(QWidget *window, const ActivationToken &desktopStartupId)
{
    if (OnWayland() || desktopStartupId.empty())
        return;
    const X11Window x11(window);
    if (!x11.valid())
        return;
    ActivateAtStartupTime(x11, desktopStartupId);
    x11.Flush();
}

} // namespace zeplo
