#pragma once

#include "shell/designed_window.h"

#include <QString>
#include <QStringView>

class QLabel;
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
    explicit Form3(Navigator &navigator);

private:
    void scrollTitle();
    void showAbout();

    QLabel *title_;
    QTimer *timer_;
};

} // namespace zeplo
