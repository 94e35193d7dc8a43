/*
 * Checks how text is read as decimal numbers and how decimals are written back as text. Two
 * readers are set side by side: LeadingNumber takes the number a text starts with and gives 0
 * where there is none, while StrictNumber wants the whole text to be one number; both return an
 * empty optional when they refuse. Most tests come in pairs: a _data function fills a table, and
 * Qt Test runs the function of the same name once for each row, which fetches its columns by name.
 * Expected values are built by Decimal's own constructor, so they do not pass through the readers
 * being checked.
 */
#include "conversions/numbers.h"

#include "tests/support/text_compare.h"

#include <QTest>

using namespace Qt::StringLiterals;
using zeplo::Decimal;

// Lets Decimal travel through the QVariant based columns of addColumn and QFETCH. The macro has to
// stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(zeplo::Decimal)

namespace {

// Builds an expected value from plain ASCII text. It takes text, not a double, because a double
// cannot hold a value such as 0.1 exactly, and the comparison would then be against a slightly
// different number.
Decimal D(const char *text)
{
    return Decimal(text);
}

// Words for a failure message. The empty case matters for LeadingNumber, which gives 0 for text
// without a number, so an empty result there means a refusal; strictNumber() calls this only once
// a value is known to be present.
QString Shown(const std::optional<Decimal> &value)
{
    return value ? zeplo::NumberText(*value) : QStringLiteral("out of range");
}

// What a reader reads, or "nothing".
QString Read(const std::optional<Decimal> &value)
{
    // Turning a refusal into a word lets pastedNumbers() keep values and refusals in one text
    // column, without a separate flag.
    return value ? zeplo::NumberText(*value) : QStringLiteral("nothing");
}

} // namespace

// Qt Test finds tests through the meta-object, so they have to be private slots. A table belongs
// to a test by name alone: rename one of the pair without the other and QFETCH finds no data.
class TestNumbers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leadingNumber_data();
    void leadingNumber();
    void strictNumber_data();
    void strictNumber();
    void pastedNumbers_data();
    void pastedNumbers();
    void range_data();
    void range();
    void longDigitRuns();
    void decimalsAreExact();
    void toInteger16_data();
    void toInteger16();
    void numberText_data();
    void numberText();
};

