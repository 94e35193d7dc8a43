// FormatByPattern on what the readers give it: every date of DateOfText
// through the era-date and 12-hour patterns, every number of LeadingNumber
// through "#0". Each result has its pattern's shape and says the same value.
#include "conversions/era_calendar.h"
#include "conversions/format.h"
#include "date_texts.h"
#include "number_checks.h"

#include <QRegularExpression>

using namespace zeplo;

namespace {

// The time of day for a date: spread over the whole day by the input, so that
// every second is reached across a corpus.
std::chrono::seconds TimeOf(const std::uint8_t *data, std::size_t size)
{
    return std::chrono::seconds(fuzz::Hash(data, size) % 86400);
}

void CheckEraDate(const QString &text, const DateTime &value)
{
    const QString shown = FormatByPattern(value, kEraDatePattern);
    const int weekday = WeekdayOf(value.date);
    const QString written = fuzz::WithWeekday(QString(), weekday, fuzz::kTodayWindowsWeekday);
    ZEPLO_FUZZ_EXPECT(shown.endsWith(written), text, shown);
    // The text reads back as its date, as the window copies it, while the era
    // year has the one or two digits the reader takes; with the next day's
    // weekday it is no date.
    const Era *era = EraOn(value.date);
    if (era && EraYear(*era, value.date) > 99)
        return;
    const std::optional<Date> back = DateOfText(shown);
    ZEPLO_FUZZ_EXPECT(back == value.date, text,
                      QStringLiteral("%1 read back as %2").arg(shown, fuzz::DateShown(back)));
    const QString wrong = fuzz::WithWeekday(shown.chopped(written.size()), weekday % 7 + 1,
                                            fuzz::kTodayWindowsWeekday);
    const std::optional<Date> read = DateOfText(wrong);
    ZEPLO_FUZZ_EXPECT(!read, text,
                      QStringLiteral("%1 read as %2").arg(wrong, fuzz::DateShown(read)));
}

void CheckTime12(const QString &text, const DateTime &value)
{
    static const QRegularExpression shape(
        QStringLiteral("^(AM|PM) (0[1-9]|1[0-2])時([0-5][0-9])分([0-5][0-9])秒 $"));
    const QString shown = FormatByPattern(value, kTime12Pattern);
    const QRegularExpressionMatch match = shape.match(shown);
    ZEPLO_FUZZ_EXPECT(match.hasMatch(), text, shown);
    const int hour = match.captured(2).toInt() % 12 + (match.captured(1) == u"PM" ? 12 : 0);
    const int seconds = hour * 3600 + match.captured(3).toInt() * 60 + match.captured(4).toInt();
    ZEPLO_FUZZ_EXPECT(seconds == value.time.count(), text,
                      QStringLiteral("%1 for second %2").arg(shown).arg(value.time.count()));
}

void CheckWholeNumber(const QString &text, const Decimal &value)
{
    const QString shown = FormatByPattern(value, kWholeNumberPattern);
    const std::optional<Decimal> whole = StrictNumber(shown);
    ZEPLO_FUZZ_EXPECT(whole && *whole == floor(*whole) && shown != u"-0", text, shown);
    const Decimal distance = abs(value - *whole);
    // Halves go away from zero.
    ZEPLO_FUZZ_EXPECT(distance < Decimal("0.5") ||
                          (distance == Decimal("0.5") && abs(*whole) > abs(value)),
                      text, QStringLiteral("%1 became %2").arg(NumberText(value), shown));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::TextOf(data, size);
    if (const std::optional<Date> date = DateOfText(text)) {
        const DateTime value{*date, TimeOf(data, size)};
        CheckEraDate(text, value);
        CheckTime12(text, value);
    }
    if (const std::optional<Decimal> number = LeadingNumber(text))
        CheckWholeNumber(text, *number);
    return 0;
}
