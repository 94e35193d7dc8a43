#include "services/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace zeplo {

void MessageBoxPresenter::ShowMessage(QStringView text, QStringView title, MessageIcon icon)
{
    // The texts separate their lines with a carriage return alone, which a
    // plain-text label would not break on.
    QString shown = text.toString();
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    title.toString(), shown, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace zeplo
