#include "shell/navigator.h"

#include "shell/launcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace zeplo {

Navigator::Navigator(MessagePresenter &messages, const Clock &clock, Clipboard &clipboard,
                     const Faces &faces, std::span<const ToolEntry> tools)
    : tools_(tools),
      context_{*this, messages, clock, clipboard, state_, placement_, icons_, faces}
{
    // The program ends through EndProgram alone: between two windows none is
    // shown, and that moment must not end it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

Navigator::~Navigator()
{
    delete current_.data();
    // Windows left earlier were handed to deleteLater; finish them too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Navigator::Start()
{
    ReturnToLauncher();
}

void Navigator::OpenTool(const ToolEntry &tool)
{
    if (ended_)
        return;
    destroyCurrent();
    show(tool.open(context_));
}

void Navigator::ReturnToLauncher()
{
    if (ended_)
        return;
    destroyCurrent();
    show(std::make_unique<Form3>(context_, tools_));
}

void Navigator::EndProgram()
{
    ended_ = true;
    destroyCurrent();
    QCoreApplication::exit(0);
}

void Navigator::show(std::unique_ptr<DesignedWindow> window)
{
    current_ = window.release();
    current_->ShowCentred();
}

void Navigator::destroyCurrent()
{
    if (!current_)
        return;
    DesignedWindow *old = current_;
    current_ = nullptr;
    old->hide();
    // The handler that asked for the change is still running inside the old
    // window, so the window goes once control is back in the event loop.
    old->deleteLater();
}

} // namespace zeplo
