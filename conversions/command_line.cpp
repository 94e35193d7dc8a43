/*
 * Sorts the arguments in one pass, stopping at the first that is not an option of Qt's. Qt's
 * options are looked up in two tables, by whole name or by a prefix ending in an equals sign, and
 * only stepped over; nothing is removed from the list. The result's argument is a view of the
 * caller's characters, so it must not outlive them.
 */
#include "conversions/command_line.h"

#include <algorithm>
#include <iterator>

namespace zeplo {

namespace {

struct QtOption {
    std::string_view name;
    bool takesValue;
};

// Those of QGuiApplication, QApplication and the X11 platform, as Qt 6 reads
// them: with one dash, or two.
constexpr QtOption kQtOptions[] = {
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowicon", true},
    {"-qwindowtitle", true},
    {"-session", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-reverse", false},
    {"-widgetcount", false},
    {"-display", true},
    {"-geometry", true},
    {"-title", true},
    {"-icon", true},
    {"-name", true},
    {"-visual", true},
    {"-nograb", false},
    {"-dograb", false},
};

// Options whose value follows "=" in the same argument.
constexpr std::string_view kQtJoinedOptions[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

} // namespace

CommandLine ReadCommandLine(std::span<const char *const> arguments)
{
    using Request = CommandLine::Request;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        if (argument == "--help" || argument == "-h")
            return {Request::Help, {}};
        if (argument == "--version")
            return {Request::Version, {}};
        // --style becomes -style, to match the single dash of the tables.
        const std::string_view qt = argument.starts_with("--") ? argument.substr(1) : argument;
        if (std::any_of(std::begin(kQtJoinedOptions), std::end(kQtJoinedOptions),
                        [qt](std::string_view joined) { return qt.starts_with(joined); }))
            continue;
        const auto *option = std::find_if(std::begin(kQtOptions), std::end(kQtOptions),
                                          [qt](const QtOption &o) { return o.name == qt; });
        if (option == std::end(kQtOptions))
            return {Request::Refuse, argument};
        // The increment steps onto the value, which the loop then passes unread: in -title --help
        // the second word is a title, not a request. With no argument left, the option itself is
        // reported.
        if (option->takesValue && ++at == arguments.size())
            return {Request::MissingValue, argument};
    }
    return {};
}

} // namespace zeplo
