#pragma once

#include "shell/tool_window.h"

class QLineEdit;

namespace zeplo {

// Today's date with its era and weekday, and the time of day, each read from
// the clock when asked for and copyable.
class Form2 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form2(Navigator &navigator);

private:
    void showDate();
    void showTime();

    QLineEdit *date_;
    QLineEdit *time_;
};

} // namespace zeplo
