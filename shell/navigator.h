#pragma once

#include "shell/designed_window.h"
#include "shell/tool_entry.h"
#include "shell/window_context.h"

#include <QPointer>

#include <memory>
#include <span>

namespace zeplo {

// Owns the one window of the program and moves between the launcher and the
// tools. A window is hidden, then destroyed, before the next one is built and
// shown centred; the program's state outlives its windows.
class Navigator final : public Navigation {
public:
    Navigator(MessagePresenter &messages, const Clock &clock, Clipboard &clipboard,
              const Faces &faces, std::span<const ToolEntry> tools);
    ~Navigator() override;
    Navigator(const Navigator &) = delete;
    Navigator &operator=(const Navigator &) = delete;

    // Shows the launcher, the program's first window.
    void Start();

    void OpenTool(const ToolEntry &tool) override;
    void ReturnToLauncher() override;
    // Every window goes and the event loop ends with status 0.
    void EndProgram() override;

    DesignedWindow *current() const { return current_; }
    bool ended() const { return ended_; }

private:
    void show(std::unique_ptr<DesignedWindow> window);
    void destroyCurrent();

    std::span<const ToolEntry> tools_;
    ProgramState state_;
    WindowPlacement placement_;
    WindowIcons icons_;
    WindowContext context_;
    QPointer<DesignedWindow> current_;
    bool ended_ = false;
};

} // namespace zeplo
