#pragma once

#include "shell/tool_entry.h"

#include <span>

namespace zeplo {

// The nine tools, in the order of the launcher's buttons Command1 to
// Command9: the button that opens each, its window's design and its window.
// The launcher, the tests and the benchmarks all go through this table; a
// new tool is a row here, its window file pair and its test.
std::span<const ToolEntry> Tools();

} // namespace zeplo
