#pragma once

#include "conversions/dates.h"

namespace zeplo {

// The local clock. Windows ask it; tests replace it with a fixed time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

// The computer's local date and time.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

Date CurrentDate(const Clock &clock);
DateTime CurrentDateTime(const Clock &clock);

} // namespace zeplo
