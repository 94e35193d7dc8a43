#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "platform/window_services.h"
#include "shell/navigator.h"
#include "tools/tool_factory.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    zeplo::InstallFonts();

    const zeplo::InstanceLock lock;
    const zeplo::SystemClock clock;
    zeplo::MessageBoxPresenter messages;
    zeplo::Navigator navigator({messages, clock, lock}, &zeplo::CreateTool);
    if (!navigator.Start())
        return 0;
    return app.exec();
}
