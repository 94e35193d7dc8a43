#pragma once

#include "conversions/amounts.h"
#include "conversions/numbers.h"
#include "services/focus_and_selection.h"
#include "shell/tool_window.h"

#include <QLineEdit>

#include <algorithm>
#include <array>

namespace zeplo {

// A tool window whose result is the sum of its boxes: the counters' total, the
// net profit.
class SummingWindow : public ToolWindow {
    Q_OBJECT
public:
    using ToolWindow::ToolWindow;

protected:
    // Writes the sum of the boxes into `result`, then focuses the first box.
    // A caution (an empty first box, which counts 0) is shown first, with the
    // first box focused. A box that gives no number (out of range, or two
    // values) is warned about and focused, and `result` keeps its text.
    template <std::size_t N>
    void ShowSum(const std::array<QLineEdit *, N> &boxes,
                 FigureSum (*sum)(std::span<const QString, N>), QLineEdit *result)
    {
        QLineEdit *first = boxes.front();
        std::array<QString, N> texts;
        std::ranges::transform(boxes, texts.begin(), &QLineEdit::text);
        const FigureSum figure = sum(texts);
        if (!figure.caution.isEmpty()) {
            Warn(figure.caution);
            SetFocus(first);
        }
        if (!figure.value) {
            Warn(figure.refusal);
            SetFocus(boxes[figure.refusedBox]);
            return;
        }
        ShowResult(result, NumberText(*figure.value));
        SetFocus(first);
    }
};

} // namespace zeplo
