#pragma once

#include "conversions/dates.h"
#include "conversions/decimal.h"

#include <QString>
#include <QStringView>

namespace zeplo {

// The era date: 平成20年10月28日 (火曜日). ggg is the era name, e the year
// within the era (the first year is 1), m the month and d the day without
// leading zeros, aaaa the weekday name 日曜日 to 土曜日.
inline constexpr QStringView kEraDatePattern = u"ggge年m月d日 (aaaa)";

// The time on the 12-hour clock: PM 02時05分09秒 with its trailing blank.
// AM/PM is the ASCII letters in every locale; hh is 12 for the hours 0 and 12;
// hh, mm (after hh) and ss have two digits.
inline constexpr QStringView kTime12Pattern = u"AM/PM hh時mm分ss秒 ";

// "#0", a whole number, halves away from zero: 2.5 is 3, -2.5 is -3. The one
// number pattern is a type of its own, so no other can be asked for.
struct WholeNumberPattern {
    static constexpr QStringView text = u"#0";
};
inline constexpr WholeNumberPattern kWholeNumberPattern;

// Formats a date and time by a pattern built from the letters above; every
// other character stands as it is. The date part needs an era: a date before
// 明治 writes its Western year in place of ggge.
QString FormatByPattern(const DateTime &value, QStringView pattern);

// Formats a number by "#0".
QString FormatByPattern(const Decimal &value, WholeNumberPattern pattern);

} // namespace zeplo
