#include "conversions/startup_notification.h"

#include <algorithm>
#include <charconv>

namespace zeplo {

std::optional<std::uint32_t> StartupTime(std::string_view startupId)
{
    constexpr std::string_view kTime = "_TIME";
    const std::size_t at = startupId.rfind(kTime);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = startupId.substr(at + kTime.size());
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint32_t time = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), time);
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
