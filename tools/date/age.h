#pragma once

#include "shell/tool_window.h"

#include <cstdint>

class QLineEdit;

namespace zeplo {

// The age in whole years of someone born on the date typed in.
class Form7 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form7(Navigator &navigator);

    // Shows in Text2 the age of the birth date in Text1, once "結果" has been
    // pressed in this run of the program; otherwise asks for that press.
    void timecalc();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's variables outlive the window: they belong to the run.
    struct Variables {
        std::int16_t displaySelection = 0; // 1 once "結果" has been pressed
        std::int16_t age = 0;
        std::int16_t copied = 0;
    };
    Variables &variables() const;

    void copyAge();

    QLineEdit *birth_;
    QLineEdit *age_;
};

} // namespace zeplo
