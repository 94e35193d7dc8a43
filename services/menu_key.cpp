#include "services/menu_key.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>

namespace zeplo {

namespace {

class ReplayedAltFilter final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window system's keys are spontaneous; the ones Qt sends again
        // are not. Alt alone does nothing in a widget but arm the menu bar,
        // which the user's own press has done.
        if (event->type() == QEvent::KeyPress && !event->spontaneous() &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void KeepAltForMenuBar(QMenuBar *menuBar)
{
    QCoreApplication::instance()->installEventFilter(new ReplayedAltFilter(menuBar));
}

} // namespace zeplo

#include "menu_key.moc"
