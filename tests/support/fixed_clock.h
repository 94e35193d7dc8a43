#pragma once

#include "services/clock.h"
#include "tests/support/calendar_day.h"

namespace zeplo::test {

// A clock that always reads the time a test gave it.
class FixedClock final : public Clock {
public:
    DateTime now() const override { return value; }

    void Set(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0)
    {
        value = {D(year, month, day), std::chrono::hours(hour) + std::chrono::minutes(minute) +
                                          std::chrono::seconds(second)};
    }

    DateTime value{D(2026, 12, 20), std::chrono::hours(12)};
};

} // namespace zeplo::test
