#pragma once

class QListWidget;
class QWidget;

namespace zeplo {

// The free Japanese faces that stand in for the designed ones draw some
// captions a little wider, so a label's or button's caption that would be cut
// off by its control gets a smaller size instead, down to three quarters of
// the designed one.
void FitCaption(QWidget *widget);

// FitCaption as the control is first painted: the measuring, which loads the
// face at each size, then comes with the painting that needs it anyway, and
// the window is on the screen before it.
void FitCaptionWhenPainted(QWidget *widget);

// A list shows all its rows at their full width where a size down to three
// quarters of the designed one allows it; it never scrolls sideways.
void FitRows(QListWidget *list);

} // namespace zeplo
