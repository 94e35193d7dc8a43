#pragma once

#include "conversions/terminal_messages.h"

#include <QString>

#include <cstdio>
#include <functional>

namespace zeplo {

// Takes the user's locale from the environment, as every C program does (Qt
// would take it too, but later), and with it the language of what the
// program says on the terminal: called first in main, before anything is
// said. Until then, and in the tests, the language is English.
void ChooseTerminalLanguage();
Language TerminalLanguage();

// A text of the program's in the terminal's language.
QString Words(Message message);

// Writes a text, whole, to the stream; false where it could not be written.
bool Write(std::FILE *stream, const QString &text);

// One line on standard error: what failed and why (Qt's or the C library's
// words, escaped for the terminal), or what alone.
void Say(Message what, const QString &why);
void Say(Message what);
// The same, where what failed is a text of the program's with its blanks
// filled in, already escaped.
void Say(const QString &what, const QString &why);

// Qt's own messages on standard error: each line of one escaped for the
// terminal (no control or format character of a path or a name reaches it
// raw) and marked as the program's, and each message said once, however
// often Qt repeats it. What Qt says of the runtime directory is left out:
// the program says that in words of its own. Installed in main before Qt is
// first used.
void InstallQtMessages();

// Qt ends the program itself where it cannot go on: with abort() where it
// cannot start its platform (no display, no such platform), with exit()
// where the connection to the display breaks. While a QtEnding lives, such
// an end is said in one line of the program's instead, `abandon` runs, and
// the program ends with status 1.
class QtEnding final {
public:
    explicit QtEnding(std::function<void()> abandon);
    ~QtEnding();
    QtEnding(const QtEnding &) = delete;
    QtEnding &operator=(const QtEnding &) = delete;
};

// While a QtStart lives, Qt starts its platform: its messages wait, and an
// end where it cannot start gives the first of them as its reason. Once it
// is gone, what waited is said.
class QtStart final {
public:
    QtStart();
    ~QtStart();
    QtStart(const QtStart &) = delete;
    QtStart &operator=(const QtStart &) = delete;
};

} // namespace zeplo
