#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zeplo {

// The text as it may be echoed on a terminal: every control character (C0,
// DEL and C1), every format character (Unicode's category Cf: U+202E and the
// other bidi controls, U+200B, U+FEFF, ...), the line and paragraph
// separators and every byte that is not part of UTF-8 is written as \xHH a
// byte, and a backslash as two, so that nothing echoed can move the cursor,
// retitle the window or pass for another text. Printable characters of any
// script stay.
std::string EscapedForTerminal(std::string_view text);

// The lines of a text, each without the blanks around it and escaped as
// EscapedForTerminal has it, the blank ones left out: a line feed ends a
// line, which would otherwise be echoed as \x0A within one line.
std::vector<std::string> EscapedLines(std::string_view text);

// The lines said so far, so that a line said again is left out: Qt repeats a
// warning at every look-up that meets the same trouble. A program that has
// said kRemembered different lines says the rest as they come.
class LinesSaidOnce final {
public:
    static constexpr std::size_t kRemembered = 1000;

    // Whether the line is to be said: true the first time; it counts as said from then on.
    bool Admit(std::string_view line);

private:
    std::unordered_set<std::string> said_;
};

} // namespace zeplo
