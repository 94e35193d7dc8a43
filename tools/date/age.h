#pragma once

#include "shell/tool_window.h"

class QLineEdit;

namespace zeplo {

// The age in whole years of someone born on the date typed in.
class Form7 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form7(WindowContext &context);

    static const WindowDesign kDesign;
    static constexpr Control<QLabel> Label1{"Label1"};
    static constexpr Control<QLabel> Label2{"Label2"};
    static constexpr Control<QLineEdit> Text1{"Text1"};
    static constexpr Control<QLabel> Label4{"Label4"};
    static constexpr Control<QPushButton> Command2{"Command2"};
    static constexpr Control<QPushButton> Command4{"Command4"};
    static constexpr Control<QPushButton> Command3{"Command3"};
    static constexpr Control<QLineEdit> Text2{"Text2"};
    static constexpr Control<QLabel> Label3{"Label3"};
    static constexpr Control<QPushButton> Command1{"Command1"};

    // Shows in Text2 the age of the birth date in Text1, once "結果" has been
    // pressed in this run of the program; otherwise asks for that press.
    void timecalc();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void copyAge();

    QLineEdit *birth_;
    QLineEdit *age_;
};

} // namespace zeplo
