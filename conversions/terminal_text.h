#pragma once

#include <string>
#include <string_view>

namespace zeplo {

// The text as it may be echoed on a terminal: every control character (C0,
// DEL and C1) and every byte that is not part of UTF-8 is written as \xHH, and
// a backslash as two, so that nothing echoed can move the cursor, retitle the
// window or pass for another text. Printable characters of any script stay.
std::string EscapedForTerminal(std::string_view text);

} // namespace zeplo
