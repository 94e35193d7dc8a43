#include "platform/window_services.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>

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

namespace {

// A line edit without the focus drops its selection whenever its window is
// activated: Qt posts that deselection as the window receives WindowActivate.
// A selection made once a message box has been dismissed, before the window
// manager has given the window back its activation, would be lost that way.
// This keeps it: when the window becomes active with the box's whole text
// still selected, it selects it again after Qt's deselection, unless the box
// has taken the focus by then.
class SelectionKeeper final : public QObject {
    Q_OBJECT
public:
    explicit SelectionKeeper(QLineEdit *box) : QObject(box), box_(box), text_(box->text())
    {
        QWidget *window = box->window();
        if (window->isActiveWindow())
            restoreLater();
        else
            window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // ActivationChange follows the WindowActivate that the window and its
        // controls have just been sent.
        if (event->type() == QEvent::ActivationChange && box_->window()->isActiveWindow()) {
            watched->removeEventFilter(this);
            if (box_->text() == text_ && box_->selectionStart() == 0 &&
                box_->selectedText().size() == text_.size())
                restoreLater();
            else
                deleteLater();
        }
        return false;
    }

private:
    void restoreLater()
    {
        QMetaObject::invokeMethod(this, &SelectionKeeper::restore, Qt::QueuedConnection);
    }

    void restore()
    {
        if (box_->text() == text_ && !box_->hasFocus())
            box_->setSelection(0, int(text_.size()));
        deleteLater();
    }

    QLineEdit *box_;
    QString text_;
};

} // namespace

void SelectAllText(QLineEdit *box)
{
    box->setSelection(0, int(box->text().size()));
    delete box->findChild<SelectionKeeper *>(QString(), Qt::FindDirectChildrenOnly);
    new SelectionKeeper(box);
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

#include "window_services.moc"
