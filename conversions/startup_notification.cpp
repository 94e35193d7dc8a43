/*
 * Takes the server time out of a startup id and writes the id into its closing message, both by
 * plain string work.
 */
#include "conversions/startup_notification.h"

#include <charconv>

namespace zeplo {

std::optional<std::uint32_t> StartupTime(std::string_view startupId)
{
    constexpr std::string_view kTime = "_TIME";
    // The last _TIME counts, so the same letters earlier in the id do not matter.
    const std::size_t at = startupId.rfind(kTime);
    if (at == std::string_view::npos)
        return std::nullopt;
    // Digits to the end, no sign, within 32 bits.
    const std::string_view digits = startupId.substr(at + kTime.size());
    std::uint32_t time = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), time);
    // No digits at all, or 4294967296, sets error; "12x" stops early and leaves end short of the
    // text.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return time;
}

std::string StartupRemoveMessage(std::string_view startupId)
{
    std::string message = "remove: ID=\"";
    for (const char c : startupId) {
        if (c == '"' || c == '\\')
            message += '\\';
        message += c;
    }
    message += '"';
    return message;
}

} // namespace zeplo
