/*
 * Names the era year of a western year, by calendar years alone. EraYearOfText reads the number,
 * YearInEraOf finds its era, and the two are joined with 年.
 */
#include "conversions/era_year.h"

#include "conversions/numbers.h"
#include "conversions/warnings.h"

namespace zeplo {

namespace {

// The years of the newest era end here.
constexpr int kLastConvertibleYear = 2100;

int FirstYear(const Era &era)
{
    return int(era.firstDay.year());
}

} // namespace

std::optional<YearInEra> YearInEraOf(const Decimal &year)
{
    const auto eras = Eras();
    for (std::size_t i = 0; i < eras.size(); ++i) {
        const int first = FirstYear(eras[i]);
        // The year of a change belongs to the new era: 昭和 covers 1926 to 1988, and 1989 is 平成.
        const int last = i + 1 < eras.size() ? FirstYear(eras[i + 1]) - 1 : kLastConvertibleYear;
        // A fraction between two eras, such as 1988.5, fits neither and finds none. 2008 gives
        // 2008 - (1989 - 1) = 20.
        if (first <= year && year <= last)
            return YearInEra{&eras[i], year - (first - 1)};
    }
    return std::nullopt;
}

ToolAnswer<QString> EraYearOfText(QStringView year)
{
    const std::optional<Decimal> number = LeadingNumber(year);
    const std::optional<YearInEra> inEra = number ? YearInEraOf(*number) : std::nullopt;
    if (!inEra)
        return {.refusal = year.isEmpty() ? messages::kEnterSomeValue : messages::kValueInvalid};
    return {.value = inEra->era->name.toString() + NumberText(inEra->year) + u'年'};
}

} // namespace zeplo
