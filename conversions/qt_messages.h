#pragma once

#include <string_view>

namespace zeplo {

// Qt's own words for trouble that the program says in words of its own, so
// that Qt's are not said as well.

// QStandardPaths' warnings of a runtime directory it cannot use (its mode,
// its owner, not a directory, not to be made, none named), which it gives at
// every look-up.
bool IsRuntimeDirectoryWarning(std::string_view message);

// Qt's last words where the connection to the display has broken (the X
// server or the Wayland compositor has gone), after which Qt ends the
// program itself.
bool IsDisplayLost(std::string_view message);

} // namespace zeplo
