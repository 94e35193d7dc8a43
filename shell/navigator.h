#pragma once

#include "shell/designed_window.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace zeplo {

class Clock;
class InstanceGuard;
class MessagePresenter;

// The nine tools, in the order of the launcher's buttons Command1 to Command9.
enum class Tool {
    DayCount,
    Today,
    TallyCounter,
    Age,
    DayOfWeek,
    ConsumptionTax,
    EraConversion,
    ProfitAndLoss,
    ZodiacTable,
};

// What the windows take from the platform; tests pass recorders and a fixed clock.
struct Services {
    MessagePresenter &messages;
    const Clock &clock;
    const InstanceGuard &instance;
};

class Navigator;
using ToolFactory = std::function<std::unique_ptr<DesignedWindow>(Tool, Navigator &)>;

// Owns the one window of the program and moves between the launcher and the
// tools. A window is hidden, then destroyed, before the next one is built and
// shown centred; window-level variables outlive their windows.
class Navigator {
public:
    Navigator(Services services, ToolFactory createTool);
    ~Navigator();
    Navigator(const Navigator &) = delete;
    Navigator &operator=(const Navigator &) = delete;

    // Shows the launcher; false when another copy of the program is running,
    // in which case nothing was shown and the program has ended.
    bool Start();

    void OpenTool(Tool tool);
    void ReturnToLauncher();

    // Every window goes and the event loop ends with status 0.
    void EndProgram();

    DesignedWindow *current() const { return current_; }
    bool ended() const { return ended_; }
    Services &services() { return services_; }

    // A window class's variables: zero when the program starts, kept while its
    // window is destroyed and shown again.
    template <typename T> T &variables()
    {
        auto &slot = variables_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T *>(slot.get());
    }

private:
    void show(std::unique_ptr<DesignedWindow> window);
    void destroyCurrent();

    Services services_;
    ToolFactory createTool_;
    QPointer<DesignedWindow> current_;
    bool ended_ = false;
    std::unordered_map<std::type_index, std::shared_ptr<void>> variables_;
};

} // namespace zeplo