// Each row here has to yield a value, since LeadingNumber answers 0, not a refusal, for text that
// starts with no number. The last valid character decides where the number stops; what follows is
// ignored.
void TestNumbers::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Decimal>("expected");

    QTest::newRow("empty text is 0") << u""_s << D("0");
    QTest::newRow("word is 0") << u"abc"_s << D("0");
    QTest::newRow("integer") << u"123"_s << D("123");
    // Blanks before the number are skipped, the ideographic space U+3000 among them, but a blank
    // after the sign is not: "- 5" further down gives 0.
    QTest::newRow("blanks before: space tab U+3000") << u" \t\u3000 42"_s << D("42");
    QTest::newRow("stops at 年: 2008年") << u"2008年"_s << D("2008");
    QTest::newRow("full-width ２００８年") << u"２００８年"_s << D("2008");
    QTest::newRow("U+2212 minus −５") << u"\u2212５"_s << D("-5");
    QTest::newRow("full-width hyphen －５") << u"－５"_s << D("-5");
    QTest::newRow("full-width point and plus ＋１．５") << u"＋１．５"_s << D("1.5");
    // ① and ² carry a numeric value in Unicode but are not decimal digits, so they end the number
    // as a letter would: "2²" is 2, not 22.
    QTest::newRow("circled digit ① is no digit") << u"①"_s << D("0");
    QTest::newRow("superscript ² is no digit") << u"2²"_s << D("2");
    // A comma belongs to the number only when exactly three digits follow it. So 1,000 is 1000,
    // but 1,5 and 1,0000 both stop at 1. Each group is judged by itself: in 1,000,00 the first is
    // taken, the second is short, and 1000 remains.
    QTest::newRow("thousands 1,000") << u"1,000"_s << D("1000");
    QTest::newRow("thousands 12,345,678") << u"12,345,678"_s << D("12345678");
    QTest::newRow("thousands full-width １，０００") << u"１，０００"_s << D("1000");
    QTest::newRow("thousands then fraction 1,000.5") << u"1,000.5"_s << D("1000.5");
    QTest::newRow("thousands then exponent 1,000e3") << u"1,000e3"_s << D("1000000");
    QTest::newRow("comma with one digit 1,5") << u"1,5"_s << D("1");
    QTest::newRow("comma with four digits 1,0000") << u"1,0000"_s << D("1");
    QTest::newRow("last group short 1,000,00") << u"1,000,00"_s << D("1000");
    // Grouping applies to the integer part only; after the point a comma ends the number, so
    // 1.5,000 is 1.5.
    QTest::newRow("comma in fraction 1.5,000") << u"1.5,000"_s << D("1.5");
    // A separator needs a digit before it. Without one the text starts with no number, and ",5" is
    // 0, not 0.5: a comma is not read as a decimal point.
    QTest::newRow("comma first ,000") << u",000"_s << D("0");
    QTest::newRow("comma first ,5") << u",5"_s << D("0");
    QTest::newRow("comma first ,500") << u",500"_s << D("0");
    QTest::newRow("sign then comma -,000") << u"-,000"_s << D("0");
    // The integer part may be missing if digits follow the point. A point without digits is left
    // outside the number, so "1." is still 1.
    QTest::newRow("fraction .5") << u".5"_s << D("0.5");
    QTest::newRow("negative fraction -.25") << u"-.25"_s << D("-0.25");
    QTest::newRow("point without digits 1.") << u"1."_s << D("1");
    QTest::newRow("sign alone") << u"-"_s << D("0");
    QTest::newRow("blank after sign - 5") << u"- 5"_s << D("0");
    // An e counts only when digits follow it, with or without a sign between. Otherwise the number
    // ends before the e, which keeps "2eV" at 2 and "1e+" at 1.
    QTest::newRow("exponent 1.5e3") << u"1.5e3"_s << D("1500");
    QTest::newRow("exponent 25E-2") << u"25E-2"_s << D("0.25");
    QTest::newRow("e without digits 1e") << u"1e"_s << D("1");
    QTest::newRow("e and sign without digits 1e+") << u"1e+"_s << D("1");
    QTest::newRow("e then word 2eV") << u"2eV"_s << D("2");
    QTest::newRow("leading zeros 007") << u"007"_s << D("7");
    // Sixty significant digits are kept. Here the 61st is 1, so the rest is dropped and the ten
    // lost integer places come back as e10; the fraction .5 has no effect.
    QTest::newRow("70 digits keep the 60 shown, 61st below 5")
        << u"1234567890123456789012345678901234567890123456789012345678901234567890.5"_s
        << D("123456789012345678901234567890123456789012345678901234567890e10");
    // The text has 61 digits: 59 threes, a 3 and a 5. Rounding at the 60th turns that 3 into 4,
    // and the dropped place becomes e1.
    QTest::newRow("61st digit 5 rounds up")
        << (QString(59, u'3') + u"35"_s) << D((std::string(59, '3') + "4e1").c_str());
    // The digits after the point count the same way: the zero before it is not significant, so the
    // 60th digit is again the last 3, and the 59 after it rounds it up to 4.
    QTest::newRow("61st digit of a fraction rounds up")
        << (u"0."_s + QString(59, u'3') + u"359"_s)
        << D(("0." + std::string(59, '3') + "4").c_str());
    // Rounding up the last of 60 nines carries through all of them, leaving a 1 one place further
    // left. With the dropped 61st digit that makes 1 followed by 61 zeros.
    QTest::newRow("60 nines and a 5 carry into 1E+61") << (QString(60, u'9') + u"5"_s) << D("1e61");
    // as the input method types -, . and , in its Japanese mode
    QTest::newRow("input method ー１２３") << u"ー１２３"_s << D("-123");
    QTest::newRow("input method ０。５") << u"０。５"_s << D("0.5");
    QTest::newRow("input method １、０００") << u"１、０００"_s << D("1000");
    // The three Japanese marks together: ー is the minus sign, 、 groups thousands and 。 is the
    // decimal point. The number stops at 円, giving -1234567.89.
    QTest::newRow("input method ー１、２３４、５６７。８９円")
        << u"ー１、２３４、５６７。８９円"_s << D("-1234567.89");
    QTest::newRow("input method after U+3000 　ー５") << u"　ー５"_s << D("-5");
    QTest::newRow("input method point first 。５") << u"。５"_s << D("0.5");
    QTest::newRow("input method sign and point first ー。２５") << u"ー。２５"_s << D("-0.25");
    QTest::newRow("half-width katakana forms ｰ1､000｡5") << u"ｰ1､000｡5"_s << D("-1000.5");
    // The two kinds of separator may be mixed within one number, as each is checked only for the
    // three digits after it.
    QTest::newRow("input method and ASCII separators 1、000,000")
        << u"1、000,000"_s << D("1000000");
    // ー is also the long-vowel mark of Japanese words, so it is a minus sign only at the start of
    // the number and directly before a digit or a point. "ーー5" and "ー 5" fail that and read as 0,
    // while in "1ー2" it merely ends the number.
    QTest::newRow("ー in a word コーヒー is no sign") << u"コーヒー"_s << D("0");
    QTest::newRow("ー after a digit 1ー2 ends the number") << u"1ー2"_s << D("1");
    QTest::newRow("ー twice ーー5") << u"ーー5"_s << D("0");
    QTest::newRow("ー then a blank ー 5") << u"ー 5"_s << D("0");
    QTest::newRow("ー is no exponent sign 1eー5") << u"1eー5"_s << D("1");
    // 、 follows the same rules as the comma: three digits after it, a digit before it, and not in
    // the fraction.
    QTest::newRow("、 with one digit 1、5") << u"1、5"_s << D("1");
    QTest::newRow("、 with four digits 1、0000") << u"1、0000"_s << D("1");
    QTest::newRow("、 first 、000") << u"、000"_s << D("0");
    QTest::newRow("、 in the fraction 1。5、000") << u"1。5、000"_s << D("1.5");
    // 。 also ends Japanese sentences, so it is a point only when a digit follows. In "1。5。5" the
    // first is the point and the second ends the number at 1.5.
    QTest::newRow("。 without digits ends a sentence 5。次") << u"5。次"_s << D("5");
    QTest::newRow("。 twice 1。5。5") << u"1。5。5"_s << D("1.5");
    QTest::newRow("・ is no point 1・5") << u"1・5"_s << D("1");
}

