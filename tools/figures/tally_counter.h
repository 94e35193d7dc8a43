/*
 * Declares the tally counter window, which holds pointers to its boxes but no count as a number:
 * the texts of the boxes are the state that increment() and the inherited ShowSum read.
 */
#pragma once

#include "tools/figures/summing_window.h"

#include <array>

class QLineEdit;

namespace zeplo {

// Five tally counters, each with a button that adds one, and their total.
class Form4 final : public SummingWindow {
    Q_OBJECT
public:
    explicit Form4(WindowContext &context);

    static const WindowDesign kDesign;
    static constexpr Control<QLabel> Label1{"Label1"};
    static constexpr Control<QPushButton> Command4{"Command4"};
    static constexpr Control<QPushButton> Command1{"Command1"};
    static constexpr Control<QLineEdit> Text1{"Text1"};
    static constexpr Control<QPushButton> Command2{"Command2"};
    static constexpr Control<QLineEdit> Text2{"Text2"};
    static constexpr Control<QPushButton> Command3{"Command3"};
    static constexpr Control<QLineEdit> Text3{"Text3"};
    static constexpr Control<QPushButton> Command5{"Command5"};
    static constexpr Control<QLineEdit> Text4{"Text4"};
    static constexpr Control<QPushButton> Command6{"Command6"};
    static constexpr Control<QLineEdit> Text5{"Text5"};
    static constexpr Control<QPushButton> Command9{"Command9"};
    static constexpr Control<QPushButton> Command8{"Command8"};
    static constexpr Control<QPushButton> Command7{"Command7"};
    static constexpr Control<QLineEdit> Text6{"Text6"};

private:
    // Takes the box itself, so one method serves all five buttons.
    void increment(QLineEdit *counter);
    void clear();

    // Has no initialiser, so the pointers are indeterminate until the constructor's loop has set
    // all five; clear() must not run before that.
    std::array<QLineEdit *, 5> counters_;
    // Holds a result only, and is not one of the boxes summed.
    QLineEdit *total_;
};

} // namespace zeplo
