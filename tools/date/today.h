#pragma once

#include "shell/tool_window.h"

class QLineEdit;

namespace zeplo {

// Today's date with its era and weekday, and the time of day, each read from
// the clock when asked for and copyable.
class Form2 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form2(WindowContext &context);

    static const WindowDesign kDesign;
    static constexpr Control<QPushButton> Command1{"Command1"};
    static constexpr Control<QLineEdit> Text1{"Text1"};
    static constexpr Control<QPushButton> Command3{"Command3"};
    static constexpr Control<QLineEdit> Text2{"Text2"};
    static constexpr Control<QPushButton> Command4{"Command4"};
    static constexpr Control<QPushButton> Command5{"Command5"};
    static constexpr Control<QPushButton> Command2{"Command2"};

private:
    void showDate();
    void showTime();

    QLineEdit *date_;
    QLineEdit *time_;
};

} // namespace zeplo
