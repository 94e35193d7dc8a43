#pragma once

#include <QMargins>

class QWidget;

namespace zeplo {

// Places a top-level window so that its frame, the window manager's border
// of the given margins around it, is centred on the primary screen.
void CentreOnScreen(QWidget *window, const QMargins &frameMargins);

} // namespace zeplo
