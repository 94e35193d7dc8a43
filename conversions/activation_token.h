#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zeplo {

// The longest token that desktops give.
inline constexpr std::size_t kMaxActivationToken = 255;

// The word of a launcher that lets a window take the focus from the program
// that has it (XDG_ACTIVATION_TOKEN on Wayland, DESKTOP_STARTUP_ID on X11),
// carried as it came from the start's environment or a later start's request
// to the desktop. Desktops give 1 to kMaxActivationToken printable ASCII
// characters, no space; bytes that are not such a token make none, so that
// the bytes of a token are fit for a request's line, the environment and an
// X11 message alike, and nothing on the way checks them again.
class ActivationToken final {
public:
    ActivationToken() = default;
    explicit ActivationToken(std::string_view bytes);

    // None: the launcher gave no token, or none that was one.
    bool empty() const { return bytes_.empty(); }
    const std::string &bytes() const { return bytes_; }

    bool operator==(const ActivationToken &) const = default;

private:
    std::string bytes_;
};

// The token that the launcher gave this start: Wayland's
// XDG_ACTIVATION_TOKEN, else X11's DESKTOP_STARTUP_ID, the first of them that
// is a token (unset counts as empty); none where neither is.
ActivationToken LaunchToken(std::string_view xdgActivationToken, std::string_view desktopStartupId);

} // namespace zeplo
