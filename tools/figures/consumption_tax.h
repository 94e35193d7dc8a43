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
    explicit Form6(WindowContext &context);

    static const WindowDesign kDesign;
    static constexpr Control<QLabel> Label2{"Label2"};
    static constexpr Control<QPushButton> Command1{"Command1"};
    static constexpr Control<QLabel> Label1{"Label1"};
    static constexpr Control<QLineEdit> Text1{"Text1"};
    static constexpr Control<QComboBox> Combo1{"Combo1"};
    static constexpr Control<QLabel> Label4{"Label4"};
    static constexpr Control<QLineEdit> Text2{"Text2"};
    static constexpr Control<QLabel> Label3{"Label3"};
    static constexpr Control<QLineEdit> Text3{"Text3"};
    static constexpr Control<QLabel> Label5{"Label5"};
    static constexpr Control<QLineEdit> Text4{"Text4"};
    static constexpr Control<QPushButton> Command3{"Command3"};
    static constexpr Control<QPushButton> Command2{"Command2"};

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
