#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zeplo::test {

// Amounts for Text1 onwards (the boxes after them empty) and the net profit:
// what the window writes on 金額 and what `zeplo profit` answers.
struct ProfitCase {
    const char *name;
    QStringList amounts;
    QString profit;
};

inline std::vector<ProfitCase> ProfitCases()
{
    using namespace Qt::StringLiterals;
    return {
        {"1000 sales, 600 cost, 50 other revenue", {u"1000"_s, u"600"_s, u""_s, u"50"_s}, u"450"_s},
        {"a loss has its minus sign", {u"100"_s, u"250"_s}, u"-150"_s},
        {"0.3 - 0.1 - 0.2 is exactly 0", {u"0.3"_s, u"0.1"_s, u"0.2"_s}, u"0"_s},
        {"1,000 reads 1000", {u"1,000"_s, u"1"_s}, u"999"_s},
        {"a word counts 0", {u"abc"_s, u"5"_s}, u"-5"_s},
        {"three revenues less five expenses",
         {u"1000"_s, u"100"_s, u"200"_s, u"30"_s, u"40"_s, u"50"_s, u"60"_s, u"70"_s},
         u"610"_s},
        // Each amount has a place of its own, so one left out, counted twice
        // or counted on the wrong side shows: 100000 + 400 + 6 less 23050.78.
        {"all eight amounts",
         {u"100000"_s, u"20000"_s, u"3000"_s, u"400"_s, u"50"_s, u"6"_s, u"0.7"_s, u"0.08"_s},
         u"77355.22"_s},
        {"fractions", {u"0.1"_s, u""_s, u""_s, u"0.2"_s, u""_s, u"0.3"_s}, u"0.6"_s},
        {"full-width, blanks, units", {u"\u3000１，０００円"_s, u" 600 "_s}, u"400"_s},
        {"emoji and 30000 characters count 0", {u"\U0001F600"_s, QString(30000, u'x')}, u"0"_s},
    };
}

} // namespace zeplo::test
