#pragma once

#include "shell/tool_window.h"

class QLineEdit;
class QListWidget;

namespace zeplo {

// The zodiac sign of each range of birthdays: the row chosen in the list names it.
class Form10 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form10(WindowContext &context);

    static const WindowDesign kDesign;
    static constexpr Control<QLabel> Label1{"Label1"};
    static constexpr Control<QListWidget> List1{"List1"};
    static constexpr Control<QLineEdit> Text1{"Text1"};
    static constexpr Control<QPushButton> Command2{"Command2"};
    static constexpr Control<QPushButton> Command1{"Command1"};

private:
    void showSign();

    QListWidget *ranges_;
    QLineEdit *sign_;
};

} // namespace zeplo
