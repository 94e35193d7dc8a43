/*
 * Reads typed dates strictly and does the calendar arithmetic on them. DateOfText cuts the text to
 * its value, folds it into a Cursor and has the Take functions consume it from left to right: an
 * era or western date, then a weekday in brackets, then a time. They share the cursor's position,
 * so their calls must follow the order of the text. One that fails may stop part-way through its
 * form; DateOfText then refuses the whole text rather than trying another reading.
 */
#include "conversions/dates.h"

#include "conversions/era_calendar.h"
#include "conversions/value_text.h"
#include "conversions/width_fold.h"

#include <string>
#include <string_view>

namespace zeplo {

namespace {

using detail::IsBlank;
using detail::IsDigit;

// The longest accepted form, with a weekday and a time, is about 35
// characters; anything far longer is refused before it is read.
constexpr qsizetype kLongestDateText = 64;

// Sunday first, so that a weekday number less one is the index. The first character of each name
// serves as its short form.
constexpr QStringView kWeekdayNames[] = {
    u"日曜日", u"月曜日", u"火曜日", u"水曜日", u"木曜日", u"金曜日", u"土曜日",
};

// As read, not yet checked: month 13 or day 0 can stand here until ValidDate.
struct MonthDay {
    unsigned month;
    unsigned day;
};

// The folded characters of one date text and the place reached in them.
class Cursor {
public:
    explicit Cursor(QStringView text) : chars_(detail::FoldedText(text)) {}

    bool atEnd() const { return pos_ == chars_.size(); }
    // The null character stands for the end, so callers can compare without testing for it. Don't
    // pass it to Take, which would match it there and step past the end.
    char16_t peek() const { return atEnd() ? u'\0' : chars_[pos_]; }

    bool Take(char16_t c)
    {
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }

    // Moves only when the whole word matches, so a caller can try one word after another from the
    // same place.
    bool Take(QStringView word)
    {
        if (!std::u16string_view(chars_).substr(pos_).starts_with(
                std::u16string_view(word.utf16(), word.size())))
            return false;
        pos_ += word.size();
        return true;
    }

    // An era letter, either case.
    bool TakeLetter(char16_t upper)
    {
        const char16_t c = peek();
        if (c != upper && c != char16_t(upper - u'A' + u'a'))
            return false;
        ++pos_;
        return true;
    }

    bool TakeBlanks()
    {
        const std::size_t start = pos_;
        while (IsBlank(peek()))
            ++pos_;
        return pos_ > start;
    }

    std::size_t digitRun() const
    {
        std::size_t n = 0;
        while (pos_ + n < chars_.size() && IsDigit(chars_[pos_ + n]))
            ++n;
        return n;
    }

