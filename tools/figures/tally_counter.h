#pragma once

#include "tools/figures/summing_window.h"

#include <array>

class QLineEdit;

namespace zeplo {

// Five tally counters, each with a button that adds one, and their total.
class Form4 final : public SummingWindow {
    Q_OBJECT
public:
    explicit Form4(Navigator &navigator);

private:
    void increment(QLineEdit *counter);
    void clear();

    std::array<QLineEdit *, 5> counters_;
    QLineEdit *total_;
};

} // namespace zeplo
