#pragma once

#include <QString>

#include <vector>

namespace zeplo::test {

// A day of the clock and the date the today window writes for it on 今日？.
struct TodayDateCase {
    const char *name;
    int year;
    unsigned month;
    unsigned day;
    QString text;
};

// A time of the clock and what the window writes for it on 何時？, with the
// box's trailing blank.
struct TodayTimeCase {
    const char *name;
    int hour;
    int minute;
    int second;
    QString text;
};

inline std::vector<TodayDateCase> TodayDateCases()
{
    using namespace Qt::StringLiterals;
    return {
        {"two-digit month and day", 2008, 10, 28, u"平成20年10月28日 (火曜日)"_s},
        {"no leading zeros", 2008, 1, 5, u"平成20年1月5日 (土曜日)"_s},
        {"last day of 平成", 2019, 4, 30, u"平成31年4月30日 (火曜日)"_s},
        {"first day of 令和", 2019, 5, 1, u"令和1年5月1日 (水曜日)"_s},
        {"a Sunday", 2026, 12, 20, u"令和8年12月20日 (日曜日)"_s},
    };
}

inline std::vector<TodayTimeCase> TodayTimeCases()
{
    using namespace Qt::StringLiterals;
    return {
        {"afternoon", 14, 5, 9, u"PM 02時05分09秒 "_s},
        {"morning, two digits each", 9, 5, 3, u"AM 09時05分03秒 "_s},
        {"after midnight reads 12", 0, 30, 0, u"AM 12時30分00秒 "_s},
        {"after noon reads 12", 12, 30, 0, u"PM 12時30分00秒 "_s},
        {"last second of the day", 23, 59, 59, u"PM 11時59分59秒 "_s},
    };
}

} // namespace zeplo::test
