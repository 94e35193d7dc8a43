#pragma once

#include <QString>

#include <vector>

namespace zeplo::test {

// Each row of the window's list, its range of birthdays and its sign: the
// window shows the sign when the row is chosen, and `zeplo zodiac` answers it
// for the range's first and last days.
struct ZodiacCase {
    QString range;
    QString sign;
};

inline std::vector<ZodiacCase> ZodiacCases()
{
    using namespace Qt::StringLiterals;
    return {
        {u"3月21日～4月20日"_s, u"おひつじ座"_s},  {u"4月21日～5月21日"_s, u"おうし座"_s},
        {u"5月22日～6月21日"_s, u"ふたご座"_s},    {u"6月22日～7月22日"_s, u"かに座"_s},
        {u"7月23日～8月22日"_s, u"しし座"_s},      {u"8月23日～9月23日"_s, u"おとめ座"_s},
        {u"9月24日～10月23日"_s, u"てんびん座"_s}, {u"10月24日～11月22日"_s, u"さそり座"_s},
        {u"11月23日～12月21日"_s, u"いて座"_s},    {u"12月22日～1月20日"_s, u"やぎ座"_s},
        {u"1月21日～2月18日"_s, u"みずがめ座"_s},  {u"2月19日～3月20日"_s, u"うお座"_s},
    };
}

} // namespace zeplo::test
