#pragma once

#include "shell/navigator.h"

#include <memory>

namespace zeplo {

class DesignedWindow;

// The window of a tool, built afresh from its control table.
std::unique_ptr<DesignedWindow> CreateTool(Tool tool, Navigator &navigator);

} // namespace zeplo
