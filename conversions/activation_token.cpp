/*
 * Keeps launcher bytes whole when they form a token and drops them entirely otherwise.
 */
#include "conversions/activation_token.h"

#include <algorithm>

namespace zeplo {

namespace {

bool IsActivationToken(std::string_view bytes)
{
    // Bytes from 0x80 up fail either way: as negative where char is signed, as above 0x7F where it
    // is not.
    return !bytes.empty() && bytes.size() <= kMaxActivationToken &&
           std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > ' ' && c < '\x7F'; });
}

} // namespace

ActivationToken::ActivationToken(std::string_view bytes)
{
    if (IsActivationToken(bytes))
        bytes_ = bytes;
}

ActivationToken LaunchToken(std::string_view xdgActivationToken, std::string_view desktopStartupId)
{
    ActivationToken wayland(xdgActivationToken);
    return wayland.empty() ? ActivationToken(desktopStartupId) : wayland;
}

} // namespace zeplo
