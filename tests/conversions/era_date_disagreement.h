#pragma once

// What the tests against calendars written elsewhere share: how the today
// window's date of a day differs from another calendar's.
#include "conversions/dates.h"
#include "conversions/format.h"
#include "tests/support/calendar_day.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace zeplo::test {

// Where the program and another calendar name the era of a day differently by
// design: the era each writes and the Western year of its year 1. Empty where
// the two agree.
struct EraDifference {
    QString theirEra;
    int theirFirstYear = 0;
    QString ourEra;
    int ourFirstYear = 0;
};

// How the today window's date of `day` differs from `theirs`, the other
// calendar's text of the same shape (era, era year, month, day, weekday), once
// the difference by design is allowed for; and whether it reads back as the
// day, as the window copies it. Empty where all is well.
inline QString EraDateDisagreement(const Date &day, const QString &theirs,
                                   const EraDifference &difference, const QString &oracle)
{
    const auto eraYear = [&](const QString &era, int firstYear) -> QString {
        return era + QString::number(YearOf(day) - firstYear + 1) + u'年';
    };
    const QString shown = FormatByPattern({day, {}}, kEraDatePattern);
    QString expected = theirs;
    if (!difference.theirEra.isEmpty()) {
        const QString era = eraYear(difference.theirEra, difference.theirFirstYear);
        if (!theirs.startsWith(era))
            return oracle + QStringLiteral(" writes %1, not %2").arg(theirs, era);
        expected.replace(0, era.size(), eraYear(difference.ourEra, difference.ourFirstYear));
    }
    if (shown != expected)
        return QStringLiteral("the program writes %1, %2 %3").arg(shown, oracle, theirs) +
               (expected == theirs ? QString() : QStringLiteral(", so %1 here").arg(expected));
    if (const std::optional<Date> back = DateOfText(shown); back != day)
        return shown + QStringLiteral(" reads back as ") + Iso(back);
    return QString();
}

} // namespace zeplo::test

Q_DECLARE_METATYPE(zeplo::test::EraDifference)
