#include "conversions/numbers.h"

#include "conversions/value_text.h"
#include "conversions/width_fold.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace zeplo {

namespace {

using detail::IsDigit;

// The significant digits a reading keeps: those NumberText shows, so that the
// value a tool computes with is the value it writes. Decimal itself carries
// guard digits beyond them, which would keep a longer reading unshown.
constexpr std::size_t kKeptDigits = std::numeric_limits<Decimal>::digits10;

// Far beyond the range of a reading, and far from overflowing a long long
// even when a text's whole length is added to it.
constexpr long long kExponentCap = 1'000'000'000'000LL;

// A number found in a text, as digits × 10^exponent.
struct Reading {
    bool found = false;
    std::size_t end = 0; // index just past the number
    bool negative = false;
    std::string digits; // significant digits only, leading zeros dropped
    long long exponent = 0;
    bool dropped = false; // a digit beyond kKeptDigits was met
    bool roundUp = false; // the first of those is 5 or more

    void AddDigit(char16_t digit, bool inFraction)
    {
        if (digits.empty() && digit == u'0') {
            if (inFraction)
                --exponent;
            return;
        }
        if (digits.size() < kKeptDigits) {
            digits += static_cast<char>(digit);
            if (inFraction)
                --exponent;
            return;
        }
        if (!dropped) {
            roundUp = digit >= u'5';
            dropped = true;
        }
        if (!inFraction)
            ++exponent;
    }

    // The value is d.ddd × 10^leading().
    long long leading() const { return exponent + static_cast<long long>(digits.size()) - 1; }

    // One more in the last kept digit, so that the kept digits are the
    // reading rounded to nearest, halves away from zero; 999… carries into a
    // new leading 1.
    void RoundUp()
    {
        auto digit = digits.rbegin();
        for (; digit != digits.rend() && *digit == '9'; ++digit)
            *digit = '0';
        if (digit == digits.rend())
            digits.insert(digits.begin(), '1');
        else
            ++*digit;
    }
};

// Scanning works on the folded text, so that a look ahead folds nothing again.
using Folded = std::u16string_view;

char16_t At(Folded text, std::size_t i)
{
    return i < text.size() ? text[i] : u'\0';
}

// The sign, the point and the thousands separator may also be the input
// method's characters for their keys (ー 。 、); the sign of an exponent,
// which no input method's Japanese mode types, may not.
using detail::KeyOf;

// 1,000 and 12,345,678: a comma with exactly three digits after it and no fourth.
bool IsThousandsSeparator(Folded text, std::size_t i)
{
    return KeyOf(At(text, i)) == u',' && IsDigit(At(text, i + 1)) && IsDigit(At(text, i + 2)) &&
           IsDigit(At(text, i + 3)) && !IsDigit(At(text, i + 4));
}

// Reads the number that starts at `i`, stopping at the first character that
// cannot continue it.
Reading Scan(Folded text, std::size_t i)
{
    Reading reading;
    const char16_t sign = KeyOf(At(text, i));
    if (sign == u'+' || sign == u'-') {
        reading.negative = sign == u'-';
        ++i;
    }

    bool anyDigit = false;
    while (IsDigit(At(text, i)) || (anyDigit && IsThousandsSeparator(text, i))) {
        if (IsDigit(At(text, i))) {
            reading.AddDigit(At(text, i), false);
            anyDigit = true;
        }
        ++i;
    }
    if (KeyOf(At(text, i)) == u'.' && IsDigit(At(text, i + 1))) {
        for (++i; IsDigit(At(text, i)); ++i)
            reading.AddDigit(At(text, i), true);
        anyDigit = true;
    }
    if (!anyDigit)
        return {};
    reading.found = true;
    reading.end = i;

    const char16_t e = At(text, i);
    if (e == u'e' || e == u'E') {
        std::size_t j = i + 1;
        const char16_t exponentSign = At(text, j);
        const bool negativeExponent = exponentSign == u'-';
        if (exponentSign == u'+' || exponentSign == u'-')
            ++j;
        if (IsDigit(At(text, j))) {
            long long exponent = 0;
            for (; IsDigit(At(text, j)); ++j)
                exponent = std::min(exponent * 10 + (At(text, j) - u'0'), kExponentCap);
            reading.exponent += negativeExponent ? -exponent : exponent;
            reading.end = j;
        }
    }
    return reading;
}

std::optional<Decimal> ToDecimal(Reading reading)
{
    if (reading.digits.empty())
        return Decimal(0);
    if (reading.leading() > kDecimalMaxExponent)
        return std::nullopt;
    if (reading.roundUp) {
        // At the top of the range a carry would leave it (10,000 nines are
        // below 1E+10000): there the kept digits stand as they are.
        Reading rounded = reading;
        rounded.RoundUp();
        if (rounded.leading() <= kDecimalMaxExponent)
            reading = std::move(rounded);
    }
    if (reading.leading() < -kDecimalMaxExponent - 1)
        return Decimal(0);
    return Decimal((reading.negative ? "-" : "") + reading.digits + "e" +
                   std::to_string(reading.exponent));
}

} // namespace

std::optional<Decimal> LeadingNumber(QStringView text)
{
    const std::optional<QStringView> value = ValueText(text);
    if (!value)
        return std::nullopt;
    return ToDecimal(Scan(detail::FoldedText(*value), 0));
}

std::optional<Decimal> StrictNumber(QStringView text)
{
    const std::optional<QStringView> value = ValueText(text);
    if (!value)
        return std::nullopt;
    const std::u16string folded = detail::FoldedText(*value);
    const Reading reading = Scan(folded, 0);
    if (!reading.found || reading.end != folded.size())
        return std::nullopt;
    return ToDecimal(reading);
}

std::optional<std::int16_t> ToInteger16(const Decimal &value)
{
    // Also refuses NaN, for which every comparison is false.
    if (!(abs(value) < 32769))
        return std::nullopt;
    const Decimal whole = floor(value);
    const Decimal twiceRest = 2 * (value - whole);
    int nearest = whole.convert_to<int>();
    if (twiceRest > 1 || (twiceRest == 1 && nearest % 2 != 0))
        ++nearest;
    if (nearest < std::numeric_limits<std::int16_t>::min() ||
        nearest > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(nearest);
}

std::optional<std::int16_t> ToInteger16(QStringView text)
{
    const std::optional<Decimal> value = StrictNumber(text);
    if (!value)
        return std::nullopt;
    return ToInteger16(*value);
}

QString NumberText(const Decimal &value)
{
    Q_ASSERT(isfinite(value));
    if (value == 0)
        return QStringLiteral("0");

    // "d.ddd…e±x" with the significant digits Decimal guarantees.
    const std::string scientific =
        abs(value).str(std::numeric_limits<Decimal>::digits10 - 1, std::ios_base::scientific);
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = std::stoi(scientific.substr(e + 1));

    std::string text = value < 0 ? "-" : "";
    if (exponent > 19 || exponent < -11) {
        text += digits.front();
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        text += exponent < 0 ? "E-" : "E+";
        text += std::to_string(std::abs(exponent));
    } else if (exponent >= 0) {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
        }
    } else {
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return QString::fromLatin1(text);
}

} // namespace zeplo
