#pragma once

#include "conversions/dates.h"

#include <QStringView>

#include <span>

namespace zeplo {

// One era of the Japanese calendar. An era holds from its first day to the day
// before the next era's first day; on the day of a change the new era holds.
struct Era {
    QStringView name;    // 平成
    QStringView initial; // 平
    char16_t letter;     // H
    Date firstDay;
};

// The eras in order, oldest first. A future era is one more row of this table.
std::span<const Era> Eras();

// The era on a day; nullptr before the first day of 明治.
const Era *EraOn(const Date &date);

// The year of `date` within `era`: 1 in the calendar year of its first day.
int EraYear(const Era &era, const Date &date);

} // namespace zeplo
