/*
 * Checks, from tables of input and expected text, how a pasted value is separated from what
 * surrounds it. ValueText drops blanks, line ends and invisible marks at both ends, then gives no
 * value if a line end or tab is still inside. OneLineText cuts less: it goes in from each end just
 * past the line ends there, and leaves a text without line ends alone. The last check ties the two
 * together, since cutting with OneLineText first must not change what ValueText answers.
 */
#include "conversions/value_text.h"

#include "tests/support/text_compare.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Turns a refusal into a text, so that one string column can hold both outcomes. An accepted but
// empty value shows as "", which keeps it apart from a refusal.
QString Shown(const std::optional<QStringView> &value)
{
    return value ? value->toString() : u"two values"_s;
}

} // namespace

// Qt Test pairs each test slot with the slot of the same name plus _data and runs it once per row,
// so the two must be renamed together.
class TestValueText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valueText_data();
    void valueText();
    void oneLineText_data();
    void oneLineText();
};

void TestValueText::valueText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value"); // "two values" where it is refused

    QTest::newRow("nothing around") << u"2008/10/28"_s << u"2008/10/28"_s;
    QTest::newRow("empty") << u""_s << u""_s;
    QTest::newRow("LF") << u"1,000\n"_s << u"1,000"_s;
    QTest::newRow("CR") << u"\r1,000\r"_s << u"1,000"_s;
    QTest::newRow("CR LF, twice") << u"1,000\r\n\r\n"_s << u"1,000"_s;
    QTest::newRow("VT FF NEL LS PS") << u"\v\f1,000\u0085\u2028\u2029"_s << u"1,000"_s;
    QTest::newRow("space and tab") << u" \t1,000\t "_s << u"1,000"_s;
    QTest::newRow("U+00A0") << u"\u00A01,000\u00A0"_s << u"1,000"_s;
    QTest::newRow("U+202F") << u"\u202F1,000\u202F"_s << u"1,000"_s;
    QTest::newRow("U+2000..U+200A") << u"\u2000\u2005\u200A1,000\u2001\u2009"_s << u"1,000"_s;
    QTest::newRow("U+1680 and U+205F") << u"\u16801,000\u205F"_s << u"1,000"_s;
    QTest::newRow("U+3000") << u"\u30001,000\u3000"_s << u"1,000"_s;
    QTest::newRow("U+200B, U+2060, U+FEFF") << u"\uFEFF\u200B1,000\u2060"_s << u"1,000"_s;
    // The line end and tab here cause no refusal, because trimming comes first and leaves nothing
    // to split: the result is an accepted empty value.
    QTest::newRow("around only") << u"\uFEFF \r\n\t\u3000"_s << u""_s;
    QTest::newRow("blanks inside stay")
        << u"2008/10/28\u00A0(火)\u3000"_s << u"2008/10/28\u00A0(火)"_s;
    QTest::newRow("invisible marks inside stay") << u"1\u200B2"_s << u"1\u200B2"_s;
    QTest::newRow("no-break hyphen is no blank") << u"\u2011 5"_s << u"\u2011 5"_s;

    QTest::newRow("a line end inside") << u"2008/10/28\n2008/10/29"_s << u"two values"_s;
    QTest::newRow("CR LF inside, and after") << u"1\r\n2\r\n"_s << u"two values"_s;
    QTest::newRow("U+2028 inside") << u"1\u20282"_s << u"two values"_s;
    QTest::newRow("VT inside") << u"1\v2"_s << u"two values"_s;
    // The same tab that is trimmed at an end separates two values when text stands on both sides
    // of it.
    QTest::newRow("a tab inside") << u"2008/10/28\t1,000\n"_s << u"two values"_s;
}

void TestValueText::valueText()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    COMPARE_TEXT(Shown(zeplo::ValueText(text)), value);
}

// What the box keeps; the readers then read the same from it as from the text.
void TestValueText::oneLineText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");

    QTest::newRow("one line") << u" 2008/10/28 "_s << u" 2008/10/28 "_s;
    QTest::newRow("empty") << u""_s << u""_s;
    QTest::newRow("LF after") << u"2008/10/28\n"_s << u"2008/10/28"_s;
    QTest::newRow("two LF after, a web page's line") << u"2008/11/28\n\n"_s << u"2008/11/28"_s;
    QTest::newRow("CR LF around") << u"\r\n2008/10/28\r\n"_s << u"2008/10/28"_s;
    QTest::newRow("blanks inside the line ends stay")
        << u"\n 2008/10/28\u3000\r\n"_s << u" 2008/10/28\u3000"_s;
    // The blanks go here because they lie outside the outermost line ends; in the row before, they
    // lie between a line end and the text and stay.
    QTest::newRow("blanks beyond the line ends go")
        << u" \t\n2008/10/28\n\u00A0\uFEFF"_s << u"2008/10/28"_s;
    QTest::newRow("U+2028 and NEL after") << u"1,000\u2028\u0085"_s << u"1,000"_s;
    QTest::newRow("tab kept, the line end after it not")
        << u"2008/10/28\t1,000\n"_s << u"2008/10/28\t1,000"_s;
    // The inner line end has to survive, or ValueText would take two dates for one value.
    QTest::newRow("a line end between two lines stays")
        << u"2008/10/28\n平成20年10月28日\n"_s << u"2008/10/28\n平成20年10月28日"_s;
    QTest::newRow("line ends alone") << u"\r\n\n"_s << u""_s;
    QTest::newRow("a blank between line ends alone") << u"\n \n"_s << u""_s;
    QTest::newRow("blanks and no line end") << u"\u00A0 \t"_s << u"\u00A0 \t"_s;
}

void TestValueText::oneLineText()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    COMPARE_TEXT(zeplo::OneLineText(text).toString(), kept);
    // Compares outcomes and not just values: for a date, a tab and a number, both sides must be
    // refused.
    COMPARE_TEXT(Shown(zeplo::ValueText(zeplo::OneLineText(text))), Shown(zeplo::ValueText(text)));
}

QTEST_APPLESS_MAIN(TestValueText)

#include "tst_value_text.moc"
