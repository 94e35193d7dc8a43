/*
 * Counts age from calendar fields, not from a number of days; the text form reads the birth date
 * with DateOfText first.
 */
#include "conversions/age_in_years.h"

#include "conversions/warnings.h"

namespace zeplo {

int AgeOn(const Date &birth, const Date &today)
{
    using std::chrono::February;
    using std::chrono::March;
    std::chrono::month_day birthday = birth.month() / birth.day();
    if (birthday == February / 29 && !today.year().is_leap())
        birthday = March / 1;
    const int years = int(today.year()) - int(birth.year());
    // Born 2000/10/28: on 2008/10/27 the 8 years lose one, giving 7; on 2008/10/28 they stay 8.
    return today.month() / today.day() < birthday ? years - 1 : years;
}

ToolAnswer<int> AgeOfText(QStringView birth, const Date &today)
{
    const std::optional<Date> born = DateOfText(birth);
    if (!born)
        return {.refusal = messages::kEnterInDateForm};
    return {.value = AgeOn(*born, today)};
}

} // namespace zeplo
