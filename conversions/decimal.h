#pragma once

// Boost.Math's root finders, which Boost.Multiprecision brings in, include
// <iostream> for a debugging output that the program never turns on. The
// standard streams it would have built at start-up, with the locale they
// carry, would add a third of a MiB to the program's peak memory for streams
// it never writes, so <iostream> is kept out (with libstdc++, by its include
// guard). Code that wants the streams includes <iostream> before this header;
// code that does so after it does not compile.
#ifndef _GLIBCXX_IOSTREAM
#define _GLIBCXX_IOSTREAM 1
#endif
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
