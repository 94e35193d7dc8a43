#include "conversions/show_request_line.h"

#include <algorithm>

namespace zeplo {

namespace {

constexpr std::string_view kVerb = "show";

} // namespace

bool IsActivationToken(std::string_view token)
{
    return !token.empty() && token.size() <= kMaxActivationToken &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < '\x7F'; });
}

std::string_view LaunchToken(std::string_view xdgActivationToken, std::string_view desktopStartupId)
{
    if (IsActivationToken(xdgActivationToken))
        return xdgActivationToken;
    return IsActivationToken(desktopStartupId) ? desktopStartupId : std::string_view();
}

std::string ShowRequestLine(std::string_view activationToken)
{
    std::string line(kVerb);
    if (IsActivationToken(activationToken)) {
        line += ' ';
        line += activationToken;
    }
    line += '\n';
    return line;
}

std::optional<std::string> ReadShowRequest(std::string_view line)
{
    if (!line.starts_with(kVerb) || !line.ends_with('\n'))
        return std::nullopt;
    const std::string_view rest = line.substr(kVerb.size(), line.size() - kVerb.size() - 1);
    if (rest.empty())
        return std::string();
    if (rest.front() != ' ' || !IsActivationToken(rest.substr(1)))
        return std::nullopt;
    return std::string(rest.substr(1));
}

ShowReply ReadShowReply(std::string_view received)
{
    if (received == kShowAnswer)
        return ShowReply::Shown;
    if (!received.starts_with(kShowReceipt))
        return std::string_view(kShowReceipt).starts_with(received) ? ShowReply::Partial
                                                                    : ShowReply::Foreign;
    const std::string_view answer = received.substr(kShowReceipt.size());
    if (answer.empty())
        return ShowReply::Heard;
    if (answer == kShowAnswer)
        return ShowReply::Shown;
    return kShowAnswer.starts_with(answer) ? ShowReply::Heard : ShowReply::Foreign;
}

} // namespace zeplo
