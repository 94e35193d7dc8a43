// IsDateText and DateOfText on any text: one accepts exactly what the other
// reads, every date read is a real day of 1000 to 9999, and its plain
// Y/M/D text reads back as the same day.
#include "date_checks.h"

using namespace zeplo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::TextOf(data, size);
    const std::optional<Date> date = DateOfText(text);
    ZEPLO_FUZZ_EXPECT(IsDateText(text) == date.has_value(), text, fuzz::DateShown(date));
    if (!date)
        return 0;
    ZEPLO_FUZZ_EXPECT(date->ok() && YearOf(*date) >= 1000 && YearOf(*date) <= 9999, text,
                      fuzz::DateShown(*date));
    ZEPLO_FUZZ_EXPECT(MonthOf(*date) >= 1 && MonthOf(*date) <= 12, text, fuzz::DateShown(*date));
    ZEPLO_FUZZ_EXPECT(WeekdayOf(*date) >= 1 && WeekdayOf(*date) <= 7, text, fuzz::DateShown(*date));
    const QString plain = QStringLiteral("%1/%2/%3")
                              .arg(YearOf(*date))
                              .arg(MonthOf(*date))
                              .arg(unsigned(date->day()));
    const std::optional<Date> back = DateOfText(plain);
    ZEPLO_FUZZ_EXPECT(back == date, text,
                      QStringLiteral("%1 read back as %2").arg(plain, fuzz::DateShown(back)));
    return 0;
}
