#pragma once

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QWidget>

namespace zeplo::test {

// Types text into a box as an input method commits it: QTest::keyClicks takes
// Latin-1 characters only, and Japanese text reaches a box this way anyway.
inline void TypeText(QWidget *box, const QString &text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
}

} // namespace zeplo::test
