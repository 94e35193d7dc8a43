#include "shell/window_builder.h"

#include "services/focus_and_selection.h"
#include "services/one_line_box.h"
#include "shell/caption_fit.h"
#include "shell/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

#include <cmath>

namespace zeplo {

void ApplyFont(QWidget *widget, const FontDesign &design, const Faces &faces)
{
    if (design.face == Face::Inherit)
        return;
    QFont font(design.face == Face::Mincho ? faces.mincho : faces.gothic);
    font.setPointSizeF(design.points);
    font.setBold(design.weight == Weight::Bold);
    widget->setFont(font);
}

namespace {

QRect PixelRect(const TwipsRect &r)
{
    return {TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width),
            TwipsToPixels(r.height)};
}

// WCAG 2's relative Luminance, for the text colour that reads on a background.
double Luminance(const QColor &colour)
{
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Black or white, whichever stands out more from the background.
QColor ReadableOn(const QColor &background)
{
    // Black's contrast (L + 0.05) / 0.05 exceeds white's 1.05 / (L + 0.05)
    // above this luminance.
    return Luminance(background) > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

// A control's background and the text colour that goes with it. The white
// that the design fixes has the designed black text, whatever the desktop's
// palette; a system colour has its system text colour, from the palette the
// desktop gives that kind of control (Qt's GTK theme gives line edits a Base
// of their own), so that a box in the system window colour looks like one
// that keeps the desktop's look. Nothing for the controls that keep it
// (every label names a background).
struct Colours {
    QColor background; // invalid: the control's own
    QColor text;
};

Colours ColoursOf(const ControlDesign &design, const QWidget *widget)
{
    const QPalette system = QApplication::palette(widget);
    switch (design.look.fill) {
    case Fill::Inherit:
        break;
    case Fill::White:
        return {Qt::white, Qt::black};
    case Fill::SystemWindow:
        return {system.color(QPalette::Base), system.color(QPalette::Text)};
    case Fill::SystemHighlightedText: {
        // No system text colour is meant to go on the highlighted-text colour.
        const QColor background = system.color(QPalette::HighlightedText);
        return {background, ReadableOn(background)};
    }
    }
    return {};
}

QStringList RowsOf(const ControlDesign &design)
{
    QStringList rows;
    for (const QStringView row : design.look.rows)
        rows.append(row.toString());
    return rows;
}

} // namespace

QWidget *BuildControl(const ControlDesign &design, QWidget *parent, const Faces &faces)
{
    const QString caption = design.caption.toString();
    QWidget *widget = nullptr;
    QPalette::ColorRole fillRole = QPalette::Window;
    switch (design.control.kind) {
    case ControlKind::Label: {
        auto *label = new QLabel(caption, parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        widget = label;
        break;
    }
    case ControlKind::TextBox: {
        auto *box = new QLineEdit(caption, parent);
        // A new box reports its caret's first move when it first takes the
        // focus, and Qt reports that move before the focus itself: Orca then
        // takes the box as focused without saying its name. Made here, the
        // move reaches nobody.
        box->setCursorPosition(box->cursorPosition());
        KeepOneLine(box);
        widget = box;
        fillRole = QPalette::Base;
        break;
    }
    case ControlKind::Button: {
        auto *button = new QPushButton(caption, parent);
        button->setAutoDefault(false);
        widget = button;
        break;
    }
    case ControlKind::ListBox: {
        auto *list = new QListWidget(parent);
        list->addItems(RowsOf(design));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        KeepRowChosen(list);
        widget = list;
        fillRole = QPalette::Base;
        break;
    }
    case ControlKind::ComboBox: {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The field keeps what is typed into it: no row name is completed,
        // and a typed row name does not choose that row when the field is
        // left (the combo box's own handling of the field's editingFinished),
        // so that `activated` means a row chosen from the list, with the
        // mouse, the arrow keys or the wheel.
        combo->setCompleter(nullptr);
        QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
        KeepOneLine(combo->lineEdit());
        combo->addItems(RowsOf(design));
        combo->setCurrentIndex(-1);
        combo->setEditText(caption);
        widget = combo;
        fillRole = QPalette::Base;
        break;
    }
    }
    widget->setObjectName(QLatin1String(design.control.name));
    widget->setGeometry(PixelRect(design.rect));
    ApplyFont(widget, design.look.font, faces);
    if (design.control.kind == ControlKind::Label || design.control.kind == ControlKind::Button)
        FitCaptionWhenPainted(widget);
    if (auto *list = qobject_cast<QListWidget *>(widget))
        FitRows(list);
    if (!design.look.accessibleName.isEmpty()) {
        widget->setAccessibleName(design.look.accessibleName.toString());
        // On Linux Qt gives a combo box the text of its field as its name and
        // names it only by the label whose buddy it is: a label of its own,
        // never shown, as the design has none beside it.
        if (design.control.kind == ControlKind::ComboBox) {
            auto *label = new QLabel(widget->accessibleName(), parent);
            label->setBuddy(widget);
            label->hide();
        }
    }
    if (const Colours colours = ColoursOf(design, widget); colours.text.isValid()) {
        QPalette palette = widget->palette();
        palette.setColor(fillRole == QPalette::Base ? QPalette::Text : QPalette::WindowText,
                         colours.text);
        if (colours.background.isValid()) {
            palette.setColor(fillRole, colours.background);
            widget->setAutoFillBackground(true);
        }
        widget->setPalette(palette);
    }
    return widget;
}

} // namespace zeplo
