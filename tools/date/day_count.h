#pragma once

#include "shell/tool_window.h"

class QLineEdit;

namespace zeplo {

// The days from a first date to a second, shown in a message box.
class Form1 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form1(Navigator &navigator);

private:
    void countDays();

    QLineEdit *first_;
    QLineEdit *second_;
};

} // namespace zeplo
