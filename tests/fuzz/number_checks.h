#pragma once

#include "conversions/numbers.h"
#include "fuzz_support.h"

namespace zeplo::fuzz {

inline QString Shown(const std::optional<Decimal> &value)
{
    return value ? NumberText(*value) : QStringLiteral("nothing");
}

// Each "." and "," of a text as the input method types their keys.
inline QString WithInputMethodMarks(QString text)
{
    text.replace(u'.', u'。');
    text.replace(u',', u'、');
    return text;
}

// What NumberText writes as mozc's Japanese mode types its keys, with the
// thousands separated: ー１、２３４。５, or １。５Ｅ＋４０ (whose exponent's
// sign stays a sign: the mode types no E, so that sign is typed directly).
inline QString AsTypedInJapaneseMode(const QString &shown)
{
    const qsizetype sign = shown.startsWith(u'-') ? 1 : 0;
    qsizetype integerEnd = sign;
    while (integerEnd < shown.size() && shown[integerEnd].isDigit())
        ++integerEnd;
    QString typed = sign ? QStringLiteral("ー") : QString();
    for (qsizetype i = sign; i < shown.size(); ++i) {
        if (i > sign && i < integerEnd && (integerEnd - i) % 3 == 0)
            typed += u'、';
        const char16_t c = shown[i].unicode();
        typed += c == u'.' ? u'。' : QChar(char16_t(c - u'!' + u'！'));
    }
    return typed;
}

// What NumberText writes is plain: an optional "-", digits, at most one ".",
// and an E form's "E+" or "E-"; never "-0". Read back, it is the same number.
inline void ExpectReadsBack(const QString &input, const Decimal &value)
{
    const QString shown = NumberText(value);
    for (const QChar c : shown) {
        ZEPLO_FUZZ_EXPECT(c.isDigit() || c == u'-' || c == u'.' || c == u'E' || c == u'+', input,
                          shown);
    }
    ZEPLO_FUZZ_EXPECT(shown != u"-0", input, shown);
    const std::optional<Decimal> back = StrictNumber(shown);
    ZEPLO_FUZZ_EXPECT(back && *back == value, input,
                      QStringLiteral("wrote %1, read back %2").arg(shown, Shown(back)));
    const QString typed = AsTypedInJapaneseMode(shown);
    const std::optional<Decimal> typedBack = StrictNumber(typed);
    ZEPLO_FUZZ_EXPECT(typedBack && *typedBack == value, input,
                      QStringLiteral("typed %1, read back %2").arg(typed, Shown(typedBack)));
}

} // namespace zeplo::fuzz
