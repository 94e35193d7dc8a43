#pragma once

namespace zeplo {

// Whether Qt runs on its Wayland platform, where the compositor, not the
// program, decides what comes forward and where windows go.
bool OnWayland();

// Ends the process at once with `status` on Qt's Wayland platform, once the
// program has let go of its lock and socket and what it wrote has gone out:
// Qt 6.4's teardown of its Wayland connection can wait without end for its
// event thread, which waits for a read that the event loop prepared before
// it ended, and it holds nothing that outlives the program (the compositor
// drops the windows and the clipboard's offer with the connection).
// Elsewhere it returns, and Qt's teardown runs: on X11 it hands the
// clipboard's text to a clipboard manager.
void EndBeforeQtTeardown(int status);

} // namespace zeplo
