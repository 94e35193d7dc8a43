#pragma once

#include "shell/window_design.h"

#include <QIcon>
#include <QMargins>

#include <cstdint>
#include <optional>

namespace zeplo {

class Clipboard;
class Clock;
class MessagePresenter;
struct Faces;
struct ToolEntry;

// Moving between the launcher and the tools, and ending the program.
class Navigation {
public:
    virtual ~Navigation() = default;
    virtual void OpenTool(const ToolEntry &tool) = 0;
    virtual void ReturnToLauncher() = 0;
    virtual void EndProgram() = 0;
};

// What lives for the whole run of the program, whichever window is shown.
struct ProgramState {
    // The age window's display-selection flag: 1 once its "結果" has been
    // pressed in this run; nothing sets it back.
    std::int16_t ageDisplaySelection = 0;
};

// What the windows learn of the desktop as they are shown: the border the
// window manager drew around the last one. Every window of the program gets
// the same border, so the next is centred with it at once.
struct WindowPlacement {
    QMargins frameMargins;
};

// The windows' two icons, each read once for the whole run and shared: an
// icon read afresh for each window is handed to the window system as a new
// one, and leaves new pictures in Qt's pixmap cache every time. Each is read
// as the first window that shows it is built, so that the launcher maps
// without reading the tools' icon.
class WindowIcons {
public:
    const QIcon &icon(WindowIcon kind) const;

private:
    mutable std::optional<QIcon> launcher_;
    mutable std::optional<QIcon> tool_;
};

// What a window takes from the program: given to it when it is built, the
// real services by the program, recorders by the tests.
struct WindowContext {
    Navigation &navigation;
    MessagePresenter &messages;
    const Clock &clock;
    Clipboard &clipboard;
    ProgramState &state;
    WindowPlacement &placement;
    const WindowIcons &icons;
    const Faces &faces; // the installed families of the windows' two faces
};

} // namespace zeplo
