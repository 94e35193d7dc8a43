/*
 * Writes a date or a number as text. The date overload walks the pattern once from the left,
 * trying the letter groups at each position and copying a character that starts none of them; the
 * number overload rounds and leaves the digits to NumberText.
 */
#include "conversions/format.h"

#include "conversions/era_calendar.h"
#include "conversions/numbers.h"

namespace zeplo {

namespace {

QString TwoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

// The letters are read left to right, longest first; "mm" is the minutes
// after "hh" and the two-digit month before it.
QString FormatByPattern(const DateTime &value, QStringView pattern)
{
    const Era *era = EraOn(value.date);
    const int seconds = int(value.time.count());
    const int hour = seconds / 3600;
    const int month = int(MonthOf(value.date));

    QString text;
    bool hourWritten = false;
    for (qsizetype i = 0; i < pattern.size();) {
        // A match moves i past the letters, so the order of the tests below decides: were m tried
        // before mm, October would come out as 1010.
        const auto token = [&](QStringView letters) {
            if (!pattern.sliced(i).startsWith(letters))
                return false;
            i += letters.size();
            return true;
        };
        if (token(u"ggg")) {
            if (era)
                text += era->name;
        } else if (token(u"aaaa")) {
            text += WeekdayName(WeekdayOf(value.date));
        } else if (token(u"AM/PM")) {
            text += hour < 12 ? u"AM" : u"PM";
        } else if (token(u"hh")) {
            // Hour 0 gives 11 % 12 + 1 = 12, and hour 14 gives 25 % 12 + 1 = 2.
            text += TwoDigits((hour + 11) % 12 + 1);
            hourWritten = true;
        } else if (token(u"mm")) {
            // 7509 seconds are 125 whole minutes, and 125 % 60 leaves 05.
            text += TwoDigits(hourWritten ? seconds / 60 % 60 : month);
        } else if (token(u"ss")) {
            text += TwoDigits(seconds % 60);
        } else if (token(u"e")) {
            text += QString::number(era ? EraYear(*era, value.date) : YearOf(value.date));
        } else if (token(u"m")) {
            text += QString::number(month);
        } else if (token(u"d")) {
            text += QString::number(unsigned(value.date.day()));
        } else {
            text += pattern[i++];
        }
    }
    return text;
}

QString FormatByPattern(const Decimal &value, WholeNumberPattern)
{
    // Boost's round takes halves away from zero, as "#0" asks.
    return NumberText(round(value));
}

} // namespace zeplo
