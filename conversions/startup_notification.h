#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zeplo {

// X11's startup notification, as launchers and window managers speak it:
// the id a launcher hands a start (DESKTOP_STARTUP_ID) and the message that
// ends it.

// The X server time that the id carries, "_TIME" and the digits that end it
// (the time of the click that started the program), by which a window
// manager tells a window that comes forward at the user's word from one that
// would steal the focus; nullopt where it carries none.
std::optional<std::uint32_t> StartupTime(std::string_view startupId);

// The message that ends the startup notification of the id: "remove:", its
// ID in quotes, a quote or a backslash in it escaped.
std::string StartupRemoveMessage(std::string_view startupId);

} // namespace zeplo
