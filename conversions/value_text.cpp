/*
 * Trims what copying leaves around a value and tells whether one value remains. The character
 * tests build on each other: line ends are separators, and separators, blanks and invisible
 * characters may all stand around a value. Both trimming functions return views into the caller's
 * text, so that text must outlive them.
 */
#include "conversions/value_text.h"

#include <algorithm>

namespace zeplo {

namespace {

bool IsLineEnd(char16_t c)
{
    return (c >= u'\n' && c <= u'\r') || c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
}

// A tab or a line end: what parts two values.
bool IsSeparator(char16_t c)
{
    return c == u'\t' || IsLineEnd(c);
}

bool IsAround(char16_t c)
{
    return detail::IsBlank(c) || IsSeparator(c) || c == u'\u200B' || c == u'\u2060' ||
           c == u'\uFEFF';
}

} // namespace

bool detail::IsBlank(char16_t c)
{
    return c == u' ' || c == u'\u00A0' || c == u'\u1680' || (c >= u'\u2000' && c <= u'\u200A') ||
           c == u'\u202F' || c == u'\u205F' || c == u'\u3000';
}

std::optional<QStringView> ValueText(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsAround(text[begin].unicode()))
        ++begin;
    while (end > begin && IsAround(text[end - 1].unicode()))
        --end;
    // A text of nothing but surrounding characters gives an empty value here, not nullopt.
    const QStringView value = text.sliced(begin, end - begin);
    if (std::ranges::any_of(value, [](QChar c) { return IsSeparator(c.unicode()); }))
        return std::nullopt;
    return value;
}

QStringView OneLineText(QStringView text)
{
    // From the line end nearest the value, outwards.
    qsizetype begin = 0;
    // The scan goes on past each line end, so the last one before the value sets begin: "\n 5"
    // keeps " 5".
    for (qsizetype i = 0; i < text.size() && IsAround(text[i].unicode()); ++i) {
        if (IsLineEnd(text[i].unicode()))
            begin = i + 1;
    }
    qsizetype end = text.size();
    // Stopping at begin keeps the length from going negative when the text is only line ends.
    for (qsizetype i = text.size(); i > begin && IsAround(text[i - 1].unicode()); --i) {
        if (IsLineEnd(text[i - 1].unicode()))
            end = i - 1;
    }
    return text.sliced(begin, end - begin);
}

} // namespace zeplo
