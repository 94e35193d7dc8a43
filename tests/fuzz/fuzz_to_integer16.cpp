// ToInteger16 on any text: it answers exactly when StrictNumber reads a number
// that rounds into -32768..32767, with the nearest integer and halves to the
// even one; the text form and the number form agree.
#include "number_checks.h"

using namespace zeplo;

namespace {

void ExpectNearest(const QString &text, const Decimal &value)
{
    const std::optional<std::int16_t> nearest = ToInteger16(value);
    // -32768.5 rounds to the even -32768; 32767.5 to 32768, which is too large.
    const bool fits = value >= Decimal("-32768.5") && value < Decimal("32767.5");
    ZEPLO_FUZZ_EXPECT(nearest.has_value() == fits, text, NumberText(value));
    if (!nearest)
        return;
    const Decimal distance = abs(value - *nearest);
    ZEPLO_FUZZ_EXPECT(distance < Decimal("0.5") ||
                          (distance == Decimal("0.5") && *nearest % 2 == 0),
                      text, QStringLiteral("%1 became %2").arg(NumberText(value)).arg(*nearest));
    ZEPLO_FUZZ_EXPECT(ToInteger16(NumberText(Decimal(*nearest))) == nearest, text,
                      QString::number(*nearest));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::TextOf(data, size);
    const std::optional<Decimal> strict = StrictNumber(text);
    const std::optional<std::int16_t> fromText = ToInteger16(text);
    ZEPLO_FUZZ_EXPECT(fromText == (strict ? ToInteger16(*strict) : std::nullopt), text,
                      fuzz::Shown(strict));
    if (strict)
        ExpectNearest(text, *strict);
    if (const std::optional<Decimal> leading = LeadingNumber(text))
        ExpectNearest(text, *leading);
    return 0;
}
