#pragma once

#include <boost/multiprecision/cpp_dec_float.hpp>

namespace zeplo {

// Every amount the program reads, adds or shows is a decimal number, so that
// 0.3 - 0.1 - 0.2 is exactly 0 rather than the -5.55e-17 of binary doubles.
// Sixty significant digits hold any amount a person types, with room for the
// few sums and products the tools form.
using Decimal = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<60>,
                                              boost::multiprecision::et_off>;

// Readings stay below 1E+10000 in magnitude (the readers refuse larger ones),
// far inside what Decimal can hold, so sums and products of a few readings
// never overflow.
inline constexpr int kDecimalMaxExponent = 9999;

} // namespace zeplo
