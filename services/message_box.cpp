#include "services/message_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMessageBox>

namespace zeplo {

namespace {

// Qt tells a screen reader that every message box is an alert, which Orca
// says as 警告. A box without an icon tells a result or that something was
// copied: it is a dialog, and its text is its description, which Orca says
// with it (of a dialog's labels it says only those of three words or more,
// which a Japanese text, written without spaces, never is). Orca 43, which
// comes with Qt 6.4, says an alert's text itself, and would say it twice;
// Orca 48 treats an alert's labels as a dialog's. The role follows the icon,
// which the box is given after Qt has first asked for it.
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
constexpr bool kAlertTextAsDescription = false;
#else
constexpr bool kAlertTextAsDescription = true;
#endif
class MessageBoxAccessible final : public QAccessibleWidget {
public:
    explicit MessageBoxAccessible(QMessageBox *box)
        : QAccessibleWidget(box, QAccessible::AlertMessage)
    {
    }

    QAccessible::Role role() const override
    {
        return plain() ? QAccessible::Dialog : QAccessible::AlertMessage;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description && (plain() || kAlertTextAsDescription))
            return box()->text();
        return QAccessibleWidget::text(kind);
    }

private:
    QMessageBox *box() const { return static_cast<QMessageBox *>(widget()); }
    bool plain() const { return box()->icon() == QMessageBox::NoIcon; }
};

QAccessibleInterface *MessageBoxAccessibleFor(const QString &, QObject *object)
{
    auto *box = qobject_cast<QMessageBox *>(object);
    return box ? new MessageBoxAccessible(box) : nullptr;
}

} // namespace

void MessageBoxPresenter::ShowMessage(QStringView text, QStringView title, MessageIcon icon)
{
    static const bool installed = (QAccessible::installFactory(MessageBoxAccessibleFor), true);
    Q_UNUSED(installed);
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
