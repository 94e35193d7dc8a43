#pragma once

#include "conversions/terminal_messages.h"
#include "services/clock.h"

#include <cstdio>
#include <optional>
#include <span>

namespace zeplo {

struct Streams {
    std::FILE *in;
    std::FILE *out;
    std::FILE *err;
};

// zeplo days, age, weekday, era, zodiac, tax, profit, today and help: the
// tools' answers on the command line, for scripts and lists. Where the first
// argument names a subcommand, answers it on the streams, one line each, and
// gives the exit status: 0; 1 where an input was refused or an answer could
// not be written; 2 for arguments the subcommand does not take. nullopt
// where the first argument names none, for the windows' command line to
// read. It loads no Qt platform and needs no application object, so it runs
// without a display.
std::optional<int> RunSubcommand(std::span<const char *const> arguments, const Clock &clock,
                                 Language language, const Streams &streams);

// The same for main's arguments, with the computer's clock and the standard
// streams.
std::optional<int> RunSubcommand(int argc, char *argv[], Language language);

} // namespace zeplo
