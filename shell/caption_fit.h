#pragma once

class QListWidget;
class QWidget;

namespace zeplo {

// The free Japanese faces that stand in for the designed ones draw some
// captions a little wider, so a label's or button's caption that would be cut
// off by its control gets a smaller size instead, down to three quarters of
// the designed one.
void FitCaption(QWidget *widget);

// A list shows all its rows at their full width where a size down to three
// quarters of the designed one allows it; it never scrolls sideways.
void FitRows(QListWidget *list);

} // namespace zeplo
