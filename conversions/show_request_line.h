#pragma once

#include "conversions/activation_token.h"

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

// The longest request: "show", a space, the longest token, the line's end.
inline constexpr std::size_t kMaxShowRequest = 4 + 1 + kMaxActivationToken + 1;
inline constexpr std::string_view kShowReceipt = "heard\n";
inline constexpr std::string_view kShowAnswer = "shown\n";

// The request's line.
std::string ShowRequestLine(const ActivationToken &activationToken = {});

// The token that the line carries, none where it carries none; nullopt when
// the line is no request (anything but "show", a bad token, a second line).
std::optional<ActivationToken> ReadShowRequest(std::string_view line);

// How far the running copy's reply has come: nothing whole yet (Partial),
// the receipt (Heard), the answer after it (Shown); Foreign for anything
// else. A copy started before the receipt was added answers kShowAnswer alone.
enum class ShowReply { Partial, Heard, Shown, Foreign };
ShowReply ReadShowReply(std::string_view received);

} // namespace zeplo
