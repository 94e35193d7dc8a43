#pragma once

#include "conversions/dates.h"
#include "conversions/tool_answer.h"

#include <QStringView>

namespace zeplo {

// The age in whole years on `today` of someone born on `birth`: the years
// between, less one while this year's birthday is still to come. Born on the
// 29th of February, the birthday of a common year is the 1st of March. A birth
// after `today` gives a negative age.
int AgeOn(const Date &birth, const Date &today);

// The age window's answer: the age on `today` of the birth date the text
// names (DateOfText); any other text is refused with 日付の形式で入力して下さい.
ToolAnswer<int> AgeOfText(QStringView birth, const Date &today);

} // namespace zeplo
