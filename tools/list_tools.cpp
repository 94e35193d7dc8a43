// Writes the table of the tools as JSON, for the end-to-end tests, which find
// the launcher's buttons and the windows by the names they show: for each
// tool in the launcher's order, its button's objectName and caption and its
// window's objectName and caption.
//
//   zeplo_list_tools FILE
#include "shell/launcher.h"
#include "tools/tool_table.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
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
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(QJsonDocument(tools).toJson()) < 0 || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
