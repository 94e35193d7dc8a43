#pragma once

#include "shell/designed_window.h"
#include "shell/tool_entry.h"

#include <QString>
#include <QStringView>

#include <span>

class QTimer;

namespace zeplo {

// The title after one scrolling step: its first character moves to the end.
QString ScrolledTitle(QStringView title);

// The About message: six lines separated by a carriage return alone.
QString AboutText();

// The launcher: the scrolling title, a button for each tool and the menu
// "ファイル" with "終了" and "ヘルプ".
class Form3 final : public DesignedWindow {
    Q_OBJECT
public:
    // Each tool's button opens it.
    Form3(WindowContext &context, std::span<const ToolEntry> tools);

    static const WindowDesign kDesign;
    static constexpr Control<QLabel> Label1{"Label1"};
    static constexpr Control<QPushButton> Command1{"Command1"};
    static constexpr Control<QPushButton> Command2{"Command2"};
    static constexpr Control<QPushButton> Command3{"Command3"};
    static constexpr Control<QPushButton> Command4{"Command4"};
    static constexpr Control<QPushButton> Command5{"Command5"};
    static constexpr Control<QPushButton> Command6{"Command6"};
    static constexpr Control<QPushButton> Command7{"Command7"};
    static constexpr Control<QPushButton> Command8{"Command8"};
    static constexpr Control<QPushButton> Command9{"Command9"};

private:
    void scrollTitle();
    void showAbout();

    QLabel *title_;
    QTimer *timer_;
};

} // namespace zeplo