void TestNumbers::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(Decimal, expected);
    const std::optional<Decimal> actual = zeplo::LeadingNumber(text);
    // The check for a value comes first because an empty optional must not be dereferenced.
    // Decimals are compared by value, so 1.50 and 1.5 would be equal.
    QVERIFY2(actual && *actual == expected, qPrintable(Shown(actual)));
}

// Rows that are refused still have to fill the expected column; their D("0") is a filler that
// strictNumber() does not look at.
void TestNumbers::strictNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Decimal>("expected");

    QTest::newRow("integer") << u"42"_s << true << D("42");
    // Blanks on either side are not part of the number, but a blank between digits, as in "1 2"
    // below, leaves text over and the whole is refused.
    QTest::newRow("blanks around") << u"  -1.5\t"_s << true << D("-1.5");
    QTest::newRow("full-width with U+3000 around") << u"\u3000１２\u3000"_s << true << D("12");
    QTest::newRow("U+2212 minus") << u"\u2212５"_s << true << D("-5");
    QTest::newRow("thousands 12,345,678") << u"12,345,678"_s << true << D("12345678");
    QTest::newRow("exponent 1e3") << u"1e3"_s << true << D("1000");
    QTest::newRow("fraction .5") << u".5"_s << true << D("0.5");
    QTest::newRow("plus +3") << u"+3"_s << true << D("3");
    // Here the two readers part: empty text and blanks give 0 from LeadingNumber but nothing from
    // StrictNumber, so a caller can tell a missing number from a zero.
    QTest::newRow("empty") << u""_s << false << D("0");
    QTest::newRow("blanks only") << u"  "_s << false << D("0");
    QTest::newRow("two numbers 1 2") << u"1 2"_s << false << D("0");
    QTest::newRow("word abc") << u"abc"_s << false << D("0");
    QTest::newRow("e without digits 1e") << u"1e"_s << false << D("0");
    QTest::newRow("point alone") << u"."_s << false << D("0");
    // LeadingNumber reads "1." as 1 by leaving the point out. StrictNumber may leave nothing out,
    // so the same text is refused; the same goes for 1e, 12abc and 1,5.
    QTest::newRow("point without digits 1.") << u"1."_s << false << D("0");
    QTest::newRow("trailing word 12abc") << u"12abc"_s << false << D("0");
    QTest::newRow("comma with one digit 1,5") << u"1,5"_s << false << D("0");
    QTest::newRow("comma with four digits 1,0000") << u"1,0000"_s << false << D("0");
    QTest::newRow("comma first ,000") << u",000"_s << false << D("0");
    QTest::newRow("comma first ,5") << u",5"_s << false << D("0");
    QTest::newRow("full-width comma first ，０００") << u"，０００"_s << false << D("0");
    QTest::newRow("sign then comma -,000") << u"-,000"_s << false << D("0");
    // The marks of the Japanese input method are accepted under the same conditions as in
    // LeadingNumber; where they do not fit, the text is refused, not cut short.
    QTest::newRow("input method ー１２３") << u"ー１２３"_s << true << D("-123");
    QTest::newRow("input method ０。５ with U+3000 around") << u"　０。５　"_s << true << D("0.5");
    QTest::newRow("input method １、０００") << u"１、０００"_s << true << D("1000");
    QTest::newRow("half-width katakana forms ｰ0｡5") << u"ｰ0｡5"_s << true << D("-0.5");
    QTest::newRow("ー in a word コーヒー") << u"コーヒー"_s << false << D("0");
    QTest::newRow("ー alone") << u"ー"_s << false << D("0");
    QTest::newRow("ー after the number 5ー") << u"5ー"_s << false << D("0");
    QTest::newRow("ー between numbers 1ー2") << u"1ー2"_s << false << D("0");
    QTest::newRow("ー as an exponent sign 1eー5") << u"1eー5"_s << false << D("0");
    QTest::newRow("、 with one digit 1、5") << u"1、5"_s << false << D("0");
    QTest::newRow("、 first 、０００") << u"、０００"_s << false << D("0");
    QTest::newRow("。 without digits 1。") << u"1。"_s << false << D("0");
    QTest::newRow("・ between digits 1・5") << u"1・5"_s << false << D("0");
}

