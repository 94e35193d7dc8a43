#pragma once

#include "conversions/terminal_messages.h"

#include <QString>

#include <cstdio>
#include <functional>

namespace zeplo {

// Takes the user's locale from the environment, as every C program does (Qt
// would take it too, but later), and with it the language of what the
// program says on the terminal: called once, first in main, before anything
// is said, and handed to all that says something.
Language ChooseTerminalLanguage();

// Writes a text, whole, to the stream; false where it could not be written.
bool Write(std::FILE *stream, const QString &text);

// One line on standard error, in the language given: what failed and why
// (Qt's or the C library's words, escaped for the terminal), or what alone.
void Say(Message what, const QString &why, Language language);
void Say(Message what, Language language);
// The same, where what failed is a text of the program's with its blanks
// filled in, already escaped.
void Say(const QString &what, const QString &why, Language language);

// Qt's own messages on standard error, in the language given: each line of
// one escaped for the terminal (no control or format character of a path or
// a name reaches it raw) and marked as the program's, and each message said
// once, however often Qt repeats it. What Qt says of the runtime directory
// is left out: the program says that in words of its own. Installed in main
// before Qt is first used; the handler keeps the language, since Qt hands
// it nothing of the program's.
void InstallQtMessages(Language language);

// Qt ends the program itself where it cannot go on: with abort() where it
// cannot start its platform, with exit() where the connection to the
// display breaks. The handler says such an end in one line of the
// program's instead, runs `abandon` (none where it is empty), and ends the
// program with status 1.
void AbandonWhenQtEnds(std::function<void()> abandon);
// From HoldQtMessages to SayHeldQtMessages, Qt's messages wait rather than
// being said, and a fatal one (Qt cannot start its platform) gives the
// first that waited as its reason. The start-up's QtStart and QtEnding
// (startup/qt_start.h) mark when.
void HoldQtMessages();
void SayHeldQtMessages();

} // namespace zeplo
