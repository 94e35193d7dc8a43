// The conversions one call at a time: the median over 31 rounds of the time
// of one call, against the goals of 2 µs for numbers and dates and 10 µs for
// era formatting.
#include "conversions/dates.h"
#include "conversions/format.h"
#include "conversions/numbers.h"
#include "median_timer.h"

#include <QString>

#include <functional>

using namespace zeplo;
using zeplo::bench::Keep;

namespace {

// One line of the report: the label printed, the time its median must stay under, and the
// conversion to run.
struct Case {
    const char *name;
    double goalNanoseconds;
    std::function<void()> call;
};

} // namespace

// Builds the inputs first, so that making them is not part of a measured time, then times each
// conversion and ends with a status that a script can test.
int main()
{
    const QString amount = QStringLiteral("1,234,567.89");
    const QString fullWidth = QStringLiteral("１２３４５");
    const QString counter = QStringLiteral("32767");
    const QString date = QStringLiteral("2008/10/28");
    const QString eraDate = QStringLiteral("平成20年10月28日");
    // 2023 has no 29th of February, and only the calendar check after the whole text is read finds
    // that, so this times a late refusal.
    const QString notDate = QStringLiteral("2023/2/29");
    const Decimal value("1234567.89");
    // 123 times 0.05 is 6.15, the number in the last case's label.
    const Decimal tax = Decimal(123) * Decimal("0.05");
    // A fixed moment, 14:05:09, keeps the formatted texts the same from run to run.
    const DateTime now{std::chrono::year{2026} / 12 / 20,
                       std::chrono::seconds(14 * 3600 + 5 * 60 + 9)};

    // The calls capture by reference, so the inputs above must live as long as this table.
    const Case cases[] = {
        {"LeadingNumber(\"1,234,567.89\")", 2000, [&] { Keep(LeadingNumber(amount)); }},
        {"LeadingNumber(\"１２３４５\")", 2000, [&] { Keep(LeadingNumber(fullWidth)); }},
        {"StrictNumber(\"1,234,567.89\")", 2000, [&] { Keep(StrictNumber(amount)); }},
        {"ToInteger16(\"32767\")", 2000, [&] { Keep(ToInteger16(counter)); }},
        {"NumberText(1234567.89)", 2000, [&] { Keep(NumberText(value)); }},
        {"DateOfText(\"2008/10/28\")", 2000, [&] { Keep(DateOfText(date)); }},
        {"DateOfText(\"平成20年10月28日\")", 2000, [&] { Keep(DateOfText(eraDate)); }},
        {"IsDateText(\"2023/2/29\")", 2000, [&] { Keep(IsDateText(notDate)); }},
        {"FormatByPattern(date, kEraDatePattern)", 10000,
         [&] { Keep(FormatByPattern(now, kEraDatePattern)); }},
        {"FormatByPattern(time, kTime12Pattern)", 10000,
         [&] { Keep(FormatByPattern(now, kTime12Pattern)); }},
        {"FormatByPattern(6.15, \"#0\")", 2000,
         [&] { Keep(FormatByPattern(tax, kWholeNumberPattern)); }},
    };

    std::printf("conversions: median time of one call (31 rounds)\n");
    bool allMet = true;
    for (const Case &c : cases) {
        const double ns = bench::MedianNanoseconds(c.call);
        // A time equal to the goal counts as missed. The later cases still run after a miss.
        const bool met = ns < c.goalNanoseconds;
        allMet = allMet && met;
        std::printf("  %-44s %9.3f µs   goal < %4.0f µs  %s\n", c.name, ns / 1000,
                    c.goalNanoseconds / 1000, met ? "met" : "MISSED");
    }
    std::printf("reproduce: cmake --preset release && cmake --build --preset release --target "
                "bench_conversions && build/release/bench/bench_conversions\n");
    return allMet ? 0 : 1;
}
