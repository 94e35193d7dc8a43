#include "conversions/era_calendar.h"

#include <iterator>

namespace zeplo {

namespace {

using std::chrono::year;

// The program's own table, so that date input and the written era always
// agree. 明治 starts on 1868-01-25, as JIS X 0301 counts it; calendar
// libraries disagree on that day. 大正 and 昭和 began on the day their
// emperors died, and that day counts to the old era as well; 昭和 ended the
// day before 平成 began, and 平成 by law on 30 April 2019.
// clang-format off
constexpr Era kEras[] = {
    {u"明治", u"明", u'M', year{1868} / 1 / 25, year{1912} / 7 / 30},
    {u"大正", u"大", u'T', year{1912} / 7 / 30, year{1926} / 12 / 25},
    {u"昭和", u"昭", u'S', year{1926} / 12 / 25, year{1989} / 1 / 7},
    {u"平成", u"平", u'H', year{1989} / 1 / 8, year{2019} / 4 / 30},
    {u"令和", u"令", u'R', year{2019} / 5 / 1, std::nullopt},
};
// clang-format on

// Each era but the newest ends on the next one's first day or the day before,
// so that every day has one era to write and none is read in an era past it.
constexpr bool ErasFollowEachOther()
{
    for (std::size_t i = 0; i + 1 < std::size(kEras); ++i) {
        if (!kEras[i].lastDay)
            return false;
        const std::chrono::sys_days last{*kEras[i].lastDay};
        const std::chrono::sys_days next{kEras[i + 1].firstDay};
        if (last != next && last != next - std::chrono::days{1})
            return false;
    }
    return !std::rbegin(kEras)->lastDay;
}
static_assert(ErasFollowEachOther());

} // namespace

std::span<const Era> Eras()
{
    return kEras;
}

const Era *EraOn(const Date &date)
{
    for (auto era = std::rbegin(kEras); era != std::rend(kEras); ++era) {
        if (era->firstDay <= date)
            return &*era;
    }
    return nullptr;
}

bool IsDayOfEra(const Era &era, const Date &date)
{
    return era.firstDay <= date && (!era.lastDay || date <= *era.lastDay);
}

int EraYear(const Era &era, const Date &date)
{
    return int(date.year()) - int(era.firstDay.year()) + 1;
}

} // namespace zeplo
