/*
 * Pairs a date box with a sentence box: lookUpWeekday() reads the first and writes the second, and
 * the window keeps no other result.
 */
#pragma once

#include "shell/tool_window.h"

class QLineEdit;

namespace zeplo {

// The day of the week of a typed date, written as a sentence.
class Form5 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form5(WindowContext &context);

    static const WindowDesign kDesign;
    static constexpr Control<QLabel> Label2{"Label2"};
    static constexpr Control<QLabel> Label1{"Label1"};
    static constexpr Control<QLineEdit> Text1{"Text1"};
    static constexpr Control<QPushButton> Command3{"Command3"};
    static constexpr Control<QLineEdit> Text2{"Text2"};
    static constexpr Control<QPushButton> Command4{"Command4"};
    static constexpr Control<QPushButton> Command2{"Command2"};
    static constexpr Control<QPushButton> Command1{"Command1"};

private:
    // Empties the sentence on a wrong date, but leaves it alone when nothing was typed.
    void lookUpWeekday();

    QLineEdit *date_;
    QLineEdit *sentence_;
};

} // namespace zeplo
