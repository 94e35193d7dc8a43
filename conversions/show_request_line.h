#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zeplo {

// A later start asks the running copy to bring its window forward with one
// line over the copy's socket: "show", then, where the launcher gave one, a
// space and its activation token, which lets the desktop hand the window the
// focus. The running copy sends kShowReceipt as soon as it has read the
// request, then kShowAnswer once its window is forward, and closes the
// connection; a line that is no request it closes unanswered. What the asker
// sends after its line's end is never read.

// An activation token as desktops give them (XDG_ACTIVATION_TOKEN,
// DESKTOP_STARTUP_ID): 1 to 255 printable ASCII characters, no space.
inline constexpr std::size_t kMaxActivationToken = 255;
// The longest request: "show", a space, the longest token, the line's end.
inline constexpr std::size_t kMaxShowRequest = 4 + 1 + kMaxActivationToken + 1;
inline constexpr std::string_view kShowReceipt = "heard\n";
inline constexpr std::string_view kShowAnswer = "shown\n";

bool IsActivationToken(std::string_view token);

// The token that the launcher gave this start, for its request: Wayland's
// XDG_ACTIVATION_TOKEN, else X11's DESKTOP_STARTUP_ID, the first of them that
// is a token (unset counts as empty); "" where neither is.
std::string_view LaunchToken(std::string_view xdgActivationToken,
                             std::string_view desktopStartupId);

// The request's line; a token that is not one is left out.
std::string ShowRequestLine(std::string_view activationToken = {});

// The token that the line carries, "" for none; nullopt when the line is no
// request (anything but "show", a bad token, a second line).
std::optional<std::string> ReadShowRequest(std::string_view line);

// How far the running copy's reply has come: nothing whole yet (Partial),
// the receipt (Heard), the answer after it (Shown); Foreign for anything
// else. A copy started before the receipt was added answers kShowAnswer alone.
enum class ShowReply { Partial, Heard, Shown, Foreign };
ShowReply ReadShowReply(std::string_view received);

} // namespace zeplo
