/*
 * Answers questions about typed dates: DateOfText reads each text, and its day goes on to the date
 * arithmetic or a refusal message takes the value's place.
 */
#include "conversions/date_answers.h"

#include "conversions/dates.h"
#include "conversions/warnings.h"

namespace zeplo {

ToolAnswer<long long> DaysBetweenTexts(QStringView first, QStringView second)
{
    const std::optional<Date> from = DateOfText(first);
    // An unread first text leaves this empty too, so one test covers both.
    const std::optional<Date> to = from ? DateOfText(second) : std::nullopt;
    if (!to)
        return {.refusal = messages::kEnterDateCorrectly};
    return {.value = DaysBetween(*from, *to)};
}

ToolAnswer<int> WeekdayOfText(QStringView date)
{
    if (date.isEmpty())
        return {.refusal = messages::kEnterSomeData};
    const std::optional<Date> day = DateOfText(date);
    if (!day)
        return {.refusal = messages::kEnterCorrectData};
    return {.value = WeekdayOf(*day)};
}

} // namespace zeplo
