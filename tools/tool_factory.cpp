/*
 * Turns a Tool value into a newly made window of the class that serves it, which the caller owns
 * through the returned pointer. The form numbers do not follow the order of the cases: Age is
 * Form7, and DayOfWeek is Form5.
 */
#include "tools/tool_factory.h"

#include "tools/date/age.h"
#include "tools/date/day_count.h"
#include "tools/date/day_of_week.h"
#include "tools/date/era_conversion.h"
#include "tools/date/today.h"
#include "tools/date/zodiac_table.h"
#include "tools/figures/consumption_tax.h"
#include "tools/figures/profit_and_loss.h"
#include "tools/figures/tally_counter.h"

namespace zeplo {

std::unique_ptr<DesignedWindow> CreateTool(Tool tool, Navigator &navigator)
{
    // With no default case, a compiler that warns about switches can point out an enumerator left
    // without a window.
    switch (tool) {
    case Tool::DayCount:
        return std::make_unique<Form1>(navigator);
    case Tool::Today:
        return std::make_unique<Form2>(navigator);
    case Tool::TallyCounter:
        return std::make_unique<Form4>(navigator);
    case Tool::Age:
        return std::make_unique<Form7>(navigator);
    case Tool::DayOfWeek:
        return std::make_unique<Form5>(navigator);
    case Tool::ConsumptionTax:
        return std::make_unique<Form6>(navigator);
    case Tool::EraConversion:
        return std::make_unique<Form8>(navigator);
    case Tool::ProfitAndLoss:
        return std::make_unique<Form9>(navigator);
    case Tool::ZodiacTable:
        return std::make_unique<Form10>(navigator);
    }
    // A value outside the cases above is undefined behaviour in a release build, so callers must
    // pass a real enumerator.
    Q_UNREACHABLE();
}

} // namespace zeplo
