#include "services/focus_and_selection.h"

#include "services/announcement.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>

namespace zeplo {

void SetFocus(QWidget *control)
{
    control->setFocus(Qt::OtherFocusReason);
}

namespace {

// A line edit without the focus drops its selection whenever its window is
// activated: Qt posts that deselection as the window receives WindowActivate.
// A selection made, or kept, while a message box is up would be lost that way
// once the window manager gives the window back its activation. This keeps
// it: when the window next becomes active with the box's text and selection
// unchanged, it selects the same again after Qt's deselection, unless the box
// has taken the focus by then. In a window that is active already, a
// deselection from its last activation may still be on its way: the same
// then follows it at once.
class SelectionKeeper final : public QObject {
    Q_OBJECT
public:
    explicit SelectionKeeper(QLineEdit *box)
        : QObject(box),
          box_(box),
          text_(box->text()),
          start_(box->selectionStart()),
          length_(box->selectionLength()),
          caretAtStart_(box->cursorPosition() == start_)
    {
        QWidget *window = box->window();
        window->installEventFilter(this);
        if (window->isActiveWindow())
            restoreLater(false);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // ActivationChange follows the WindowActivate that the window and its
        // controls have just been sent.
        if (event->type() == QEvent::ActivationChange && box_->window()->isActiveWindow()) {
            watched->removeEventFilter(this);
            if (unchanged())
                restoreLater(true);
            else
                deleteLater();
        }
        return false;
    }

private:
    bool unchanged() const
    {
        return box_->text() == text_ && box_->selectionStart() == start_ &&
               box_->selectionLength() == length_;
    }

    void restoreLater(bool last)
    {
        const auto restoreNow = [this, last] { restore(last); };
        QMetaObject::invokeMethod(this, restoreNow, Qt::QueuedConnection);
    }

    void restore(bool last)
    {
        if (box_->text() == text_ && !box_->hasFocus()) {
            // The same end of the selection carries the caret, so that the
            // box scrolls back to what it showed.
            if (caretAtStart_)
                box_->setSelection(start_ + length_, -length_);
            else
                box_->setSelection(start_, length_);
        }
        if (last)
            deleteLater();
    }

    QLineEdit *box_;
    QString text_;
    int start_;
    int length_;
    bool caretAtStart_;
};

} // namespace

void ShowResult(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setCursorPosition(0);
    // A screen reader says nothing of a box's new text where the focus is not.
    const QString name = box->accessibleName();
    if (!text.isEmpty())
        Announce(box, name.isEmpty() ? text : name + u' ' + text);
}

void SelectAllText(QLineEdit *box)
{
    // Selected from its end back to its start, the caret lands at the start.
    const int length = int(box->text().size());
    box->setSelection(length, -length);
    KeepSelection(box);
}

void KeepSelection(QLineEdit *box)
{
    delete box->findChild<SelectionKeeper *>(QString(), Qt::FindDirectChildrenOnly);
    if (box->hasSelectedText())
        new SelectionKeeper(box);
}

namespace {

// Every change of a view's selection comes through select(), the view's own,
// its accessibility interface's and clearSelection()'s alike.
class ChosenRowKeeper final : public QItemSelectionModel {
public:
    using QItemSelectionModel::QItemSelectionModel;
    using QItemSelectionModel::select;

    void select(const QItemSelection &selection, SelectionFlags command) override
    {
        if (hasSelection() && (!(command & Select) || selection.isEmpty()))
            return;
        QItemSelectionModel::select(selection, command);
    }
};

} // namespace

void KeepRowChosen(QAbstractItemView *list)
{
    QItemSelectionModel *replaced = list->selectionModel();
    list->setSelectionModel(new ChosenRowKeeper(list->model(), list));
    delete replaced;
}

} // namespace zeplo

#include "focus_and_selection.moc"
