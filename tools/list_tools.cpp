// Writes what the end-to-end tests take from the program, as JSON, so that
// they test what the program defines rather than a copy of it:
//
// - TOOLS_FILE, the table of the tools: the tests find the launcher's
//   buttons and the windows by the names they show, so for each tool in the
//   launcher's order, its button's objectName and caption and its window's
//   objectName and caption;
// - STARTUP_FILE, the start-up's names and limits: the lock's and the show
//   socket's file names in the runtime directory, how long a later start
//   waits for its request to be read, and how many connections the running
//   copy holds pending at a time.
//
//   zeplo_list_tools TOOLS_FILE STARTUP_FILE
#include "shell/launcher.h"
#include "startup/instance_lock.h"
#include "startup/show_socket.h"
#include "tools/tool_table.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

bool Write(const char *path, const QJsonDocument &document)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(document.toJson()) < 0 || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TOOLS_FILE STARTUP_FILE\n", argv[0]);
        return 2;
    }
    const std::span<const zeplo::ControlDesign> buttons = zeplo::Form3::kDesign.controls;
    QJsonArray tools;
    for (const zeplo::ToolEntry &tool : zeplo::Tools()) {
        const auto button = std::ranges::find_if(buttons, [&](const zeplo::ControlDesign &row) {
            return qstrcmp(row.control.name, tool.launcherButton.name) == 0;
        });
        if (button == buttons.end()) {
            std::fprintf(stderr, "the launcher has no button %s\n", tool.launcherButton.name);
            return 1;
        }
        tools.append(QJsonObject{
            {QStringLiteral("button"), QLatin1String(tool.launcherButton.name)},
            {QStringLiteral("buttonCaption"), button->caption.toString()},
            {QStringLiteral("window"), QLatin1String(tool.design->name)},
            {QStringLiteral("caption"), tool.design->caption.toString()},
        });
    }

    // The program names its files within the runtime directory; the build's
    // user may have none, so the names are asked for in one of this run's own.
    const QTemporaryDir runtime;
    if (!runtime.isValid() || !qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()))) {
        std::fprintf(stderr, "cannot make a runtime directory\n");
        return 1;
    }
    const QString lock = QFileInfo(zeplo::InstanceLock::DefaultPath()).fileName();
    const QString socket = QFileInfo(zeplo::InstanceLock::DefaultSocketPath()).fileName();
    if (lock.isEmpty() || socket.isEmpty()) {
        std::fprintf(stderr, "the program names no lock or socket in %s\n",
                     qPrintable(runtime.path()));
        return 1;
    }
    const QJsonObject startup{
        {QStringLiteral("lock"), lock},
        {QStringLiteral("socket"), socket},
        {QStringLiteral("unreadPatienceMs"), qint64(zeplo::ShowPatience{}.unread.count())},
        {QStringLiteral("maxPending"), zeplo::ShowRequests::kMaxPending},
    };
    return Write(argv[1], QJsonDocument(tools)) && Write(argv[2], QJsonDocument(startup)) ? 0 : 1;
}
