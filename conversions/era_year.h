#pragma once

#include "conversions/decimal.h"
#include "conversions/era_calendar.h"
#include "conversions/tool_answer.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace zeplo {

// A Western year written as a year of an era: 2008 is 平成 20.
struct YearInEra {
    const Era *era;
    Decimal year; // 1 in the era's first year; a fraction of the Western year stays
};

// The era whose years hold `year`, from 1868 (明治 1) to 2100. The year in
// which an era began counts wholly to it, so an era's years run from the
// calendar year of its first day to the year before the next era's; a fraction
// that falls between two such runs (1911.5) belongs to no era. nullopt outside.
std::optional<YearInEra> YearInEraOf(const Decimal &year);

// The era conversion's answer to the text as typed, not trimmed: the year it
// begins with (LeadingNumber) as the era writes it, 平成20年 for 2008年. An
// empty text is refused with 何か値を入力して下さい。, any other that gives no
// era (no number, out of range, outside the eras' years, text of two values)
// with 入力した値が不正です。.
ToolAnswer<QString> EraYearOfText(QStringView year);

} // namespace zeplo
