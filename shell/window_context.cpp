#include "shell/window_context.h"

#include <QPixmap>

// The icons' pictures, compiled in: read from a file, each would have Qt's
// image reader list every image format plugin installed to find the one
// that reads it, which costs more than the picture itself.
#include "launcher.xpm"
#include "tool.xpm"

namespace zeplo {

const QIcon &WindowIcons::icon(WindowIcon kind) const
{
    const bool launcher = kind == WindowIcon::Launcher;
    std::optional<QIcon> &read = launcher ? launcher_ : tool_;
    if (!read)
        read.emplace(QPixmap(launcher ? launcher_xpm : tool_xpm));
    return *read;
}

} // namespace zeplo
