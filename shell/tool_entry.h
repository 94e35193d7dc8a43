#pragma once

#include "shell/window_design.h"

#include <memory>

namespace zeplo {

class DesignedWindow;
struct WindowContext;

// A tool of the launcher: the button that opens it, its window's design and
// how its window is built. The program's tools are one table of these.
struct ToolEntry {
    Control<QPushButton> launcherButton;
    const WindowDesign *design;
    std::unique_ptr<DesignedWindow> (*open)(WindowContext &context);
};

// Builds a tool's window, for ToolEntry::open.
template <typename Window> std::unique_ptr<DesignedWindow> Open(WindowContext &context)
{
    return std::make_unique<Window>(context);
}

} // namespace zeplo
