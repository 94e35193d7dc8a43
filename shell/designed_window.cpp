#include "shell/designed_window.h"

#include "platform/window_services.h"
#include "shell/navigator.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include <cmath>

namespace zeplo {

int TwipsToPixels(int twips)
{
    return int(std::lround(twips / 15.0));
}

namespace {

QRect pixelRect(const TwipsRect &r)
{
    return {TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width),
            TwipsToPixels(r.height)};
}

void applyFont(QWidget *widget, const FontDesign &design)
{
    if (design.face == Face::Inherit)
        return;
    QFont font(design.face == Face::Mincho ? MinchoFamily() : GothicFamily());
    font.setPointSizeF(design.points);
    font.setBold(design.weight == Weight::Bold);
    widget->setFont(font);
}

// WCAG 2's relative luminance, for the text colour that reads on a background.
double luminance(const QColor &colour)
{
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Black or white, whichever stands out more from the background.
QColor readableOn(const QColor &background)
{
    // Black's contrast (L + 0.05) / 0.05 exceeds white's 1.05 / (L + 0.05)
    // above this luminance.
    return luminance(background) > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

// A control's background and the text colour that goes with it. A background
// fixed by the design (the window's own, white) has the designed black text,
// whatever the desktop's palette; a system colour has its system text colour.
// Nothing for the controls that keep the desktop's look.
struct Colours {
    QColor background; // invalid: the control's own
    QColor text;
};

Colours coloursOf(const ControlDesign &design)
{
    const QPalette system = QGuiApplication::palette();
    const bool label = design.kind == ControlKind::Label;
    switch (design.fill) {
    case Fill::Inherit:
        // A label shows the window's fixed background; boxes are the desktop's.
        return {QColor(), label ? QColor(Qt::black) : QColor()};
    case Fill::White:
        return {Qt::white, Qt::black};
    case Fill::SystemWindow:
        return {system.color(QPalette::Base), system.color(QPalette::Text)};
    case Fill::SystemHighlightedText: {
        // No system text colour is meant to go on the highlighted-text colour.
        const QColor background = system.color(QPalette::HighlightedText);
        return {background, readableOn(background)};
    }
    }
    return {};
}

bool captionFits(const QWidget *widget, const QFont &font)
{
    const QFontMetrics metrics(font);
    if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return metrics.horizontalAdvance(button->text()) <= room.width();
    }
    const auto *label = static_cast<const QLabel *>(widget);
    const QRect room = label->contentsRect();
    const QRect text =
        metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, label->text());
    return text.width() <= room.width() && text.height() <= room.height();
}

// The free Japanese faces that stand in for the designed ones draw some
// captions a little wider, so a caption that would be cut off by its control
// gets a smaller size instead, down to three quarters of the designed one.
void fitCaption(QWidget *widget)
{
    QFont font = widget->font();
    const double designed = font.pointSizeF();
    if (designed <= 0)
        return;
    while (!captionFits(widget, font) && font.pointSizeF() - 0.25 >= designed * 0.75)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    if (font.pointSizeF() != designed)
        widget->setFont(font);
}

// A list shows all its rows at their full width where a size down to three
// quarters of the designed one allows it; it never scrolls sideways.
void fitRows(QListWidget *list)
{
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (list->count() == 0)
        return;
    QFont font = list->font();
    const double designed = font.pointSizeF();
    const QRect room = list->contentsRect();
    const auto fits = [&] {
        return list->sizeHintForColumn(0) <= room.width() &&
               list->count() * list->sizeHintForRow(0) <= room.height();
    };
    while (!fits() && font.pointSizeF() - 0.25 >= designed * 0.75) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        list->setFont(font);
    }
}

// The client area paints the window's background itself rather than through
// a palette of its own: controls then share the application's palette, and
// the style's cached pictures of buttons and frames serve every window
// instead of piling up with each window built.
class ClientArea final : public QWidget {
public:
    ClientArea(QRgb background, QWidget *parent) : QWidget(parent), background_(background) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter(this).fillRect(event->rect(), QColor(background_));
    }

private:
    QRgb background_;
};

QStringList rowsOf(const ControlDesign &design)
{
    return design.rows ? QString::fromUtf8(design.rows).split(QLatin1Char('\n')) : QStringList();
}

