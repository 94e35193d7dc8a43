#pragma once

#include "services/clipboard.h"
#include "services/message_box.h"
#include "tests/support/text_compare.h"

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

// Stands in for the desktop's clipboard: each test has its own.
class ClipboardRecorder final : public Clipboard {
public:
    void PutText(const QString &copied) override
    {
        text = copied;
        ++puts;
    }

    QString text = QStringLiteral("(nothing copied)");
    int puts = 0;
};

} // namespace zeplo::test

// The one message recorded, with its text, title and icon.
#define EXPECT_ONLY_MESSAGE(recorder, expectedText, expectedTitle, expectedIcon)                   \
    do {                                                                                           \
        QCOMPARE((recorder).messages.size(), 1);                                                   \
        EXPECT_MESSAGE((recorder).messages.first(), expectedText, expectedTitle, expectedIcon);    \
    } while (false)

// A recorded message's text, title and icon.
#define EXPECT_MESSAGE(message, expectedText, expectedTitle, expectedIcon)                         \
    do {                                                                                           \
        COMPARE_TEXT((message).text, QString(expectedText));                                       \
        COMPARE_TEXT((message).title, QString(expectedTitle));                                     \
        QCOMPARE((message).icon, (expectedIcon));                                                  \
    } while (false)
