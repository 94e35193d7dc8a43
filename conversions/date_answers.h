#pragma once

#include "conversions/tool_answer.h"

#include <QStringView>

namespace zeplo {

// The day count's answer: the days from the first date to the second
// (DateOfText, the time of day dropped), negative when the second is the
// earlier. Where either text names no date: 日付を正しく入力して下さい.
ToolAnswer<long long> DaysBetweenTexts(QStringView first, QStringView second);

// The day of the week's answer: WeekdayOf the date the text names, 1 Sunday
// to 7 Saturday. Only the empty text counts as nothing typed (何かデータを入力
// して下さい); blanks, like any other text that names no date, are wrong data
// (正しいデータを入力して下さい).
ToolAnswer<int> WeekdayOfText(QStringView date);

} // namespace zeplo
