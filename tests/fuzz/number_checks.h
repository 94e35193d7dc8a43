#pragma once

#include "conversions/numbers.h"
#include "fuzz_support.h"

namespace zeplo::fuzz {

inline QString Shown(const std::optional<Decimal> &value)
{
    return value ? NumberText(*value) : QStringLiteral("nothing");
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
}

} // namespace zeplo::fuzz
