#pragma once

// Dates as the fuzzers write them: shown in what a finding says, and with
// the weekdays and separators that dates are read with.
#include "conversions/dates.h"
#include "fuzz_support.h"

namespace zeplo::fuzz {

inline QString DateShown(const Date &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(int(date.year()))
        .arg(unsigned(date.month()))
        .arg(unsigned(date.day()));
}

inline QString DateShown(const std::optional<Date> &date)
{
    return date ? DateShown(*date) : QStringLiteral("no date");
}

// The weekdays, 1 Sunday to 7 Saturday.
inline constexpr QStringView kWeekdayNames[] = {u"日曜日", u"月曜日", u"火曜日", u"水曜日",
                                                u"木曜日", u"金曜日", u"土曜日"};

// The forms of a weekday after a date, one bit each: no space before it,
// full-width brackets, the short name. 0 is the today window's " (火曜日)".
inline constexpr unsigned kTodayWindowsWeekday = 0;
inline constexpr unsigned kWeekdayForms = 8;

inline QString WithWeekday(const QString &date, int weekday, unsigned form)
{
    const QStringView name = kWeekdayNames[weekday - 1];
    QString text = date;
    if (!(form & 1))
        text += u' ';
    text += form & 2 ? u'（' : u'(';
    text += form & 4 ? name.first(1) : name;
    text += form & 2 ? u'）' : u')';
    return text;
}

// The separators of Y/M/D, one character a row in each of its widths: ASCII
// and full-width, and what the input method types for / - . in its Japanese
// and half-width katakana modes.
inline constexpr QStringView kSeparators[] = {u"/／", u"・･", u"-－", u"ーｰ", u".．", u"。｡"};

// Y, M and D with the separators given, in ASCII or full-width digits.
inline QString WithSeparators(const Date &date, QChar first, QChar second, bool fullWidth)
{
    QString text = QStringLiteral("%1%2%3%4%5")
                       .arg(int(date.year()))
                       .arg(first)
                       .arg(unsigned(date.month()))
                       .arg(second)
                       .arg(unsigned(date.day()));
    if (fullWidth) {
        for (QChar &c : text) {
            if (c >= u'0' && c <= u'9')
                c = QChar(char16_t(c.unicode() - u'0' + u'０'));
        }
    }
    return text;
}

} // namespace zeplo::fuzz
