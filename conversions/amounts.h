#pragma once

#include "conversions/decimal.h"
#include "conversions/tool_answer.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zeplo {

// A tally counter after one press: its text read strictly, plus one, rounded
// half to even. nullopt when the text is not a number, or when the count would
// leave -32768..32767.
std::optional<std::int16_t> NextCount(QStringView count);

// A sum of boxes, each read with LeadingNumber, as the summing windows answer
// it: an empty first box (nothing typed) is cautioned about with 何かデータを
// 入力して下さい and counts 0; a box that gives no number (one out of range, or
// text of more than one value) refuses the sum with 正しいデータを入力して下さい,
// and the first such box is named.
using FigureSum = ToolAnswer<Decimal>;

// The five counters added left to right.
FigureSum CounterTotal(std::span<const QString, 5> counters);

// The net profit of the eight amounts T1..T8: revenue 1 less the five expenses
// (T2, T3, T5, T7, T8) summed left to right, plus revenues 2 and 3 (T4 + T6).
FigureSum NetProfit(std::span<const QString, 8> amounts);

// The consumption tax at 5 per cent, and the amount with tax and without it
// (the amount less five per cent), each made whole by one rule.
enum class Rounding { Down, Up, Nearest };

// The rules as the window's rounding list names them, in the order of Rounding.
inline constexpr QStringView kRoundingRows[] = {u"切り捨て", u"切り上げ", u"四捨五入"};

struct TaxFigures {
    QString tax;
    QString withTax;
    QString withoutTax;
};

TaxFigures ConsumptionTax(const Decimal &amount, Rounding rounding);

// The tax on the amount that the text begins with (LeadingNumber: 0 where none
// does); an amount out of range is refused with 正しいデータを入力して下さい.
ToolAnswer<TaxFigures> TaxOfText(QStringView amount, Rounding rounding);

} // namespace zeplo
