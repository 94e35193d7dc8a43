#pragma once

#include <span>
#include <string_view>

namespace zeplo {

struct CommandLine {
    enum class Request { Run, Help, Version, Refuse, MissingValue };
    Request request = Request::Run;
    // The argument refused, or the option of Qt's that lacks its value.
    std::string_view argument;
};

// What the arguments after the program's name ask for, decided before Qt
// starts, so that no display is needed to be told. Qt's own options (-platform
// NAME, -style=NAME, --reverse, ...) are passed over with their values, for Qt
// to take; the first other argument decides: --help or -h, --version, or
// anything else refused.
CommandLine ReadCommandLine(std::span<const char *const> arguments);

} // namespace zeplo
