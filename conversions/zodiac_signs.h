#pragma once

#include "conversions/dates.h"
#include "conversions/tool_answer.h"

#include <QStringView>

#include <span>

namespace zeplo {

// The zodiac table, in the order of the window's list: each range of
// birthdays as the list shows it, and its sign. The ranges' texts are the one
// statement of which days each sign holds: ZodiacSignOf reads them.
inline constexpr QStringView kZodiacRanges[] = {
    u"3月21日～4月20日",   u"4月21日～5月21日",  u"5月22日～6月21日",  u"6月22日～7月22日",
    u"7月23日～8月22日",   u"8月23日～9月23日",  u"9月24日～10月23日", u"10月24日～11月22日",
    u"11月23日～12月21日", u"12月22日～1月20日", u"1月21日～2月18日",  u"2月19日～3月20日",
};
inline constexpr QStringView kZodiacSigns[] = {
    u"おひつじ座", u"おうし座", u"ふたご座", u"かに座", u"しし座",     u"おとめ座",
    u"てんびん座", u"さそり座", u"いて座",   u"やぎ座", u"みずがめ座", u"うお座",
};
static_assert(std::size(kZodiacRanges) == std::size(kZodiacSigns));

// The sign of a birthday: the sign of the range that holds its month and day.
// The ranges hold every day of the year, the 29th of February (うお座) too.
QStringView ZodiacSignOf(const Date &birthday);

// The sign of the birthday the text names (DateOfText); any other text is
// refused with 日付の形式で入力して下さい, as the age window refuses a birth date.
ToolAnswer<QStringView> ZodiacSignOfText(QStringView birthday);

} // namespace zeplo
