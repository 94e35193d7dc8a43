#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace zeplo::fuzz {

// The input as the text of a box. Bytes are read as UTF-8, but a three-byte
// sequence may also name a surrogate half (ED A0 80 is a lone U+D800), which
// a pasted text can hold and strict UTF-8 cannot; any byte that starts no
// sequence becomes the character of the same number. Every UTF-16 text is
// reachable, and the seed files stay readable.
inline QString TextOf(const std::uint8_t *data, std::size_t size)
{
    QString text;
    text.reserve(qsizetype(size));
    const auto continuation = [&](std::size_t i) { return i < size && (data[i] & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t lead = data[i];
        if (lead >= 0xC2 && lead < 0xE0 && continuation(i + 1)) {
            text += QChar(char16_t(((lead & 0x1F) << 6) | (data[i + 1] & 0x3F)));
            i += 2;
        } else if (lead >= 0xE0 && lead < 0xF0 && continuation(i + 1) && continuation(i + 2)) {
            const char32_t c =
                ((lead & 0x0F) << 12) | ((data[i + 1] & 0x3F) << 6) | (data[i + 2] & 0x3F);
            text += c < 0x800 ? QChar(char16_t(lead)) : QChar(char16_t(c));
            i += c < 0x800 ? 1 : 3;
        } else if (lead >= 0xF0 && lead < 0xF5 && continuation(i + 1) && continuation(i + 2) &&
                   continuation(i + 3)) {
            const char32_t c = ((lead & 0x07) << 18) | ((data[i + 1] & 0x3F) << 12) |
                               ((data[i + 2] & 0x3F) << 6) | (data[i + 3] & 0x3F);
            if (c >= 0x10000 && c <= 0x10FFFF) {
                text += QString::fromUcs4(&c, 1);
                i += 4;
            } else {
                text += QChar(char16_t(lead));
                ++i;
            }
        } else {
            text += QChar(char16_t(lead));
            ++i;
        }
    }
    return text;
}

// A spread of the input's bytes (FNV-1a), for choices a target makes by the
// input so that a corpus reaches every one.
inline std::uint32_t Hash(const std::uint8_t *data, std::size_t size)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

// What other programs bring around a value (conversions/value_text.h), the
// input's choice of it.
inline QString Around(std::uint32_t choice)
{
    static constexpr QStringView kinds[] = {
        u"\r\n",   u"\n\n",   u"\r",     u"\t",     u"\u00A0", u"\u202F",
        u"\u3000", u"\u200B", u"\u2060", u"\uFEFF", u"\u2028", u"\uFEFF \t\u00A0\r\n",
    };
    return kinds[choice % std::size(kinds)].toString();
}

// A broken promise between two conversions: says which and what, then aborts
// so that libFuzzer keeps the input.
[[noreturn]] inline void Disagree(const char *what, const QString &text, const QString &detail)
{
    std::fprintf(stderr, "disagreement: %s\n  input (UTF-16 units): ", what);
    for (const QChar c : text)
        std::fprintf(stderr, "%04X ", unsigned(c.unicode()));
    std::fprintf(stderr, "\n  %s\n", qUtf8Printable(detail));
    std::abort();
}

} // namespace zeplo::fuzz

#define ZEPLO_FUZZ_EXPECT(condition, text, detail)                                                 \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::zeplo::fuzz::Disagree(#condition, (text), (detail));                                 \
    } while (false)
