// IsDateText and DateOfText on any text: one accepts exactly what the other
// reads, every date read is a real day of 1000 to 9999, and its plain
// Y/M/D text reads back as the same day, with its own weekday too but not
// with another; written with any one separator, the input method's too, it
// reads back the same, and with two different ones as no date. What other
// programs bring around any text changes nothing, and a date beside another
// in two cells is no date.
#include "date_texts.h"

#include <iterator>

using namespace zeplo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::TextOf(data, size);
    const std::optional<Date> date = DateOfText(text);
    ZEPLO_FUZZ_EXPECT(IsDateText(text) == date.has_value(), text, fuzz::DateShown(date));
    const std::uint32_t hash = fuzz::Hash(data, size);
    const std::optional<Date> padded =
        DateOfText(QString(fuzz::Around(hash) + text + fuzz::Around(hash >> 4)));
    ZEPLO_FUZZ_EXPECT(padded == date, text,
                      QStringLiteral("padded, %1").arg(fuzz::DateShown(padded)));
    if (!date)
        return 0;
    const std::optional<Date> twoCells = DateOfText(QString(text + u'\t' + text));
    ZEPLO_FUZZ_EXPECT(!twoCells, text,
                      QStringLiteral("in two cells, %1").arg(fuzz::DateShown(twoCells)));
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
    // The widths of the separators and digits are the input's choice.
    const std::uint32_t widths = fuzz::Hash(data, size) >> 3;
    const std::size_t rows = std::size(fuzz::kSeparators);
    for (std::size_t first = 0; first < rows; ++first) {
        for (std::size_t second = 0; second < rows; ++second) {
            const QString written = fuzz::WithSeparators(
                *date, fuzz::kSeparators[first][(widths >> first) & 1],
                fuzz::kSeparators[second][(widths >> (rows + second)) & 1], widths >> 2 * rows & 1);
            const std::optional<Date> read = DateOfText(written);
            ZEPLO_FUZZ_EXPECT(read == (first == second ? date : std::nullopt), text,
                              QStringLiteral("%1 read as %2").arg(written, fuzz::DateShown(read)));
        }
    }
    // With its weekday, in a form the input picks, it reads back too; with any
    // other weekday it is no date.
    const unsigned form = fuzz::Hash(data, size) % fuzz::kWeekdayForms;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const QString dated = fuzz::WithWeekday(plain, weekday, form);
        const std::optional<Date> read = DateOfText(dated);
        ZEPLO_FUZZ_EXPECT(read == (weekday == WeekdayOf(*date) ? date : std::nullopt), text,
                          QStringLiteral("%1 read as %2").arg(dated, fuzz::DateShown(read)));
    }
    return 0;
}
