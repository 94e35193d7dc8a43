#include "services/one_line_box.h"

#include "conversions/value_text.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace zeplo {

namespace {

// Qt hands a line edit's validator every text the box is given, whichever way
// it comes, and the box takes the text as the validator leaves it.
class OneLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &text, int &caret) const override
    {
        const QStringView kept = OneLineText(text);
        if (kept.size() != text.size()) {
            const qsizetype start = kept.data() - text.constData();
            caret = int(std::clamp<qsizetype>(caret - start, 0, kept.size()));
            text = kept.toString();
        }
        return Acceptable;
    }
};

} // namespace

void KeepOneLine(QLineEdit *box)
{
    box->setValidator(new OneLineValidator(box));
}

} // namespace zeplo