void TestNumbers::strictNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(Decimal, expected);
    const std::optional<Decimal> actual = zeplo::StrictNumber(text);
    // A mismatch returns from the test here, so the dereference below is reached only when a value
    // is present.
    QCOMPARE(actual.has_value(), accepted);
    if (accepted)
        QVERIFY2(*actual == expected, qPrintable(Shown(actual)));
}

// What other programs bring around an amount is not part of it, for both
// readers: every kind of blank and line end, before it and after it. Text of
// two values is read by neither, not even by its leading number.
void TestNumbers::pastedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("leading"); // as NumberText writes it, or "nothing"
    QTest::addColumn<QString>("strict");

    QTest::newRow("LF after, a spreadsheet's row") << u"5\n"_s << u"5"_s << u"5"_s;
    QTest::newRow("LF before") << u"\n5"_s << u"5"_s << u"5"_s;
    QTest::newRow("CR after") << u"1,000\r"_s << u"1000"_s << u"1000"_s;
    QTest::newRow("CR LF after") << u"1,000\r\n"_s << u"1000"_s << u"1000"_s;
    QTest::newRow("CR LF around, twice after")
        << u"\r\n12,345\r\n\r\n"_s << u"12345"_s << u"12345"_s;
    // Vertical tab and form feed are trimmed like the other blanks, as are the Unicode line ends
    // in the rows below.
    QTest::newRow("VT and FF after") << u"-2.5\v\f"_s << u"-2.5"_s << u"-2.5"_s;
    QTest::newRow("U+0085 after") << u"42\u0085"_s << u"42"_s << u"42"_s;
    QTest::newRow("U+2028 after") << u"42\u2028"_s << u"42"_s << u"42"_s;
    QTest::newRow("U+2029 before") << u"\u202942"_s << u"42"_s << u"42"_s;
    QTest::newRow("U+00A0 after, &nbsp; on a web page")
        << u"１２，３４５\u00A0"_s << u"12345"_s << u"12345"_s;
    QTest::newRow("U+00A0 before") << u"\u00A0-5"_s << u"-5"_s << u"-5"_s;
    QTest::newRow("U+202F around") << u"\u202F1.5\u202F"_s << u"1.5"_s << u"1.5"_s;
    QTest::newRow("U+2009 and U+2002 around") << u"\u2009100\u2002"_s << u"100"_s << u"100"_s;
    QTest::newRow("U+205F and U+1680 around") << u"\u205F100\u1680"_s << u"100"_s << u"100"_s;
    QTest::newRow("U+3000 around the input method's ー５")
        << u"\u3000ー５\u3000"_s << u"-5"_s << u"-5"_s;
    QTest::newRow("tabs around") << u"\t42\t"_s << u"42"_s << u"42"_s;
    // Tabs are trimmed from the ends before a tab can count as a border between cells, so empty
    // neighbours do not turn one value into several.
    QTest::newRow("tabs after, empty cells beside it") << u"42\t\t\n"_s << u"42"_s << u"42"_s;
    // U+200B, U+2060 and U+FEFF are format characters, not white space in Unicode, so a test such
    // as QChar::isSpace() would leave them in and StrictNumber would refuse the text.
    QTest::newRow("U+200B after") << u"42\u200B"_s << u"42"_s << u"42"_s;
    QTest::newRow("U+2060 before") << u"\u206042"_s << u"42"_s << u"42"_s;
    QTest::newRow("byte-order mark before") << u"\uFEFF42"_s << u"42"_s << u"42"_s;
    QTest::newRow("every kind at once")
        << u"\uFEFF\u200B \t\u00A0\u3000\r\n1,000\u202F\u2060\t\r\n\u2029\n"_s << u"1000"_s
        << u"1000"_s;
    // Once the line end is trimmed the usual difference is back: LeadingNumber stops at 年,
    // StrictNumber refuses what is left over.
    QTest::newRow("leading number and a line end 2008年")
        << u"2008年\r\n"_s << u"2008"_s << u"nothing"_s;
    QTest::newRow("leading number of a date and a line end")
        << u"2008/10/28\n"_s << u"2008"_s << u"nothing"_s;
    QTest::newRow("a word and a line end") << u"abc\n"_s << u"0"_s << u"nothing"_s;
    QTest::newRow("30,000 line ends after") << (u"7"_s + QString(30000, u'\n')) << u"7"_s << u"7"_s;
    // Nothing remains after trimming, so each reader answers as it does for empty text: 0 and a
    // refusal.
    QTest::newRow("line ends alone, as empty") << u"\r\n\n"_s << u"0"_s << u"nothing"_s;
    QTest::newRow("blanks and marks alone, as empty")
        << u"\uFEFF\u00A0\u200B\t"_s << u"0"_s << u"nothing"_s;
    // A no-break space inside the text ends the leading number but does not mark two values; only
    // a tab or a line end between other characters does that.
    QTest::newRow("a blank still ends the leading number 100 200")
        << u"100\u00A0200"_s << u"100"_s << u"nothing"_s;

    // From here on a tab or line end remains inside after trimming. LeadingNumber then gives
    // nothing, although "2008/10/28" alone would read as 2008: picking the first value would
    // silently drop the second.
    QTest::newRow("two lines, two cells of a column")
        << u"1,000\n2,000\n"_s << u"nothing"_s << u"nothing"_s;
    QTest::newRow("two cells of a row") << u"2008/10/28\t1,000\n"_s << u"nothing"_s << u"nothing"_s;
    QTest::newRow("two cells of a web page's table")
        << u"2008/11/28\t1,000円"_s << u"nothing"_s << u"nothing"_s;
    QTest::newRow("two cells 5 and 6") << u"5\t6"_s << u"nothing"_s << u"nothing"_s;
    QTest::newRow("a number and a word in two cells") << u"5\t円"_s << u"nothing"_s << u"nothing"_s;
    // Without the rule for two values this would read as 0, because the first line is a word, and
    // the 5 below it would be lost.
    QTest::newRow("a word on the line before") << u"金額\r\n5"_s << u"nothing"_s << u"nothing"_s;
    QTest::newRow("a line between two lines") << u"5\n\n6"_s << u"nothing"_s << u"nothing"_s;
    // The pieces are not joined across the line end, so this is neither 1000 nor 1.
    QTest::newRow("a line end inside the number") << u"1,0\n00"_s << u"nothing"_s << u"nothing"_s;
    QTest::newRow("U+2028 between two numbers") << u"5\u20286"_s << u"nothing"_s << u"nothing"_s;
}

