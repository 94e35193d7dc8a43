/*
 * Builds and parses the lines of the show exchange as plain strings, with no socket work here.
 * ShowRequestLine and ReadShowRequest must agree on the format, while ReadShowReply judges the
 * whole reply received so far, not just its newest piece.
 */
#include "conversions/show_request_line.h"

namespace zeplo {

namespace {

constexpr std::string_view kVerb = "show";

} // namespace

std::string ShowRequestLine(const ActivationToken &activationToken)
{
    std::string line(kVerb);
    if (!activationToken.empty()) {
        line += ' ';
        line += activationToken.bytes();
    }
    line += '\n';
    return line;
}

std::optional<ActivationToken> ReadShowRequest(std::string_view line)
{
    if (!line.starts_with(kVerb) || !line.ends_with('\n'))
        return std::nullopt;
    // The verb has no line end in it, so the line has at least five characters here and the length
    // cannot wrap below zero.
    const std::string_view rest = line.substr(kVerb.size(), line.size() - kVerb.size() - 1);
    if (rest.empty())
        return ActivationToken();
    ActivationToken token(rest.substr(1));
    if (rest.front() != ' ' || token.empty())
        return std::nullopt;
    return token;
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
    // An answer cut short, as in "heard\nsho", still counts as Heard.
    return kShowAnswer.starts_with(answer) ? ShowReply::Heard : ShowReply::Foreign;
}

} // namespace zeplo
