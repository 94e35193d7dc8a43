/*
 * Declares the profit-and-loss window as a set of boxes on top of SummingWindow: the base class
 * reads, checks and sums, while this class supplies the input boxes, the result box and the names
 * they are looked up by.
 */
#pragma once

#include "tools/figures/summing_window.h"

#include <array>

class QLineEdit;

namespace zeplo {

// A simple profit-and-loss statement: three revenues less five expenses give
// the net profit.
class Form9 final : public SummingWindow {
    Q_OBJECT
public:
    explicit Form9(WindowContext &context);

    static const WindowDesign kDesign;
    static constexpr Control<QLabel> Label5{"Label5"};
    static constexpr Control<QPushButton> Command2{"Command2"};
    static constexpr Control<QLabel> Label6{"Label6"};
    static constexpr Control<QPushButton> Command1{"Command1"};
    // The result box, though numbered on from the inputs; it stays out of amounts_ so that the
    // result does not enter its own sum.
    static constexpr Control<QLineEdit> Text9{"Text9"};
    static constexpr Control<QLineEdit> Text1{"Text1"};
    static constexpr Control<QLabel> Label1{"Label1"};
    static constexpr Control<QLineEdit> Text2{"Text2"};
    static constexpr Control<QLabel> Label2{"Label2"};
    static constexpr Control<QLineEdit> Text3{"Text3"};
    static constexpr Control<QLabel> Label3{"Label3"};
    static constexpr Control<QLineEdit> Text4{"Text4"};
    static constexpr Control<QLabel> Label4{"Label4"};
    static constexpr Control<QLineEdit> Text5{"Text5"};
    // From here the labels run two ahead of their boxes, since Label5 and Label6 are headings:
    // Label7 goes with Text5, and Label10 with Text8.
    static constexpr Control<QLabel> Label7{"Label7"};
    static constexpr Control<QLineEdit> Text6{"Text6"};
    static constexpr Control<QLabel> Label8{"Label8"};
    static constexpr Control<QLineEdit> Text7{"Text7"};
    static constexpr Control<QLabel> Label9{"Label9"};
    static constexpr Control<QLineEdit> Text8{"Text8"};
    static constexpr Control<QLabel> Label10{"Label10"};
    static constexpr Control<QPushButton> Command4{"Command4"};
    static constexpr Control<QPushButton> Command3{"Command3"};

private:
    // Indexes 0, 3 and 5 are revenues, the rest expenses.
    std::array<QLineEdit *, 8> amounts_; // Text1 to Text8
    QLineEdit *netProfit_;
};

} // namespace zeplo