void TestNumbers::pastedNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, leading);
    QFETCH(QString, strict);
    COMPARE_TEXT(Read(zeplo::LeadingNumber(text)), leading);
    COMPARE_TEXT(Read(zeplo::StrictNumber(text)), strict);
}

// Both readers refuse the same magnitudes; tiny ones read as 0.
void TestNumbers::range_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inRange");

    // The bound lies between 9.99e9999 and 1e10000, on both sides of zero. Ten thousand nines are
    // just below 1e10000 and accepted, even though rounding them to 60 digits carries upwards.
    QTest::newRow("1e9999") << u"1e9999"_s << true;
    QTest::newRow("-9.99e9999") << u"-9.99e9999"_s << true;
    QTest::newRow("10,000 nines") << QString(10000, u'9') << true;
    QTest::newRow("1e10000") << u"1e10000"_s << false;
    QTest::newRow("-1e10000") << u"-1e10000"_s << false;
    // The value decides, not the exponent as written: 0.1e10001 equals 1e10000 and is refused.
    QTest::newRow("0.1e10001") << u"0.1e10001"_s << false;
    QTest::newRow("1e999999999") << u"1e999999999"_s << false;
    // This exponent does not fit 32 bits and the next row's fits no built-in integer; neither may
    // wrap round to a small number and pass as in range.
    QTest::newRow("1e99999999999999") << u"1e99999999999999"_s << false;
    QTest::newRow("exponent of 30,000 digits") << (u"1e"_s + QString(30000, u'9')) << false;
    QTest::newRow("integer of 30,000 digits") << (u"1"_s + QString(29999, u'0')) << false;
    // Many digits do not make a large number: this is about one third, whereas the integer above
    // it is 1e29999.
    QTest::newRow("fraction of 30,000 digits") << (u"0."_s + QString(30000, u'3')) << true;
    QTest::newRow("1e-99999999999999") << u"1e-99999999999999"_s << true;
}

