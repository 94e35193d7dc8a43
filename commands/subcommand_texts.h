#pragma once

#include "conversions/terminal_messages.h"

#include <QString>

namespace zeplo {

// What the subcommands say on the terminal, in both languages; %1, %2, %3
// are what each fills in. The tools' own warnings, which refused inputs are
// answered with, stay in the windows' words in either language.
enum class SubcommandText {
    // zeplo help NAME and zeplo NAME --help, one for each subcommand.
    DaysHelp,
    AgeHelp,
    WeekdayHelp,
    EraHelp,
    ZodiacHelp,
    TaxHelp,
    ProfitHelp,
    TodayHelp,
    // What every subcommand's help ends with: how lists are read.
    ListsHelp,
    // The subcommand's usage line: %1 its synopsis.
    UsageLine,
    // A command line the subcommand cannot take: %1 its name, %2 its usage.
    InputCount,
    TwoLists,
    UnknownCommand,
    // A refused input: %1 the subcommand, then why (%2); of a list, the line
    // number (%2) and why (%3).
    Refused,
    RefusedLine,
    NotUtf8,
    TooLong,
    // %1 the name given, escaped for the terminal.
    UnknownRounding,
};

QString Words(SubcommandText text, Language language);

// The synopsis of a subcommand's help text: its first line.
QString SynopsisOf(SubcommandText help, Language language);

} // namespace zeplo
