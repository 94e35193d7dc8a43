#pragma once

#include "conversions/decimal.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace zeplo {

// The number form both readers accept, after each full-width character
// (U+FF01..U+FF5E, U+3000) is read as its ASCII form and U+2212 as '-':
//
//   [sign] digits [ "." digits ] [ ("e" | "E") [sign] digits ]
//   [sign] "." digits ...
//
// What an input method types in its Japanese mode for the keys -, . and ,
// reads as those keys where they stand in a number: ー (or half-width ｰ) as
// the leading sign, 。 (｡) as the point and 、 (､) as a thousands separator,
// so ー１、０００。５ is -1000.5. Anywhere else they end the number, or begin
// none: コーヒー reads as no number, 1ー2 as 1, 1eー5 as 1.
//
// Inside the integer digits, a comma followed by exactly three digits (and no
// fourth) is a thousands separator: 1,000 is 1000 and 12,345,678 is 12345678.
// Any other comma ends the number: 1,5 is 1 and 1,0000 is 1. An "e" that no
// digit follows is not part of the number. Magnitudes of 1E+10000 and more are
// out of range; smaller ones than 1E-10000 read as 0.

// Both read the value a text holds, without what stands around it: blanks of
// every width, tabs, line ends and the invisible marks that other programs
// bring (ValueText, conversions/value_text.h). Text of more than one value
// (a tab or a line end inside) is read by neither: nullopt.

// The number at the start of the value; reading stops at the first character
// that cannot continue it. 0 when no number begins it (the empty text
// included). nullopt when the number is out of range, or the text holds more
// than one value.
std::optional<Decimal> LeadingNumber(QStringView text);

// The whole value as one number; nullopt otherwise.
std::optional<Decimal> StrictNumber(QStringView text);

// The nearest integer, halves to the even neighbour (2.5 is 2, 3.5 is 4);
// nullopt outside -32768..32767. The text form reads as StrictNumber does.
std::optional<std::int16_t> ToInteger16(const Decimal &value);
std::optional<std::int16_t> ToInteger16(QStringView text);

// The exact decimal text of a number, the same in every locale: "-" before a
// negative (never "-0"), "." before a fraction, no trailing fraction zeros, no
// separators. Plain digits while the number has at most 20 integer digits or,
// below 1, at most 10 zeros after the point; otherwise the E form: one digit,
// the fraction if any, "E", the sign and the exponent, as 1.5E+40 or 2E-12.
QString NumberText(const Decimal &value);

} // namespace zeplo
