// NumberText: every number the readers take comes back unchanged from its
// text. Besides the input as a text, the bytes also spell a number of up to
// 80 digits with an exponent anywhere in the readable range, so that long
// mantissas and the edges of the plain and E forms are reached directly.
#include "number_checks.h"

#include <string>

using namespace zeplo;

namespace {

QString SpelledNumber(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return {};
    // Exponents from -10050 to 10049: past both ends of the range.
    const int exponent = int((data[0] << 8 | data[1]) % 20100) - 10050;
    std::string text = data[2] & 1 ? "-" : "";
    const std::size_t point = data[2] >> 1; // where the point goes, past the end for none
    for (std::size_t i = 3; i < size && i < 83; ++i) {
        if (i - 3 == point && i > 3)
            text += '.';
        text += char('0' + data[i] % 10);
    }
    text += "e" + std::to_string(exponent);
    return QString::fromLatin1(text);
}

void Check(const QString &text)
{
    if (const std::optional<Decimal> value = LeadingNumber(text)) {
        fuzz::ExpectReadsBack(text, *value);
        fuzz::ExpectReadsBack(text, -*value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Check(fuzz::TextOf(data, size));
    Check(SpelledNumber(data, size));
    return 0;
}
