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
    explicit Form9(Navigator &navigator);

private:
    std::array<QLineEdit *, 8> amounts_; // Text1 to Text8
    QLineEdit *netProfit_;
};

} // namespace zeplo
