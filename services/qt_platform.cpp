/*
 * Ends the process without teardown where Qt's platform name marks Wayland.
 */
#include "services/qt_platform.h"

#include <QGuiApplication>
#include <QLatin1String>

#include <cstdio>
#include <unistd.h>

namespace zeplo {

bool OnWayland()
{
    // The prefix also covers wayland-egl.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void EndBeforeQtTeardown(int status)
{
    if (!OnWayland())
        return;
    // _exit would drop unflushed stdio output.
    std::fflush(nullptr);
    ::_exit(status);
}

} // namespace zeplo
