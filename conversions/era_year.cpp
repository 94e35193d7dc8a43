/*
 * Finds the era of a Western year by walking the era table oldest first, each era's run closing
 * just before the next one's first year.
 */
#include "conversions/era_year.h"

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
        const int last = i + 1 < eras.size() ? FirstYear(eras[i + 1]) - 1 : kLastConvertibleYear;
        // 2008 lies in 1989 to 2018, so 2008 - 1988 gives 20.
        if (first <= year && year <= last)
            return YearInEra{&eras[i], year - (first - 1)};
    }
    return std::nullopt;
}

} // namespace zeplo
