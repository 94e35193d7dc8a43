// LeadingNumber on any text: a number that is read can be written and read
// back, and what follows the number never changes it.
#include "number_checks.h"

using namespace zeplo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::TextOf(data, size);
    const std::optional<Decimal> value = LeadingNumber(text);
    if (value) {
        ZEPLO_FUZZ_EXPECT(isfinite(*value), text, fuzz::Shown(value));
        fuzz::ExpectReadsBack(text, *value);
    }
    // A letter after the text cannot continue any number in it.
    const std::optional<Decimal> followed = LeadingNumber(text + u'x');
    ZEPLO_FUZZ_EXPECT(
        followed == value, text,
        QStringLiteral("%1 alone, %2 with x").arg(fuzz::Shown(value), fuzz::Shown(followed)));
    return 0;
}
