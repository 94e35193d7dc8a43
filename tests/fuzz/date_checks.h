/*
 * Writes a date, or the lack of one, as text for messages, without padding: 5 March 2001 gives
 * "2001-3-5".
 */
#pragma once

#include "conversions/dates.h"
#include "fuzz_support.h"

namespace zeplo::fuzz {

inline QString DateShown(const Date &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(int(date.year()))
        .arg(unsigned(date.month()))
        .arg(unsigned(date.day()));
}

inline QString DateShown(const std::optional<Date> &date)
{
    return date ? DateShown(*date) : QStringLiteral("no date");
}

} // namespace zeplo::fuzz
