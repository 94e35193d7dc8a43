#pragma once

#include "shell/tool_window.h"

class QLineEdit;

namespace zeplo {

// A Western year written as a year of a Japanese era.
class Form8 final : public ToolWindow {
    Q_OBJECT
public:
    explicit Form8(Navigator &navigator);

private:
    void convert();

    QLineEdit *year_;
    QLineEdit *eraYear_;
};

} // namespace zeplo
