/*
 * Declares a tool window with one conversion step, whose controls are named by typed constants:
 * the widget type in each Control lets a lookup such as control(Text1) give back a QLineEdit
 * pointer with no cast at the call.
 */
#pragma once

#include "shell/tool_window.h"

class QLineEdit;

namespace zeplo {

// A Western year written as a year of a Japanese era.
class Form8 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form8(WindowContext &context);

    static const WindowDesign kDesign;
    static constexpr Control<QLabel> Label1{"Label1"};
    static constexpr Control<QLabel> Label2{"Label2"};
    static constexpr Control<QLineEdit> Text1{"Text1"};
    static constexpr Control<QPushButton> Command2{"Command2"};
    static constexpr Control<QPushButton> Command1{"Command1"};
    static constexpr Control<QLineEdit> Text3{"Text3"};
    static constexpr Control<QPushButton> Command4{"Command4"};
    static constexpr Control<QPushButton> Command3{"Command3"};

private:
    void convert();

    QLineEdit *year_;
    QLineEdit *eraYear_;
};

} // namespace zeplo
