#pragma once

class QLineEdit;

namespace zeplo {

// A box of one line keeps no line end at the start or the end of what it is
// given, pasted (Ctrl+V, the context menu, a middle click's primary
// selection), dropped or committed by an input method, nor what stands
// beyond it (OneLineText, conversions/value_text.h): Qt would keep it, and
// show it as a blank, and the box would hold more than it shows. Qt takes a
// text so mended as a new one, so Ctrl+Z cannot undo a paste that brought a
// line end; every other edit is undone as before.
void KeepOneLine(QLineEdit *box);

} // namespace zeplo
