#pragma once

#include "shell/tool_window.h"

class QComboBox;
class QLineEdit;

namespace zeplo {

// The consumption tax on an amount, with the amount with tax and without it,
// made whole by the rounding rule chosen from a list.
class Form6 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form6(Navigator &navigator);

private:
    // The tax computation for the row of Combo1 chosen, counted from 0.
    void computeTax(int row);

    QLineEdit *amount_;
    QComboBox *rounding_;
    QLineEdit *tax_;
    QLineEdit *withTax_;
    QLineEdit *withoutTax_;
};

} // namespace zeplo
