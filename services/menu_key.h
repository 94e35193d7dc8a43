#pragma once

class QMenuBar;

namespace zeplo {

// Alt alone puts the menu bar in keyboard mode, also while a screen reader
// runs. Qt then holds each key back until the screen reader has seen it and
// sends it again; a press sent again after its own release has reached the
// menu bar would arm the bar once more, and the second release would take
// it out of keyboard mode at once. Every Alt press sent again is kept from
// the bar: the user's own press has armed it already.
void KeepAltForMenuBar(QMenuBar *menuBar);

} // namespace zeplo
