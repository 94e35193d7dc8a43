#include "services/announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace zeplo {

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt before 6.8 has no announcement, and Orca 43 says nothing of a text that
// changes where the focus is not; it does say a notification as it shows.
// So a window gives its words as the name of a notification of its own,
// shown and hidden at once, never drawn. A new one each time: Orca reads the
// name when it comes to the event, which may be after the next words.
class Notice final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class NoticeAccessible final : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget *notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }
};

QAccessibleInterface *NoticeAccessibleFor(const QString &, QObject *object)
{
    auto *notice = qobject_cast<Notice *>(object);
    return notice ? new NoticeAccessible(notice) : nullptr;
}

void Say(QWidget *control, const QString &words)
{
    static const bool installed = (QAccessible::installFactory(NoticeAccessibleFor), true);
    Q_UNUSED(installed);
    QWidget *window = control->window();
    delete window->findChild<Notice *>(QString(), Qt::FindDirectChildrenOnly);
    auto *notice = new Notice(window);
    notice->setGeometry(0, 0, 1, 1);
    notice->setAccessibleName(words);
    notice->show();
    notice->hide();
}
#else
void Say(QWidget *control, const QString &words)
{
    QAccessibleAnnouncementEvent event(control, words);
    QAccessible::updateAccessibility(&event);
}
#endif

// The words a window has to say, gathered until its handler is done.
class PendingWords final : public QObject {
    Q_OBJECT
public:
    PendingWords(QWidget *control) : QObject(control->window()), control_(control)
    {
        const auto sayLater = [this] { sayAll(); };
        QMetaObject::invokeMethod(this, sayLater, Qt::QueuedConnection);
    }

    void Add(const QString &words) { words_.append(words); }

private:
    void sayAll()
    {
        if (control_)
            Say(control_, words_.join(u'、'));
        // Words given from here on are the next handler's.
        setParent(nullptr);
        deleteLater();
    }

    QPointer<QWidget> control_;
    QStringList words_;
};

} // namespace

void Announce(QWidget *control, const QString &words)
{
    if (words.isEmpty())
        return;
    auto *pending =
        control->window()->findChild<PendingWords *>(QString(), Qt::FindDirectChildrenOnly);
    if (!pending)
        pending = new PendingWords(control);
    pending->Add(words);
}

} // namespace zeplo

#include "announcement.moc"
