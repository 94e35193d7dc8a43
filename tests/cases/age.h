#pragma once

#include <QString>

#include <vector>

namespace zeplo::test {

// Today, for the age cases: the window's clock, and `zeplo age`'s second date.
inline constexpr int kAgeTodayYear = 2026;
inline constexpr unsigned kAgeTodayMonth = 12;
inline constexpr unsigned kAgeTodayDay = 20;

// A birth date as typed and the age on 2026-12-20, or the warning that
// refuses it: what the window writes on 結果 and what `zeplo age` answers.
struct AgeCase {
    const char *name;
    QString birth;
    QString age; // empty where refused
    QString refusal;
};

inline std::vector<AgeCase> AgeCases()
{
    using namespace Qt::StringLiterals;
    const QString refused = u"日付の形式で入力して下さい"_s;
    return {
        {"birth month earlier", u"1980/3/15"_s, u"46"_s, {}},
        {"birthday tomorrow", u"1980/12/21"_s, u"45"_s, {}},
        {"birthday today", u"1980/12/20"_s, u"46"_s, {}},
        {"birthday yesterday", u"1980/12/19"_s, u"46"_s, {}},
        {"born today", u"2026/12/20"_s, u"0"_s, {}},
        {"born later this year", u"2026/12/31"_s, u"-1"_s, {}},
        {"born in a later year", u"2030/1/1"_s, u"-4"_s, {}},
        {"era form", u"昭和55年12月21日"_s, u"45"_s, {}},
        {"time of day dropped", u"1980/12/20 23:59"_s, u"46"_s, {}},
        {"weekday in brackets", u"1980/12/21（日）"_s, u"45"_s, {}},
        {"empty", {}, {}, refused},
        {"blanks", u" 　 "_s, {}, refused},
        {"a word", u"たんじょうび"_s, {}, refused},
        {"thirteenth month", u"1980/13/1"_s, {}, refused},
        {"another day's weekday", u"1980/12/21(月)"_s, {}, refused},
        {"emoji", u"🎂1980/1/1"_s, {}, refused},
        {"30000 characters", QString(30000, u'9'), {}, refused},
    };
}

} // namespace zeplo::test
