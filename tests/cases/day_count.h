/*
 * Keeps the date pairs for checking a day count as plain data, apart from the code that runs them,
 * so a test can turn each row into a named test of its own. A row fills one of its two result
 * columns, the count as text or the refusal, and leaves the other empty.
 */
#pragma once

#include <QString>

#include <vector>

namespace zeplo::test {

// Two dates and the day count between them, or the warning that refuses them:
// what the window shows on 結　果 and what `zeplo days` answers.
struct DayCountCase {
    const char *name;
    QString first;
    QString second;
    QString days; // empty where refused
    // Readers tell a refused row by this field being non-empty, so a row with no count must fill
    // it.
    QString refusal;
};

inline std::vector<DayCountCase> DayCountCases()
{
    using namespace Qt::StringLiterals;
    const QString refused = u"日付を正しく入力して下さい"_s;
    // Counts run from first to second, so an earlier second date is negative. The long span is
    // 9000 years with 2182 leap days: 9000 * 365 + 2182 - 1 = 3287181.
    return {
        {"same day", u"2008/10/28"_s, u"2008/10/28"_s, u"0"_s, {}},
        {"three days earlier", u"2008/10/28"_s, u"2008/10/25"_s, u"-3"_s, {}},
        {"leap year Feb 28 to Mar 1", u"2008/2/28"_s, u"2008/3/1"_s, u"2"_s, {}},
        {"common year Feb 28 to Mar 1", u"2007/2/28"_s, u"2007/3/1"_s, u"1"_s, {}},
        {"time of day dropped", u"2008/10/28 23:59"_s, u"2008/10/29 0:01"_s, u"1"_s, {}},
        {"across the era change", u"平成31年4月30日"_s, u"R1.5.1"_s, u"1"_s, {}},
        {"full-width digits", u"２００８／１０／２８"_s, u"2008-11-28"_s, u"31"_s, {}},
        {"input method separators",
         u"２００８・１０・２８"_s,
         u"２００８ー１１ー２８"_s,
         u"31"_s,
         {}},
        {"明治's last day is 大正's first", u"明治45年7月30日"_s, u"大正元年7月30日"_s, u"0"_s, {}},
        {"the today window's copy", u"令和8年12月20日 (日曜日)"_s, u"2026/12/21(月)"_s, u"1"_s, {}},
        {"a long span", u"1000/1/1"_s, u"9999/12/31"_s, u"3287181"_s, {}},
        {"both empty", {}, {}, {}, refused},
        {"first a word", u"きのう"_s, u"2008/10/28"_s, {}, refused},
        {"second a thirteenth month", u"2008/10/28"_s, u"2008/13/1"_s, {}, refused},
        {"both wrong, one warning", u"abc"_s, u"2023/2/29"_s, {}, refused},
        {"two-digit year", u"26/12/20"_s, u"2026/12/20"_s, {}, refused},
        {"another day's weekday", u"2008/10/28(水)"_s, u"2008/10/29"_s, {}, refused},
        {"time alone", u"2008/10/28"_s, u"12:00"_s, {}, refused},
    };
}

} // namespace zeplo::test
