#pragma once

#include "shell/designed_window.h"

#include <QStringView>

#include <initializer_list>
#include <utility>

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

    // The age window's copy: the box read as a 16-bit integer goes to the
    // clipboard as NumberText writes it. False, with nothing copied or shown,
    // when the box holds no such integer.
    bool CopyResultAsInteger16(QLineEdit *box, QStringView confirmation);

    // "クリア": the boxes get their texts in the order given, then the focus
    // goes to `focus` (nullptr: it stays where it is).
    void Clear(std::initializer_list<std::pair<QLineEdit *, QStringView>> boxes, QWidget *focus);

    // An input warning: title "メッセージ", the warning icon.
    void Warn(QStringView text);

    // A message with title "メッセージ" and no icon.
    void Inform(QStringView text);
};

} // namespace zeplo
