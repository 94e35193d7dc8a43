#include "shell/navigator.h"

#include "platform/instance_lock.h"
#include "shell/designed_window.h"
#include "shell/launcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace zeplo {

Navigator::Navigator(Services services, ToolFactory createTool)
    : services_(services), createTool_(std::move(createTool))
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

bool Navigator::Start()
{
    ReturnToLauncher();
    return !ended_;
}

void Navigator::OpenTool(Tool tool)
{
    if (ended_)
        return;
    destroyCurrent();
    show(createTool_(tool, *this));
}

void Navigator::ReturnToLauncher()
{
    if (ended_)
        return;
    destroyCurrent();
    auto launcher = std::make_unique<Form3>(*this);
    // The launcher's load step: a copy that found another one running ends
    // before anything is shown. The answer was taken once at start, so a
    // return to the launcher never ends the copy that passed it.
    if (services_.instance.AnotherInstanceRunning()) {
        EndProgram();
        return;
    }
    show(std::move(launcher));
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
