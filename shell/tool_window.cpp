/*
 * Gives the tool windows their way back to the launcher and common ways to copy, clear and report.
 * The copy methods fill the clipboard before they show the confirmation, and Warn and Inform send
 * their texts to the same presenter, differing only in the icon.
 */
#include "shell/tool_window.h"

#include "conversions/numbers.h"
#include "services/clipboard.h"
#include "services/focus_and_selection.h"
#include "services/message_box.h"
#include "shell/message_texts.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeplo {

ToolWindow::ToolWindow(const WindowDesign &design, WindowContext &context,
                       Control<QPushButton> backButton)
    : DesignedWindow(design, context)
{
    connect(control(backButton), &QPushButton::clicked, this,
            [this] { this->context().navigation.ReturnToLauncher(); });
}

void ToolWindow::CopyResult(QLineEdit *box, QStringView confirmation)
{
    context().clipboard.PutText(box->text());
    KeepSelection(box);
    Inform(confirmation);
}

void ToolWindow::CopyResultAndSelectAll(QLineEdit *box, QStringView confirmation)
{
    // CopyResult leaves the selection as it was, so selecting everything has to come after it.
    CopyResult(box, confirmation);
    SelectAllText(box);
}

bool ToolWindow::CopyResultAsInteger16(QLineEdit *box, QStringView confirmation)
{
    const auto value = ToInteger16(box->text());
    if (!value)
        return false;
    // The text is made afresh from the number, so it can differ from what the box shows.
    context().clipboard.PutText(NumberText(*value));
    Inform(confirmation);
    SelectAllText(box);
    return true;
}

void ToolWindow::Clear(std::span<QLineEdit *const> boxes, QStringView text)
{
    for (QLineEdit *box : boxes)
        box->setText(text.toString());
}

void ToolWindow::Clear(std::initializer_list<QLineEdit *> boxes, QStringView text)
{
    // The span only views the list's array, which outlives this call.
    Clear(std::span(boxes.begin(), boxes.size()), text);
}

void ToolWindow::Warn(QStringView text)
{
    context().messages.ShowMessage(text, messages::kMessageTitle, MessageIcon::Warning);
}

void ToolWindow::Inform(QStringView text)
{
    context().messages.ShowMessage(text, messages::kMessageTitle, MessageIcon::None);
}

} // namespace zeplo
