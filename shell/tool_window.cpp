#include "shell/tool_window.h"

#include "platform/numbers.h"
#include "platform/window_services.h"
#include "shell/messages.h"
#include "shell/navigator.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

ToolWindow::ToolWindow(const WindowDesign &design, Navigator &navigator, const char *backButton)
    : DesignedWindow(design, navigator)
{
    connect(control<QPushButton>(backButton), &QPushButton::clicked, this,
            [this] { this->navigator().ReturnToLauncher(); });
}

void ToolWindow::CopyResult(QLineEdit *box, QStringView confirmation)
{
    ClipboardPutText(box->text());
    // The box's selection stays as it was, whatever the message box does to it.
    KeepSelection(box);
    Inform(confirmation);
}

bool ToolWindow::CopyResultAsInteger16(QLineEdit *box, QStringView confirmation)
{
    const auto value = ToInteger16(box->text());
    if (!value)
        return false;
    ClipboardPutText(NumberText(*value));
    Inform(confirmation);
    return true;
}

void ToolWindow::Clear(std::initializer_list<std::pair<QLineEdit *, QStringView>> boxes,
                       QWidget *focus)
{
    for (const auto &[box, text] : boxes)
        box->setText(text.toString());
    if (focus)
        SetFocus(focus);
}

void ToolWindow::Warn(QStringView text)
{
    messages().ShowMessage(text, messages::kMessageTitle, MessageIcon::Warning);
}

void ToolWindow::Inform(QStringView text)
{
    messages().ShowMessage(text, messages::kMessageTitle, MessageIcon::None);
}

} // namespace zeplo
