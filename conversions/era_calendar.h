#pragma once

#include "conversions/dates.h"

#include <QStringView>

#include <optional>
#include <span>

namespace zeplo {

// One era of the Japanese calendar. An era is written from its first day to
// the day before the next era's first day: on the day of a change the new era
// is written. It is read from its first day to its last day, which is the
// next era's first day where the era ended on an emperor's death (明治, 大正):
// that day's documents still carry the old era.
struct Era {
    QStringView name;    // 平成
    QStringView initial; // 平
    char16_t letter;     // H
    Date firstDay;
    std::optional<Date> lastDay; // none while the era lasts
};

// The eras in order, oldest first. A future era is one more row of this
// table, and the last day of the row before it.
std::span<const Era> Eras();

// The era written on a day; nullptr before the first day of 明治.
const Era *EraOn(const Date &date);

// Whether a date written in `era` is a day of it: from its first day to its
// last, so 明治45年7月30日 is one and 平成31年5月1日 is not.
bool IsDayOfEra(const Era &era, const Date &date);

// The year of `date` within `era`: 1 in the calendar year of its first day.
int EraYear(const Era &era, const Date &date);

} // namespace zeplo