void TestNumbers::range()
{
    QFETCH(QString, text);
    QFETCH(bool, inRange);
    // Only the presence of a value is checked here; what long and tiny numbers turn into is left
    // to longDigitRuns().
    QCOMPARE(zeplo::LeadingNumber(text).has_value(), inRange);
    QCOMPARE(zeplo::StrictNumber(text).has_value(), inRange);
}

void TestNumbers::longDigitRuns()
{
    // Leading zeros are not significant. If they used up the 60 digits, the 5 at the end would be
    // lost.
    QCOMPARE(zeplo::StrictNumber(QString(QString(30000, u'0') + u"5"_s)), D("5"));
    // The smallest magnitude kept. The next row, 9e-10001, is nine tenths of it and becomes 0; it
    // is not rounded up to 1e-10000.
    QCOMPARE(zeplo::StrictNumber(u"1e-10000"_s), D("1e-10000"));
    QCOMPARE(zeplo::StrictNumber(u"9e-10001"_s), D("0"));
    QCOMPARE(zeplo::StrictNumber(QString(u"0."_s + QString(30000, u'0') + u"1"_s)), D("0"));
    COMPARE_TEXT(zeplo::NumberText(*zeplo::StrictNumber(QString(u"0."_s + QString(30000, u'3')))),
                 u"0."_s + QString(60, u'3'));
    // One hundred sixes keep 60 digits: a 6 before the point, 58 more after it, and a last one
    // that the 61st digit rounds up to 7. The exponent is 99 because 99 digits follow the first.
    COMPARE_TEXT(zeplo::NumberText(*zeplo::StrictNumber(QString(100, u'6'))),
                 u"6."_s + QString(58, u'6') + u"7E+99"_s);
}

