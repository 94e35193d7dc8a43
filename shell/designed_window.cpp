#include "shell/designed_window.h"

#include "shell/centring.h"
#include "shell/twips.h"
#include "shell/window_builder.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

namespace zeplo {

namespace {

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

} // namespace

DesignedWindow::DesignedWindow(const WindowDesign &design, WindowContext &context)
    : context_(context),
      client_(new ClientArea(design.background, this))
{
    setObjectName(QLatin1String(design.name));
    setWindowTitle(design.caption.toString());
    setWindowIcon(context.icons.icon(design.icon));
    ApplyFont(this, design.font.face == Face::Inherit ? kProgramFont : design.font, context.faces);

    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);

    for (const ControlDesign &row : design.controls)
        BuildControl(row, client_, context.faces);

    QWidget *previous = nullptr;
    for (const ControlName &name : design.tabOrder) {
        QWidget *next = findControl(name);
        if (!firstFocus_ && next->focusPolicy() != Qt::NoFocus)
            firstFocus_ = next;
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    clientSize_ = {TwipsToPixels(design.clientWidth), TwipsToPixels(design.clientHeight)};
}

QWidget *DesignedWindow::findControl(ControlName name) const
{
    QWidget *found =
        client_->findChild<QWidget *>(QLatin1String(name.name), Qt::FindDirectChildrenOnly);
    if (!found)
        qFatal("%s has no control %s", qPrintable(objectName()), name.name);
    return found;
}

void DesignedWindow::ShowCentred()
{
    // The controls keep their places whatever size the user gives the window.
    const QWidget *menu = menuWidget();
    resize(clientSize_.width(), clientSize_.height() + (menu ? menu->sizeHint().height() : 0));
    CentreOnScreen(this, context_.placement.frameMargins);
    framePending_ = true;
    show();
    if (firstFocus_)
        firstFocus_->setFocus(Qt::ActiveWindowFocusReason);
}

bool DesignedWindow::event(QEvent *event)
{
    // The window manager frames a window after it is shown; once its border
    // is known, a window placed with another guess is centred again, once.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && framePending_) {
        const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        if (!margins.isNull()) {
            framePending_ = false;
            if (margins != context_.placement.frameMargins) {
                context_.placement.frameMargins = margins;
                CentreOnScreen(this, margins);
            }
        }
    }
    return QMainWindow::event(event);
}

void DesignedWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    context_.navigation.EndProgram();
}

} // namespace zeplo
