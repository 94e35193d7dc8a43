#pragma once

#include <QString>

#include <vector>

namespace zeplo::test {

// A Western year as typed and the era year it gives, or the warning that
// refuses it: what the window writes on 和暦変換 and what `zeplo era` answers.
struct EraCase {
    const char *name;
    QString year;
    QString eraYear; // empty where refused
    QString refusal;
};

inline std::vector<EraCase> EraCases()
{
    using namespace Qt::StringLiterals;
    const QString invalid = u"入力した値が不正です。"_s;
    return {
        {"first of 明治", u"1868"_s, u"明治1年"_s, {}},
        {"last of 明治", u"1911"_s, u"明治44年"_s, {}},
        {"first of 大正", u"1912"_s, u"大正1年"_s, {}},
        {"last of 大正", u"1925"_s, u"大正14年"_s, {}},
        {"first of 昭和", u"1926"_s, u"昭和1年"_s, {}},
        {"last of 昭和", u"1988"_s, u"昭和63年"_s, {}},
        {"first of 平成", u"1989"_s, u"平成1年"_s, {}},
        {"last of 平成", u"2018"_s, u"平成30年"_s, {}},
        {"first of 令和", u"2019"_s, u"令和1年"_s, {}},
        {"last of 令和", u"2100"_s, u"令和82年"_s, {}},
        {"text after the number", u"2008年"_s, u"平成20年"_s, {}},
        {"leading full-width blank", u"　2008"_s, u"平成20年"_s, {}},
        {"full-width digits", u"２００８"_s, u"平成20年"_s, {}},
        {"fraction kept", u"1989.5"_s, u"平成1.5年"_s, {}},
        {"empty", {}, {}, u"何か値を入力して下さい。"_s},
        {"year before 明治", u"1867"_s, {}, invalid},
        {"year after the table", u"2101"_s, {}, invalid},
        {"fraction between two eras", u"1911.5"_s, {}, invalid},
        {"spaces only", u"   "_s, {}, invalid},
        {"letters", u"abc"_s, {}, invalid},
        {"negative year", u"-2008"_s, {}, invalid},
        {"beyond the reader's range", u"1E+10000"_s, {}, invalid},
        {"30000 digits", QString(30000, u'9'), {}, invalid},
        {"emoji", u"😀"_s, {}, invalid},
    };
}

} // namespace zeplo::test
