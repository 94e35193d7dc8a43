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

// Qt's own messages on standard error: each escaped for the terminal (no
// control or format character of a path or a name reaches it raw) and each
// said once, however often Qt repeats it. Installed in main before Qt is first
// used.
void InstallQtMessages();

// While a QtStart lives, Qt starts its platform, which it ends with abort()
// where it cannot (no display, no such platform): its messages wait, and
// such an end is said instead in one line of the program's, with the first
// of those messages as its reason; then `abandon` runs and the program ends
// with status 1. Once it is gone, what waited is said.
class QtStart final {
public:
    explicit QtStart(std::function<void()> abandon);
    ~QtStart();
    QtStart(const QtStart &) = delete;
    QtStart &operator=(const QtStart &) = delete;
};

} // namespace zeplo
