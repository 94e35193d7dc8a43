// StrictNumber on any text: what it accepts, LeadingNumber reads the same,
// blanks around it change nothing, and the number reads back from its text.
#include "number_checks.h"

using namespace zeplo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::TextOf(data, size);
    const std::optional<Decimal> strict = StrictNumber(text);
    if (!strict)
        return 0;
    const std::optional<Decimal> leading = LeadingNumber(text);
    ZEPLO_FUZZ_EXPECT(
        leading == strict, text,
        QStringLiteral("strict %1, leading %2").arg(fuzz::Shown(strict), fuzz::Shown(leading)));
    const std::optional<Decimal> padded =
        StrictNumber(QStringLiteral(" \u3000") + text + QStringLiteral("\t "));
    ZEPLO_FUZZ_EXPECT(
        padded == strict, text,
        QStringLiteral("alone %1, with blanks %2").arg(fuzz::Shown(strict), fuzz::Shown(padded)));
    fuzz::ExpectReadsBack(text, *strict);
    return 0;
}
