/*
 * Finds the sign of a birthday by testing its month and day against ranges parsed from the
 * displayed table. A text first goes through DateOfText, and only a date it accepts reaches the
 * lookup. The parsed ranges are built on the first lookup and shared by later ones; an index in
 * them is also the index of the sign.
 */
#include "conversions/zodiac_signs.h"

#include "conversions/warnings.h"

#include <array>

namespace zeplo {

namespace {

using std::chrono::month_day;

struct DayRange {
    month_day first;
    month_day last;
};

// "3月21日" at the start of the text, and what follows it.
month_day ReadMonthDay(QStringView &text)
{
    const auto number = [&text](char16_t unit) {
        unsigned value = 0;
        // The text must hold digits and then the unit: nothing here checks for its end. For "21日"
        // value goes 2, then 21.
        while (text.front() != unit) {
            value = value * 10 + unsigned(text.front().unicode() - u'0');
            text = text.sliced(1);
        }
        text = text.sliced(1);
        return value;
    };
    // Month is read in its own statement because the operands of / have no fixed order, and each
    // read advances the text.
    const unsigned month = number(u'月');
    return std::chrono::month{month} / std::chrono::day{number(u'日')};
}

// Read once from the ranges' texts: "M月D日～M月D日".
const std::array<DayRange, std::size(kZodiacRanges)> &DayRanges()
{
    static const auto ranges = [] {
        std::array<DayRange, std::size(kZodiacRanges)> read;
        for (std::size_t i = 0; i < read.size(); ++i) {
            QStringView text = kZodiacRanges[i];
            read[i].first = ReadMonthDay(text);
            text = text.sliced(1); // ～
            read[i].last = ReadMonthDay(text);
        }
        return read;
    }();
    return ranges;
}

} // namespace

QStringView ZodiacSignOf(const Date &birthday)
{
    const month_day day = birthday.month() / birthday.day();
    const auto &ranges = DayRanges();
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // For 12月22日～1月20日, 5 January passes by the second test and 25 December by the first.
        const DayRange &range = ranges[i];
        // The range of やぎ座 runs over the turn of the year.
        const bool held = range.first <= range.last ? range.first <= day && day <= range.last
                                                    : range.first <= day || day <= range.last;
        if (held)
            return kZodiacSigns[i];
    }
    // Reaching this is undefined behaviour, so edited ranges must still leave no day out.
    Q_UNREACHABLE();
}

ToolAnswer<QStringView> ZodiacSignOfText(QStringView birthday)
{
    const std::optional<Date> day = DateOfText(birthday);
    if (!day)
        return {.refusal = messages::kEnterInDateForm};
    return {.value = ZodiacSignOf(*day)};
}

} // namespace zeplo
