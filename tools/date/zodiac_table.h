#pragma once

#include "shell/tool_window.h"

class QLineEdit;
class QListWidget;

namespace zeplo {

// The zodiac sign of each range of birthdays: the row chosen in the list names it.
class Form10 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form10(Navigator &navigator);

private:
    void showSign();

    QListWidget *ranges_;
    QLineEdit *sign_;
};

} // namespace zeplo
