/*
 * Builds a table of consumption tax inputs with the texts expected for them at a rate of 5%. Each
 * call returns a fresh vector, so the cases share no state and may run in any order.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zeplo::test {

// An amount as typed, a row of the rounding list (0 切り捨て, 1 切り上げ,
// 2 四捨五入) and the tax, the amount with it and without it: what the window
// writes when the row is chosen and what `zeplo tax` answers.
struct TaxCase {
    const char *name;
    QString amount;
    int row;
    // Each figure is rounded on its own from the exact value, not derived from the rounded tax:
    // 123 down gives 6.15 to 6, 129.15 to 129 and 116.85 to 116, though 123 - 6 is 117.
    QStringList results;
};

inline std::vector<TaxCase> TaxCases()
{
    using namespace Qt::StringLiterals;
    // Unscoped, so the names convert to the int row; their order must stay that of the rounding
    // list.
    enum { Down, Up, Nearest };
    // Expected where the input is empty or no number: it counts as 0 and is not refused.
    const QStringList zeros = {u"0"_s, u"0"_s, u"0"_s};
    // Down goes towards minus infinity and up towards plus infinity, so for -123 the tax of -6.15
    // becomes -7 down and -6 up.
    return {
        {"100 down", u"100"_s, Down, {u"5"_s, u"105"_s, u"95"_s}},
        {"100 up", u"100"_s, Up, {u"5"_s, u"105"_s, u"95"_s}},
        {"100 nearest", u"100"_s, Nearest, {u"5"_s, u"105"_s, u"95"_s}},
        {"123 down", u"123"_s, Down, {u"6"_s, u"129"_s, u"116"_s}},
        {"123 up", u"123"_s, Up, {u"7"_s, u"130"_s, u"117"_s}},
        {"123 nearest", u"123"_s, Nearest, {u"6"_s, u"129"_s, u"117"_s}},
        {"10 down, halves exact", u"10"_s, Down, {u"0"_s, u"10"_s, u"9"_s}},
        {"10 up", u"10"_s, Up, {u"1"_s, u"11"_s, u"10"_s}},
        {"10 nearest", u"10"_s, Nearest, {u"1"_s, u"11"_s, u"10"_s}},
        {"50 down", u"50"_s, Down, {u"2"_s, u"52"_s, u"47"_s}},
        {"50 up", u"50"_s, Up, {u"3"_s, u"53"_s, u"48"_s}},
        {"50 nearest, halves away from zero", u"50"_s, Nearest, {u"3"_s, u"53"_s, u"48"_s}},
        {"-123 down", u"-123"_s, Down, {u"-7"_s, u"-130"_s, u"-117"_s}},
        {"-123 up", u"-123"_s, Up, {u"-6"_s, u"-129"_s, u"-116"_s}},
        {"-123 nearest", u"-123"_s, Nearest, {u"-6"_s, u"-129"_s, u"-117"_s}},
        {"1,000 reads 1000, down", u"1,000"_s, Down, {u"50"_s, u"1050"_s, u"950"_s}},
        {"1,000 up", u"1,000"_s, Up, {u"50"_s, u"1050"_s, u"950"_s}},
        {"1,000 nearest", u"1,000"_s, Nearest, {u"50"_s, u"1050"_s, u"950"_s}},
        {"empty down", u""_s, Down, zeros},
        {"empty up", u""_s, Up, zeros},
        {"empty nearest", u""_s, Nearest, zeros},
        {"a word reads 0", u"abc"_s, Up, zeros},
        {"full-width １２３円", u"１２３円"_s, Up, {u"7"_s, u"130"_s, u"117"_s}},
        {"30000 characters", QString(30000, u'x'), Down, zeros},
        {"input method ー１、０００。５ down",
         u"ー１、０００。５"_s,
         Down,
         {u"-51"_s, u"-1051"_s, u"-951"_s}},
        {"a word with ー reads 0: コーヒー", u"コーヒー"_s, Up, zeros},
    };
}

} // namespace zeplo::test
