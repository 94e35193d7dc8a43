#pragma once

#include "shell/tool_window.h"

class QComboBox;
class QLineEdit;
class QModelIndex;

namespace zeplo {

// The consumption tax on an amount, with the amount with tax and without it,
// made whole by the rounding rule chosen from a list.
class Form6 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form6(Navigator &navigator);

private slots:
    void computeTax(const QModelIndex &row);

private:
    QLineEdit *amount_;
    QComboBox *rounding_;
    QLineEdit *tax_;
    QLineEdit *withTax_;
    QLineEdit *withoutTax_;
};

} // namespace zeplo