    // A run of `fewest` to `most` digits, and no more.
    std::optional<unsigned> Number(std::size_t fewest, std::size_t most)
    {
        // The whole run is measured before any digit is taken, so a longer one is refused, not
        // split: with 1 to 2 allowed, 123 gives nothing and the cursor stays put.
        const std::size_t n = digitRun();
        if (n < fewest || n > most)
            return std::nullopt;
        unsigned value = 0;
        for (const std::size_t end = pos_ + n; pos_ < end; ++pos_)
            value = value * 10 + (chars_[pos_] - u'0');
        return value;
    }

private:
    std::u16string chars_;
    std::size_t pos_ = 0;
};

const Era *TakeEra(Cursor &cursor)
{
    for (const Era &era : Eras()) {
        // The full name goes before its first character: in 平成20 the character 平 would match alone
        // and leave 成 where the year should start.
        if (cursor.Take(era.name) || cursor.Take(era.initial) || cursor.TakeLetter(era.letter))
            return &era;
    }
    return nullptr;
}

// What follows the year: 年M月D日, or /M/D, -M-D, .M.D with one separator,
// the same character twice: the input method's ・, ー and 。 are separators
// of their own, so that 2008・10/28 is refused as 2008/10-28 is.
std::optional<MonthDay> TakeMonthDay(Cursor &cursor)
{
    const char16_t separator = cursor.peek();
    const bool kanji = separator == u'年';
    const char16_t key = detail::KeyOf(separator);
    if (!kanji && key != u'/' && key != u'-' && key != u'.')
        return std::nullopt;
    cursor.Take(separator);
    const std::optional<unsigned> month = cursor.Number(1, 2);
    if (!month || !cursor.Take(kanji ? u'月' : separator))
        return std::nullopt;
    const std::optional<unsigned> day = cursor.Number(1, 2);
    // 日 must close the kanji form; in the other forms the date ends with the day's digits.
    if (!day || (kanji && !cursor.Take(u'日')))
        return std::nullopt;
    return MonthDay{*month, *day};
}

std::optional<Date> ValidDate(int year, MonthDay monthDay)
{
    const Date date{std::chrono::year{year}, std::chrono::month{monthDay.month},
                    std::chrono::day{monthDay.day}};
    if (!date.ok())
        return std::nullopt;
    return date;
}

std::optional<Date> TakeEraDate(Cursor &cursor, const Era &era)
{
    const std::optional<unsigned> eraYear = cursor.Take(u'元') ? 1u : cursor.Number(1, 2);
    if (!eraYear)
        return std::nullopt;
    const std::optional<MonthDay> monthDay = TakeMonthDay(cursor);
    if (!monthDay)
        return std::nullopt;
    // Year 1 is the calendar year of the era's first day: 令和8 is 2019 + 8 - 1 = 2026. Year 0 would
    // be 2018, before that first day, and fails the test of the era's days.
    const std::optional<Date> date = ValidDate(YearOf(era.firstDay) + int(*eraYear) - 1, *monthDay);
    if (!date || !IsDayOfEra(era, *date))
        return std::nullopt;
    return date;
}

std::optional<Date> TakeWesternDate(Cursor &cursor)
{
    if (cursor.digitRun() == 8) {
        // The run was just measured as 8, so Number has a value. 20081028 splits into 2008, 10 and
        // 28.
        const unsigned digits = *cursor.Number(8, 8);
        const int year = int(digits / 10000);
        if (year < 1000)
            return std::nullopt;
        return ValidDate(year, {digits / 100 % 100, digits % 100});
    }
    const std::optional<unsigned> year = cursor.Number(4, 4);
    if (!year || *year < 1000)
        return std::nullopt;
    const std::optional<MonthDay> monthDay = TakeMonthDay(cursor);
    if (!monthDay)
        return std::nullopt;
    return ValidDate(int(*year), *monthDay);
}

// (火) or (火曜日); the weekday, or nothing where the brackets hold none.
std::optional<int> TakeWeekday(Cursor &cursor)
{
    if (!cursor.Take(u'('))
        return std::nullopt;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const QStringView name = WeekdayName(weekday);
        // Long name first: 火 would also match the start of 火曜日 and leave 曜日 where the bracket must
        // close.
        if (cursor.Take(name) || cursor.Take(name.first(1)))
            return cursor.Take(u')') ? std::optional(weekday) : std::nullopt;
    }
    return std::nullopt;
}

// H:MM or H:MM:SS, from 0:00 to 23:59:59.
bool TakeTime(Cursor &cursor)
{
    const std::optional<unsigned> hour = cursor.Number(1, 2);
    if (!hour || *hour > 23 || !cursor.Take(u':'))
        return false;
    const std::optional<unsigned> minute = cursor.Number(2, 2);
    if (!minute || *minute > 59)
        return false;
    // What follows the minutes without a colon is left in place, for the caller's test of the end
    // to refuse.
    if (!cursor.Take(u':'))
        return true;
    const std::optional<unsigned> second = cursor.Number(2, 2);
    return second && *second <= 59;
}

} // namespace

std::optional<Date> DateOfText(QStringView text)
{
    const std::optional<QStringView> value = ValueText(text);
    if (!value || value->size() > kLongestDateText)
        return std::nullopt;
    Cursor cursor(*value);
    const Era *era = TakeEra(cursor);
    const std::optional<Date> date = era ? TakeEraDate(cursor, *era) : TakeWesternDate(cursor);
    if (!date)
        return std::nullopt;
    bool blanks = cursor.TakeBlanks();
    if (cursor.peek() == u'(') {
        // A date pasted with another day's weekday is wrong somewhere; which
        // part is meant cannot be told, so neither is taken.
        if (TakeWeekday(cursor) != WeekdayOf(*date))
            return std::nullopt;
        // Replaces the earlier result: blanks before the bracket don't separate a time after it,
        // so 2008/10/28 (火)9:00 is refused.
        blanks = cursor.TakeBlanks();
    }
    if (!cursor.atEnd() && !(blanks && TakeTime(cursor) && cursor.atEnd()))
        return std::nullopt;
    return date;
}

bool IsDateText(QStringView text)
{
    return DateOfText(text).has_value();
}

int YearOf(const Date &date)
{
    return int(date.year());
}

unsigned MonthOf(const Date &date)
{
    return unsigned(date.month());
}

int WeekdayOf(const Date &date)
{
    // c_encoding counts from 0 for Sunday to 6 for Saturday.
    return int(std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding()) + 1;
}

QStringView WeekdayName(int weekday)
{
    // The number must be 1 to 7; it is not checked here.
    return kWeekdayNames[weekday - 1];
}

long long DaysBetween(const Date &from, const Date &to)
{
    return (std::chrono::sys_days{to} - std::chrono::sys_days{from}).count();
}

} // namespace zeplo
