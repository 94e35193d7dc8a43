/*
 * Writes to the clipboard proper, leaving X11's primary selection as it was.
 */
#include "services/clipboard.h"

#include <QApplication>
#include <QClipboard>

namespace zeplo {

void SystemClipboard::PutText(const QString &text)
{
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace zeplo
