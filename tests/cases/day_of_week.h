#pragma once

#include <QString>

#include <vector>

namespace zeplo::test {

// A date as typed and its weekday, or the warning that refuses it: the window
// writes この日は、<weekday>です on 結果, and `zeplo weekday` answers the weekday.
struct WeekdayCase {
    const char *name;
    QString date;
    QString weekday; // empty where refused
    QString refusal;
};

inline std::vector<WeekdayCase> WeekdayCases()
{
    using namespace Qt::StringLiterals;
    const QString wrong = u"正しいデータを入力して下さい"_s;
    return {
        {"Sunday", u"2008/10/26"_s, u"日曜日"_s, {}},
        {"Monday", u"2008/10/27"_s, u"月曜日"_s, {}},
        {"Tuesday", u"2008/10/28"_s, u"火曜日"_s, {}},
        {"Wednesday", u"2008/10/29"_s, u"水曜日"_s, {}},
        {"Thursday", u"2008/10/30"_s, u"木曜日"_s, {}},
        {"Friday", u"2008/10/31"_s, u"金曜日"_s, {}},
        {"Saturday", u"2008/11/1"_s, u"土曜日"_s, {}},
        {"time of day dropped", u"2008/10/28 23:59"_s, u"火曜日"_s, {}},
        {"leap day", u"2000/2/29"_s, u"火曜日"_s, {}},
        {"its own weekday in brackets", u"2008/10/28(火)"_s, u"火曜日"_s, {}},
        {"empty", {}, {}, u"何かデータを入力して下さい"_s},
        {"one space", u" "_s, {}, wrong},
        {"full-width blank", u"　"_s, {}, wrong},
        {"a word", u"きのう"_s, {}, wrong},
        {"impossible day", u"2023/2/29"_s, {}, wrong},
        {"thirteenth month", u"2008/13/1"_s, {}, wrong},
        {"another day's weekday", u"2008/10/28(水曜日)"_s, {}, wrong},
        {"time alone", u"12:00"_s, {}, wrong},
        {"emoji", u"😀"_s, {}, wrong},
        {"30000 digits", QString(30000, u'9'), {}, wrong},
    };
}

} // namespace zeplo::test
