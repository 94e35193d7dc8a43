#include "conversions/terminal_text.h"

#include <QChar>

#include <algorithm>
#include <cstdint>

namespace zeplo {

namespace {

struct Decoded {
    char32_t code;
    std::size_t length; // 0: no UTF-8 sequence starts here
};

// The character that starts the text, if a well-formed UTF-8 sequence does:
// no overlong form, no surrogate, nothing beyond U+10FFFF.
Decoded DecodeFirst(std::string_view text)
{
    const auto byte = [&](std::size_t at) { return std::uint8_t(text[at]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length;
    char32_t code;
    char32_t least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {0, 0};
    }
    if (text.size() < length)
        return {0, 0};
    for (std::size_t at = 1; at < length; ++at) {
        if ((byte(at) & 0xC0) != 0x80)
            return {0, 0};
        code = code << 6 | (byte(at) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0};
    return {code, length};
}

// Controls move the cursor or retitle the window; format characters (the
// bidi overrides and isolates, zero-width joiners, soft hyphens) and the line
// and paragraph separators change how the text around them reads without
// being seen themselves.
bool IsHidden(char32_t code)
{
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
        return true;
    switch (QChar::category(code)) {
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

void AppendEscaped(std::string &shown, std::uint8_t byte)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 0xF];
}

} // namespace

std::string EscapedForTerminal(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded next = DecodeFirst(text.substr(at));
        if (next.length == 0) {
            AppendEscaped(shown, std::uint8_t(text[at++]));
            continue;
        }
        const std::string_view character = text.substr(at, next.length);
        at += next.length;
        if (IsHidden(next.code))
            for (const char byte : character)
                AppendEscaped(shown, std::uint8_t(byte));
        else if (next.code == U'\\')
            shown += "\\\\";
        else
            shown += character;
    }
    return shown;
}

std::vector<std::string> EscapedLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Indentation says nothing once each line is marked as the program's.
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos) {
            line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
            lines.push_back(EscapedForTerminal(line));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

bool LinesSaidOnce::Admit(std::string_view line)
{
    if (said_.size() == kRemembered)
        return !said_.contains(std::string(line));
    return said_.emplace(line).second;
}

} // namespace zeplo
