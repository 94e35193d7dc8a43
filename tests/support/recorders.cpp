/*
 * Records the message together with the focused widget before running whileShown, so the callback
 * already finds it in messages.
 */
#include "tests/support/recorders.h"

#include <QApplication>

namespace zeplo::test {

void MessageRecorder::ShowMessage(QStringView text, QStringView title, MessageIcon icon)
{
    messages.append({text.toString(), title.toString(), icon, QApplication::focusWidget()});
    if (whileShown)
        whileShown();
}

} // namespace zeplo::test
