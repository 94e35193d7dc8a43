#include "conversions/amounts.h"

#include "conversions/format.h"
#include "conversions/numbers.h"
#include "conversions/warnings.h"

#include <array>

namespace zeplo {

namespace {

// Reads every text with LeadingNumber, then lets `sum` add them in its order.
template <std::size_t N, typename Sum> FigureSum SumOf(std::span<const QString, N> texts, Sum sum)
{
    const QStringView caution = texts[0].isEmpty() ? messages::kEnterSomeData : QStringView();
    std::array<Decimal, N> numbers;
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<Decimal> number = LeadingNumber(texts[i]);
        if (!number)
            return {.refusal = messages::kEnterCorrectData, .refusedBox = i, .caution = caution};
        numbers[i] = *number;
    }
    return {.value = sum(numbers), .caution = caution};
}

} // namespace

std::optional<std::int16_t> NextCount(QStringView count)
{
    const std::optional<Decimal> value = StrictNumber(count);
    if (!value)
        return std::nullopt;
    return ToInteger16(*value + 1);
}

FigureSum CounterTotal(std::span<const QString, 5> counters)
{
    return SumOf(counters, [](const auto &c) { return (((c[0] + c[1]) + c[2]) + c[3]) + c[4]; });
}

FigureSum NetProfit(std::span<const QString, 8> amounts)
{
    // t[0] is T1, and so on.
    return SumOf(amounts, [](const auto &t) {
        const Decimal expenses = (((t[1] + t[2]) + t[4]) + t[6]) + t[7];
        const Decimal afterExpenses = t[0] - expenses;
        const Decimal otherRevenues = t[3] + t[5];
        return afterExpenses + otherRevenues;
    });
}

TaxFigures ConsumptionTax(const Decimal &amount, Rounding rounding)
{
    const auto whole = [&](const Decimal &factor) {
        switch (rounding) {
        case Rounding::Down:
            return NumberText(floor(amount * factor));
        case Rounding::Up:
            return NumberText(-floor((-amount) * factor));
        case Rounding::Nearest:
            return FormatByPattern(amount * factor, kWholeNumberPattern);
        }
        Q_UNREACHABLE();
    };
    // The rates are read here rather than kept in constants, whose reading
    // would be part of every start-up. Without the tax is less five per cent,
    // not a division by 1.05: 100 gives 95, not 95.2.
    return {whole(Decimal("0.05")), whole(Decimal("1.05")), whole(Decimal("0.95"))};
}

ToolAnswer<TaxFigures> TaxOfText(QStringView amount, Rounding rounding)
{
    const std::optional<Decimal> number = LeadingNumber(amount);
    if (!number)
        return {.refusal = messages::kEnterCorrectData};
    return {.value = ConsumptionTax(*number, rounding)};
}

} // namespace zeplo
