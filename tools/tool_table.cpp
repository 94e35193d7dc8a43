/*
 * Ties each launcher button to a tool window in one fixed table and hands it out as a read-only
 * span.
 */
#include "tools/tool_table.h"

#include "shell/launcher.h"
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

namespace {

// Both form columns of a row must name the same class. The designs are stored by address, so the
// table does not need them to be initialised first.
const ToolEntry kTools[] = {
    {Form3::Command1, &Form1::kDesign, &Open<Form1>},
    {Form3::Command2, &Form2::kDesign, &Open<Form2>},
    {Form3::Command3, &Form4::kDesign, &Open<Form4>},
    {Form3::Command4, &Form7::kDesign, &Open<Form7>},
    {Form3::Command5, &Form5::kDesign, &Open<Form5>},
    {Form3::Command6, &Form6::kDesign, &Open<Form6>},
    {Form3::Command7, &Form8::kDesign, &Open<Form8>},
    {Form3::Command8, &Form9::kDesign, &Open<Form9>},
    {Form3::Command9, &Form10::kDesign, &Open<Form10>},
};

} // namespace

std::span<const ToolEntry> Tools()
{
    // The array has static storage, so the span stays valid after the return.
    return kTools;
}

} // namespace zeplo