void TestNumbers::decimalsAreExact()
{
    // In binary floating point 0.1 + 0.2 is slightly more than 0.3 and the difference would not be
    // 0. Subtracting step by step, as at the end, has the same trouble with doubles.
    const Decimal revenue = *zeplo::LeadingNumber(u"0.3");
    const Decimal expenses = *zeplo::LeadingNumber(u"0.1") + *zeplo::LeadingNumber(u"0.2");
    QCOMPARE(revenue - expenses, D("0"));
    COMPARE_TEXT(zeplo::NumberText(revenue - expenses), u"0"_s);
    COMPARE_TEXT(zeplo::NumberText(*zeplo::LeadingNumber(u"0.3") - *zeplo::LeadingNumber(u"0.1") -
                                   *zeplo::LeadingNumber(u"0.2")),
                 u"0"_s);
}

// As in strictNumber_data(), the 0 in refused rows is a filler and is not compared.
void TestNumbers::toInteger16_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");

    // A tie goes to the even neighbour: 2.5 to 2 but 3.5 to 4, and the same below zero. Anything
    // off the tie goes to the nearest integer, so 2.5000000001 is 3.
    QTest::newRow("half to even 2.5 -> 2") << u"2.5"_s << true << 2;
    QTest::newRow("half to even 3.5 -> 4") << u"3.5"_s << true << 4;
    QTest::newRow("half to even -2.5 -> -2") << u"-2.5"_s << true << -2;
    QTest::newRow("half to even -3.5 -> -4") << u"-3.5"_s << true << -4;
    QTest::newRow("half to even 0.5 -> 0") << u"0.5"_s << true << 0;
    QTest::newRow("below half 2.4999999999") << u"2.4999999999"_s << true << 2;
    QTest::newRow("above half 2.5000000001") << u"2.5000000001"_s << true << 3;
    QTest::newRow("above half -2.51") << u"-2.51"_s << true << -3;
    QTest::newRow("limit 32767") << u"32767"_s << true << 32767;
    QTest::newRow("limit -32768") << u"-32768"_s << true << -32768;
    // Rounding comes before the range check. So 32767.4 passes as 32767 and -32768.5 as the even
    // -32768, while 32767.5 becomes 32768 and is refused.
    QTest::newRow("32767.4 rounds into range") << u"32767.4"_s << true << 32767;
    QTest::newRow("-32768.5 rounds to even -32768") << u"-32768.5"_s << true << -32768;
    QTest::newRow("32768 out of range") << u"32768"_s << false << 0;
    QTest::newRow("-32769 out of range") << u"-32769"_s << false << 0;
    QTest::newRow("32767.5 rounds to 32768") << u"32767.5"_s << false << 0;
    QTest::newRow("1e9999 out of range") << u"1e9999"_s << false << 0;
    QTest::newRow("text: full-width with blanks") << u" ２．５\u3000"_s << true << 2;
    QTest::newRow("text: thousands 1,000") << u"1,000"_s << true << 1000;
    QTest::newRow("text: a cell's 45 with CR LF") << u"45\r\n"_s << true << 45;
    // Text is read as StrictNumber reads it: two cells, empty text and trailing words are refused,
    // not taken as 45, 0 or 12.
    QTest::newRow("text: two cells 45 and 46") << u"45\t46"_s << false << 0;
    QTest::newRow("text: empty") << u""_s << false << 0;
    QTest::newRow("text: word") << u"abc"_s << false << 0;
    QTest::newRow("text: trailing word") << u"12歳"_s << false << 0;
    QTest::newRow("text: input method ー２。５") << u"ー２。５"_s << true << -2;
    QTest::newRow("text: input method １、０００") << u"１、０００"_s << true << 1000;
    QTest::newRow("text: ー in a word ーー１") << u"ーー１"_s << false << 0;
}

