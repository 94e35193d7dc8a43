#pragma once

#include "shell/tool_window.h"

class QLineEdit;

namespace zeplo {

// The day of the week of a typed date, written as a sentence.
class Form5 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form5(Navigator &navigator);

private:
    void lookUpWeekday();

    QLineEdit *date_;
    QLineEdit *sentence_;
};

} // namespace zeplo
