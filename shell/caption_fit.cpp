/*
 * Shrinks a font in quarter-point steps until the text fits its control or the next step would
 * fall below three quarters of the starting size. Captions are measured with a trial font that is
 * set on the control once, at the end; list rows are measured through the list itself, so each
 * trial font is set on it.
 */
#include "shell/caption_fit.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace zeplo {

namespace {

bool CaptionFits(const QWidget *widget, const QFont &font)
{
    const QFontMetrics metrics(font);
    if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return metrics.horizontalAdvance(button->text()) <= room.width();
    }
    // Whatever is not a push button is taken for a label without a check, so callers must pass
    // only those two.
    const auto *label = static_cast<const QLabel *>(widget);
    const QRect room = label->contentsRect();
    const QRect text =
        metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, label->text());
    return text.width() <= room.width() && text.height() <= room.height();
}

} // namespace

void FitCaption(QWidget *widget)
{
    QFont font = widget->font();
    const double designed = font.pointSizeF();
    // Qt reports -1 for a font sized in pixels; such a font is left alone.
    if (designed <= 0)
        return;
    // From 12 points the floor is 9: at 9.25 a last step is allowed, at 9 the next would give 8.75
    // and the loop ends, fitting or not.
    while (!CaptionFits(widget, font) && font.pointSizeF() - 0.25 >= designed * 0.75)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    if (font.pointSizeF() != designed)
        widget->setFont(font);
}

namespace {

class CaptionFitter final : public QObject {
public:
    explicit CaptionFitter(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Before the control's own paintEvent, which then draws in the fitted font.
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            FitCaption(static_cast<QWidget *>(watched));
            // Deferred, because this object's own eventFilter is still running.
            deleteLater();
        }
        return false;
    }
};

} // namespace

void FitCaptionWhenPainted(QWidget *widget)
{
    new CaptionFitter(widget);
}

void FitRows(QListWidget *list)
{
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (list->count() == 0)
        return;
    QFont font = list->font();
    const double designed = font.pointSizeF();
    const QRect room = list->contentsRect();
    // The first row's height stands for every row: ten rows of 18 pixels need 180.
    const auto fits = [&] {
        return list->sizeHintForColumn(0) <= room.width() &&
               list->count() * list->sizeHintForRow(0) <= room.height();
    };
    while (!fits() && font.pointSizeF() - 0.25 >= designed * 0.75) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        list->setFont(font);
    }
}

} // namespace zeplo
