#include "conversions/qt_messages.h"

#include <array>

namespace zeplo {

bool IsRuntimeDirectoryWarning(std::string_view message)
{
    return message.starts_with("QStandardPaths: ") &&
           (message.find("runtime directory") != std::string_view::npos ||
            message.find("XDG_RUNTIME_DIR") != std::string_view::npos);
}

bool IsDisplayLost(std::string_view message)
{
    // Qt's X11 platform, and its Wayland platform for a compositor that went
    // away or one that ended the connection.
    constexpr std::array<std::string_view, 3> kBroken = {
        "The X11 connection broke",
        "The Wayland connection broke",
        "The Wayland connection experienced a fatal error",
    };
    for (const std::string_view broken : kBroken)
        if (message.starts_with(broken))
            return true;
    return false;
}

} // namespace zeplo
