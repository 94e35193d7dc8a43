#pragma once

class QAbstractItemView;
class QLineEdit;
class QString;
class QWidget;

namespace zeplo {

// A handler that writes a box and moves the focus to it moves the focus
// first: Qt reports the box's caret move as it is written, and a screen
// reader that reads that move after the focus has reached the box takes the
// box as focused already, and says nothing of where the focus went.
void SetFocus(QWidget *control);

// Writes what the program gives into a box (a result, a count, today's date):
// the box shows it from its first character, however long. Qt would scroll a
// line edit to its caret, which setText puts at the end, and a long loss
// would read as its last digits. A screen reader says the box's name and
// the text once (see Announce).
void ShowResult(QLineEdit *box, const QString &text);

// Selects the whole text of the box, the caret at its start, so that the box
// still shows the text's beginning; the focus stays where it is. The
// selection outlasts a message box shown meanwhile (see KeepSelection).
void SelectAllText(QLineEdit *box);

// Keeps the box's selection as it is now, through the next activation of its
// window: a box without the focus would lose it there, when a message box
// shown meanwhile is dismissed.
void KeepSelection(QLineEdit *box);

// Once a row of the list is chosen, one stays chosen: of the changes that
// would leave none (Ctrl+click or Ctrl+Space on the chosen row, a click below
// the last row, a screen reader's deselection), none is taken.
void KeepRowChosen(QAbstractItemView *list);

} // namespace zeplo
