#include "conversions/era_calendar.h"

#include <iterator>

namespace zeplo {

namespace {

using std::chrono::year;

// The program's own table, so that date input and the written era always
// agree. 明治 starts on 1868-01-25, as JIS X 0301 counts it; calendar
// libraries disagree on that day.
// clang-format off
constexpr Era kEras[] = {
    {u"明治", u"明", u'M', year{1868} / 1 / 25},
    {u"大正", u"大", u'T', year{1912} / 7 / 30},
    {u"昭和", u"昭", u'S', year{1926} / 12 / 25},
    {u"平成", u"平", u'H', year{1989} / 1 / 8},
    {u"令和", u"令", u'R', year{2019} / 5 / 1},
};
// clang-format on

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

int EraYear(const Era &era, const Date &date)
{
    return int(date.year()) - int(era.firstDay.year()) + 1;
}

} // namespace zeplo
