#pragma once

#include <QStringView>

#include <chrono>
#include <optional>

namespace zeplo {

// A calendar day of the proleptic Gregorian calendar.
using Date = std::chrono::year_month_day;

// A local date and time of day, to the second.
struct DateTime {
    Date date;
    std::chrono::seconds time; // since midnight, 0 to 86399
};

// The date forms a text box accepts, in the value the text holds: what stands
// around it (blanks of every width, tabs, line ends and the invisible marks
// that other programs bring, ValueText in conversions/value_text.h) is not
// part of it, and text of more than one value (a tab or a line end inside) is
// refused. Full-width digits and separators read as their ASCII forms.
// The separators an input method types in its Japanese mode for the keys /, -
// and . (・, ー, 。, and half-width ･ ｰ ｡) read as those keys.
//
//   form                     example
//   Y/M/D                    2008/10/28, 2008/1/5, ２００８・１０・２８
//   Y-M-D                    2008-10-28, ２００８ー１０ー２８, ２００８－１０－２８
//   Y.M.D                    2008.10.28, ２００８。１０。２８
//   Y年M月D日                 2008年10月28日
//   YYYYMMDD                 20081028
//   era 年 M 月 D 日           令和8年12月20日, 令和元年5月1日
//   era Y.M.D, Y/M/D, Y-M-D  平成20.10.28, H20/10/28, R08.12.20, 令8.12.20
//
// Western years have four digits, 1000 to 9999, so 26/12/20 is refused rather
// than guessed. An era is its name (明治 大正 昭和 平成 令和), its first
// character (明 大 昭 平 令) or its letter (M T S H R, either case); the era
// year has one or two digits, or is 元 for year 1, and counts within its era.
// One separator serves a whole date, the same character throughout, whatever
// its width: 2008／10/28 but not 2008・10/28 or 2008/10-28. Each form may be followed by the date's
// weekday in brackets, ASCII or full-width, short or long, with or without
// blanks (spaces of any width) before it: 2008/10/28(火), 2008年10月28日（火）,
// 令和8年12月20日 (日曜日) as the today window writes it. Then may come blanks and
// a time H:MM or H:MM:SS (0:00 to 23:59:59), which DateOfText drops.
//
// An era date reads from the era's first day to its last: 明治 and 大正 ended
// on the day their successors began, and 明治45年7月30日 and 大正15年12月25日
// are those days.
//
// Refused: impossible days (2023/2/29, month 13, day 0, 2019/4/31), an era date
// outside its era (平成31年5月1日, 令和1年4月30日, 明治45年7月31日), another
// day's weekday (2008/10/28(水)), a text with no date, and a time alone.
std::optional<Date> DateOfText(QStringView text);
bool IsDateText(QStringView text);

int YearOf(const Date &date);
unsigned MonthOf(const Date &date);   // 1 to 12
int WeekdayOf(const Date &date);      // 1 Sunday to 7 Saturday
QStringView WeekdayName(int weekday); // 日曜日 to 土曜日 for 1 to 7

// Whole days from `from` to `to`, negative when `to` is the earlier.
long long DaysBetween(const Date &from, const Date &to);

} // namespace zeplo
