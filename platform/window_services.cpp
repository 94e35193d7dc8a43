#include "platform/window_services.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QLineEdit>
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

void SetFocus(QWidget *control)
{
    control->setFocus(Qt::OtherFocusReason);
}

void SelectAllText(QLineEdit *box)
{
    box->setSelection(0, int(box->text().size()));
}

void ClipboardPutText(const QString &text)
{
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void InstallFonts()
{
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"),
                               {QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP")});
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(9);
    QApplication::setFont(font);
}

} // namespace zeplo
