#pragma once

#include "platform/window_services.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace zeplo::test {

struct RecordedMessage {
    QString text;
    QString title;
    MessageIcon icon;
    QPointer<QWidget> focus; // the widget that had the focus when the box was asked for
};

// Stands in for the message box: returns at once and keeps what would have
// been shown, in order.
class MessageRecorder final : public MessagePresenter {
public:
    void ShowMessage(QStringView text, QStringView title, MessageIcon icon) override;

    QList<RecordedMessage> messages;
    // Runs while the "box" is up, as the user's reading of it would.
    std::function<void()> whileShown;
};

} // namespace zeplo::test