QWidget *createControl(const ControlDesign &design, QWidget *parent)
{
    const QString caption = QString::fromUtf8(design.caption);
    QWidget *widget = nullptr;
    QPalette::ColorRole fillRole = QPalette::Window;
    switch (design.kind) {
    case ControlKind::Label: {
        auto *label = new QLabel(caption, parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        widget = label;
        break;
    }
    case ControlKind::TextBox:
        widget = new QLineEdit(caption, parent);
        fillRole = QPalette::Base;
        break;
    case ControlKind::Button: {
        auto *button = new QPushButton(caption, parent);
        button->setAutoDefault(false);
        widget = button;
        break;
    }
    case ControlKind::ListBox: {
        auto *list = new QListWidget(parent);
        list->addItems(rowsOf(design));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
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
        // left, so that `activated` means a row chosen from the list, with
        // the mouse, the arrow keys or the wheel.
        combo->setCompleter(nullptr);
        if (!QObject::disconnect(combo->lineEdit(), SIGNAL(editingFinished()), combo, nullptr))
            qWarning("A row name typed into %s will choose its row", design.name);
        combo->addItems(rowsOf(design));
        combo->setCurrentIndex(-1);
        combo->setEditText(caption);
        widget = combo;
        fillRole = QPalette::Base;
        break;
    }
    }
    widget->setObjectName(QLatin1String(design.name));
    widget->setGeometry(pixelRect(design.rect));
    applyFont(widget, design.font);
    if (design.kind == ControlKind::Label || design.kind == ControlKind::Button)
        fitCaption(widget);
    if (auto *list = qobject_cast<QListWidget *>(widget))
        fitRows(list);
    if (design.accessibleName)
        widget->setAccessibleName(QString::fromUtf8(design.accessibleName));
    if (const Colours colours = coloursOf(design); colours.text.isValid()) {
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

} // namespace

DesignedWindow::DesignedWindow(const WindowDesign &design, Navigator &navigator)
    : navigator_(navigator), client_(new ClientArea(design.background, this))
{
    setObjectName(QLatin1String(design.name));
    setWindowTitle(QString::fromUtf8(design.caption));
    setWindowIcon(QIcon(design.icon == WindowIcon::Launcher ? QStringLiteral(":/icons/launcher.xpm")
                                                            : QStringLiteral(":/icons/tool.xpm")));
    applyFont(this, design.font);

    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);

    for (const ControlDesign &row : design.controls)
        createControl(row, client_);

    QWidget *previous = nullptr;
    for (const char *name : design.tabOrder) {
        QWidget *next = control<QWidget>(name);
        if (!firstFocus_ && next->focusPolicy() != Qt::NoFocus)
            firstFocus_ = next;
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    clientSize_ = {TwipsToPixels(design.clientWidth), TwipsToPixels(design.clientHeight)};
}

MessagePresenter &DesignedWindow::messages() const
{
    return navigator_.services().messages;
}

const Clock &DesignedWindow::clock() const
{
    return navigator_.services().clock;
}

namespace {

// The frame the window manager drew around the last window shown: every window
// of the program gets the same one, so the next is centred with it at once.
QMargins lastFrameMargins;

} // namespace

void DesignedWindow::ShowCentred()
{
    // The controls keep their places whatever size the user gives the window.
    const QWidget *menu = menuWidget();
    resize(clientSize_.width(), clientSize_.height() + (menu ? menu->sizeHint().height() : 0));
    centreFrame(lastFrameMargins);
    framePending_ = true;
    show();
    if (firstFocus_)
        firstFocus_->setFocus(Qt::ActiveWindowFocusReason);
}

void DesignedWindow::centreFrame(const QMargins &margins)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = QRect(QPoint(), size()).marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    // A window's position is that of its frame.
    move(frame.topLeft());
}

bool DesignedWindow::event(QEvent *event)
{
    // The window manager frames a window after it is shown; once the frame is
    // known, a window placed with another guess is centred again, once.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && framePending_) {
        const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        if (!margins.isNull()) {
            framePending_ = false;
            if (margins != lastFrameMargins) {
                lastFrameMargins = margins;
                centreFrame(margins);
            }
        }
    }
    return QMainWindow::event(event);
}

void DesignedWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    navigator_.EndProgram();
}

} // namespace zeplo