void TestNumbers::toInteger16()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, expected);
    const std::optional<std::int16_t> fromText = zeplo::ToInteger16(text);
    QCOMPARE(fromText.has_value(), ok);
    if (ok)
        QCOMPARE(int(*fromText), expected);
    // Wherever StrictNumber reads the text, converting its value must give the same optional as
    // converting the text directly. This includes refusals: 32768 is a number, yet both overloads
    // return empty.
    if (const std::optional<Decimal> value = zeplo::StrictNumber(text))
        QCOMPARE(zeplo::ToInteger16(*value), fromText);
}

void TestNumbers::numberText_data()
{
    QTest::addColumn<Decimal>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fraction 6.15") << D("6.15") << u"6.15"_s;
    QTest::newRow("negative -150") << D("-150") << u"-150"_s;
    QTest::newRow("zero") << D("0") << u"0"_s;
    // Zero is written without a sign, even where a minus sign or a negative factor went into it.
    QTest::newRow("negative zero") << D("-0") << u"0"_s;
    QTest::newRow("negative zero from a product") << Decimal(-5) * 0 << u"0"_s;
    QTest::newRow("trailing zeros dropped 1.500") << D("1.500") << u"1.5"_s;
    QTest::newRow("negative fraction -0.25") << D("-0.25") << u"-0.25"_s;
    QTest::newRow("tax 123 x 1.05") << Decimal(123) * D("1.05") << u"129.15"_s;
    // Up to 20 integer digits are written out, with a fraction if there is one. 1e19 has 20 digits
    // and stays plain; 1e20 has 21 and takes the E form.
    QTest::newRow("20 integer digits plain")
        << D("12345678901234567890") << u"12345678901234567890"_s;
    QTest::newRow("1E+19 plain") << D("1e19") << u"10000000000000000000"_s;
    QTest::newRow("20 integer digits and fraction plain")
        << D("99999999999999999999.5") << u"99999999999999999999.5"_s;
    QTest::newRow("21 integer digits E form")
        << D("123456789012345678901") << u"1.23456789012345678901E+20"_s;
    QTest::newRow("1E+20 E form") << D("1e20") << u"1E+20"_s;
    QTest::newRow("1.5E+40") << D("1.5e40") << u"1.5E+40"_s;
    QTest::newRow("-1.5E+40") << D("-1.5e40") << u"-1.5E+40"_s;
    QTest::newRow("1E+9999") << D("1e9999") << u"1E+9999"_s;
    // On the small side up to ten zeros may follow the point. 1e-11 has ten and stays plain, 1e-12
    // would need eleven and takes the E form; how many digits come after the zeros does not
    // matter.
    QTest::newRow("ten zeros after the point plain") << D("1e-11") << u"0.00000000001"_s;
    QTest::newRow("ten zeros then two digits plain") << D("1.2e-11") << u"0.000000000012"_s;
    QTest::newRow("eleven zeros 1E-12 E form") << D("1e-12") << u"1E-12"_s;
    QTest::newRow("2E-12") << D("2e-12") << u"2E-12"_s;
    QTest::newRow("-2.5E-12") << D("-2.5e-12") << u"-2.5E-12"_s;
    QTest::newRow("one third shows 60 digits") << Decimal(1) / 3 << (u"0."_s + QString(60, u'3'));
    // One third cannot be held exactly, so the product may fall just short of 1; rounding to the
    // 60 digits shown has to give 1, not a row of nines.
    QTest::newRow("one third times three shows 1") << Decimal(1) / 3 * 3 << u"1"_s;
}

void TestNumbers::numberText()
{
    QFETCH(Decimal, value);
    QFETCH(QString, expected);
    COMPARE_TEXT(zeplo::NumberText(value), expected);
}

// Runs without creating an application object. The moc output has to be included after the class,
// since Q_OBJECT is used in a source file.
QTEST_APPLESS_MAIN(TestNumbers)

#include "tst_numbers.moc"
