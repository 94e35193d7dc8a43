#pragma once

// The tests' days: made in one call, D(2019, 5, 1), and shown as ISO dates
// where a comparison fails.
#include "conversions/dates.h"

#include <QMetaType>
#include <QString>

#include <chrono>
#include <optional>

Q_DECLARE_METATYPE(zeplo::Date)

namespace zeplo::test {

inline Date D(int year, unsigned month, unsigned day)
{
    return std::chrono::year{year} / month / day;
}

inline QString Iso(const std::optional<Date> &date)
{
    if (!date)
        return QStringLiteral("refused");
    return QString::asprintf("%04d-%02u-%02u", int(date->year()), unsigned(date->month()),
                             unsigned(date->day()));
}

} // namespace zeplo::test
