#pragma once

#include "shell/tool_window.h"

class QLineEdit;

namespace zeplo {

// The days from a first date to a second, shown in a message box.
class Form1 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form1(WindowContext &context);

    static const WindowDesign kDesign;
    static constexpr Control<QLabel> Label1{"Label1"};
    static constexpr Control<QLabel> Label3{"Label3"};
    static constexpr Control<QLineEdit> Text1{"Text1"};
    static constexpr Control<QPushButton> Command1{"Command1"};
    static constexpr Control<QLabel> Label4{"Label4"};
    static constexpr Control<QLineEdit> Text2{"Text2"};
    static constexpr Control<QPushButton> Command2{"Command2"};
    static constexpr Control<QPushButton> Command3{"Command3"};

private:
    void countDays();

    QLineEdit *first_;
    QLineEdit *second_;
};

} // namespace zeplo
