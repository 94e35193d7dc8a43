/*
 * Turns Qt's local time into a calendar date and whole seconds since midnight.
 */
#include "services/clock.h"

#include <QDateTime>

namespace zeplo {

DateTime SystemClock::now() const
{
    // One reading gives both date and time, so midnight cannot fall between them.
    const QDateTime local = QDateTime::currentDateTime();
    const QDate day = local.date();
    return {
        std::chrono::year{day.year()} / day.month() / day.day(),
        std::chrono::seconds{local.time().msecsSinceStartOfDay() / 1000},
    };
}

Date CurrentDate(const Clock &clock)
{
    return clock.now().date;
}

DateTime CurrentDateTime(const Clock &clock)
{
    return clock.now();
}

} // namespace zeplo
