#pragma once

#include "shell/designed_window.h"

#include <QStringView>

#include <initializer_list>
#include <span>

class QLineEdit;

namespace zeplo {

// What the nine tool windows share: their window settings, "戻る", and the clear, copy and
// warning conventions.
class ToolWindow : public DesignedWindow {
    Q_OBJECT
public:
    // `backButton` is the window's "戻る" button.
    ToolWindow(const WindowDesign &design, WindowContext &context, Control<QPushButton> backButton);

protected:
    // Puts the box's whole text on the clipboard and confirms with
    // `confirmation`; the box's selection stays as it was.
    void CopyResult(QLineEdit *box, QStringView confirmation);

    // "コピー" in the windows that show what they copied: CopyResult, then the
    // box's whole text selected once the confirmation is dismissed.
    void CopyResultAndSelectAll(QLineEdit *box, QStringView confirmation);

    // The age window's copy: the box read as a 16-bit integer goes to the
    // clipboard as NumberText writes it, and the box's text is selected. False,
    // with nothing copied, shown or selected, when the box holds no such integer.
    bool CopyResultAsInteger16(QLineEdit *box, QStringView confirmation);

    // "クリア": every box gets `text`, in the order given; nothing else changes.
    void Clear(std::span<QLineEdit *const> boxes, QStringView text = {});
    void Clear(std::initializer_list<QLineEdit *> boxes, QStringView text = {});

    // An input warning: title "メッセージ", the warning icon.
    void Warn(QStringView text);

    // A message with title "メッセージ" and no icon.
    void Inform(QStringView text);
};

} // namespace zeplo
