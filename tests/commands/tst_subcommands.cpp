/*
 * Calls RunSubcommand inside the test process, with memory streams for its output, a temporary
 * file as its standard input and a fixed clock, then compares the status and the text of both
 * streams. Arguments go from Run, which encodes them as UTF-8, to RunBytes, which makes the call
 * and returns a Ran; tests of single answers pass that on to CompareAnswer. Much of the data comes
 * from the tables under tests/cases, so a row changed there changes what is expected here. Status
 * 0 means answered, 1 refused or not written, and 2 wrong usage.
 */
#include "commands/subcommands.h"
#include "tests/cases/age.h"
#include "tests/cases/consumption_tax.h"
#include "tests/cases/day_count.h"
#include "tests/cases/day_of_week.h"
#include "tests/cases/era_conversion.h"
#include "tests/cases/profit_and_loss.h"
#include "tests/cases/today.h"
#include "tests/cases/zodiac_table.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/text_compare.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;
using namespace zeplo;
using namespace zeplo::test;

// Language is a column type in wordsInTheTerminalsLanguage, and test columns hold their values by
// meta-type. The macro specializes a Qt template, so it has to stay outside the namespaces.
Q_DECLARE_METATYPE(zeplo::Language)

namespace {

// What a subcommand did: its status, or none where the arguments name no
// subcommand, and what it wrote on each stream.
struct Ran {
    // An empty optional equals no number, so comparing it with 0, 1 or 2 fails as it should when
    // no subcommand was recognized.
    std::optional<int> status;
    QString out;
    QString err;
    // The undecoded output, kept because QString::fromUtf8 replaces malformed bytes and so hides
    // what was really written.
    QByteArray outBytes;
};

// A stream that gathers what is written to it, read back when closed.
class Gathered {
public:
    // The stream keeps the addresses of data_ and size_ and stores the buffer and its length there
    // when it is flushed or closed.
    Gathered() : file_(open_memstream(&data_, &size_)) {}
    // Frees the buffer, which open_memstream leaves to its caller. It does not close the stream,
    // so Close has to come first.
    ~Gathered() { std::free(data_); }
    // A copy would free the same buffer again, and the stream would still write to the first
    // object's members.
    Gathered(const Gathered &) = delete;
    Gathered &operator=(const Gathered &) = delete;
    std::FILE *file() const { return file_; }
    // Call this once. Closing flushes the stream and settles data_ and size_, so they are read
    // only afterwards; the QByteArray is a deep copy and outlives the buffer. Taking the length
    // from size_ keeps any zero byte in the output.
    QByteArray Close()
    {
        std::fclose(file_);
        return QByteArray(data_, qsizetype(size_));
    }

private:
    char *data_ = nullptr;
    std::size_t size_ = 0;
    // Declared last so that data_ and size_ already have their initial values when open_memstream
    // receives their addresses.
    std::FILE *file_;
};

// Takes raw bytes so that a test can pass an argument that is not UTF-8. The default clock is a
// temporary that lives until the full expression with the call ends, long enough for the run.
Ran RunBytes(const QList<QByteArray> &arguments, const QByteArray &input = {},
             Language language = Language::English, const Clock &clock = FixedClock())
{
    // A real file stream stands in for standard input; it is deleted when closed. With no input
    // given it is at its end from the first read.
    std::FILE *in = std::tmpfile();
    std::fwrite(input.constData(), 1, std::size_t(input.size()), in);
    // Goes back to the start, since reading would otherwise begin after the last byte written. C
    // also requires a reposition between writing and reading the same stream.
    std::rewind(in);
    Gathered out;
    Gathered err;
    // Holds borrowed pointers into arguments, which therefore must stay unchanged until
    // RunSubcommand returns. The first entry is the subcommand's name, with no program name before
    // it.
    std::vector<const char *> argv;
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    const std::optional<int> status =
        RunSubcommand(argv, clock, language, {in, out.file(), err.file()});
    std::fclose(in);
    const QByteArray outBytes = out.Close();
    // Both streams are closed only after the run, because their buffers are not complete before
    // that.
    return {status, QString::fromUtf8(outBytes), QString::fromUtf8(err.Close()), outBytes};
}

// A null or empty QString becomes an empty argument, not a missing one: constData() of an empty
// QByteArray points to a zero byte. Tests rely on this to pass empty boxes.
Ran Run(const QStringList &arguments, const QByteArray &input = {},
        Language language = Language::English, const Clock &clock = FixedClock())
{
    // Owns the encoded bytes for the whole call, as RunBytes keeps only pointers to them.
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.append(argument.toUtf8());
    return RunBytes(bytes, input, language, clock);
}

// The answer of one set of arguments: the line and status 0, or the refusal
// said on standard error and status 1.
void CompareAnswer(const Ran &ran, const QString &name, const QString &line, const QString &refusal)
{
    // Comes first because *ran.status below needs a value. A failed check returns from this helper
    // only, so the calling test goes on to its next statement.
    QVERIFY(ran.status);
    // The refusal text alone decides which outcome is expected. An accepted answer must leave
    // standard error empty, so a case that warns and still answers cannot be checked here;
    // profitWarnings compares such runs itself.
    if (refusal.isEmpty()) {
        COMPARE_TEXT(ran.err, QString());
        COMPARE_TEXT(ran.out, line + u'\n');
        QCOMPARE(*ran.status, 0);
    } else {
        COMPARE_TEXT(ran.out, QString());
        COMPARE_TEXT(ran.err, u"zeplo "_s + name + u": "_s + refusal + u'\n');
        QCOMPARE(*ran.status, 1);
    }
}

// The rounding list's rows and their short names, as the tax case rows number them.
const QString kRoundingRows[] = {u"切り捨て"_s, u"切り上げ"_s, u"四捨五入"_s};
// Index for index the same roundings as kRoundingRows, so the two arrays must change together.
// tax() also takes index 0 as the rounding used when none is given.
const QString kRoundingNames[] = {u"down"_s, u"up"_s, u"nearest"_s};

// Returns a clock standing at the given moment, at midnight unless a time is passed.
FixedClock ClockAt(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                   int second = 0)
{
    FixedClock clock;
    clock.Set(year, month, day, hour, minute, second);
    return clock;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot named with _data at the end fills
// the table for the slot it is named after. That test then runs once for each row, with QFETCH
// reading the row's columns by name.
class TestSubcommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The windows' own case tables, through the subcommands: the same inputs
    // give the same value, or the same warning.
    void days_data()
    {
        // The values streamed into newRow must follow the order and the exact types of these
        // columns, and the names must match those given to QFETCH.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("refusal");
        for (const DayCountCase &row : DayCountCases())
            QTest::newRow(row.name) << row.first << row.second << row.days << row.refusal;
    }

    void days()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, days);
        QFETCH(QString, refusal);
        CompareAnswer(Run({u"days"_s, first, second}), u"days"_s, days, refusal);
    }

    void era_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("eraYear");
        QTest::addColumn<QString>("refusal");
        for (const EraCase &row : EraCases())
            QTest::newRow(row.name) << row.year << row.eraYear << row.refusal;
    }

    void era()
    {
        QFETCH(QString, year);
        QFETCH(QString, eraYear);
        QFETCH(QString, refusal);
        // "--" keeps a year such as -2008 an input, as it is without it.
        CompareAnswer(Run({u"era"_s, year}), u"era"_s, eraYear, refusal);
        CompareAnswer(Run({u"era"_s, u"--"_s, year}), u"era"_s, eraYear, refusal);
    }

    void weekday_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("weekday");
        QTest::addColumn<QString>("refusal");
        for (const WeekdayCase &row : WeekdayCases())
            QTest::newRow(row.name) << row.date << row.weekday << row.refusal;
    }

    void weekday()
    {
        QFETCH(QString, date);
        QFETCH(QString, weekday);
        QFETCH(QString, refusal);
        CompareAnswer(Run({u"weekday"_s, date}), u"weekday"_s, weekday, refusal);
    }

    // On the clock's day, as the window counts, and on a day given.
    void age_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("refusal");
        for (const AgeCase &row : AgeCases())
            QTest::newRow(row.name) << row.birth << row.age << row.refusal;
    }

    void age()
    {
        QFETCH(QString, birth);
        QFETCH(QString, age);
        QFETCH(QString, refusal);
        // The hour is there to show that a clock partway through the day gives the same age as a
        // bare date.
        const FixedClock today = ClockAt(kAgeTodayYear, kAgeTodayMonth, kAgeTodayDay, 9);
        CompareAnswer(Run({u"age"_s, birth}, {}, Language::English, today), u"age"_s, age, refusal);
        // Here the day is an argument and the clock is left at its default, so the answer has to
        // come from the argument. The numbers carry no leading zeros.
        const QString on = u"%1/%2/%3"_s.arg(kAgeTodayYear).arg(kAgeTodayMonth).arg(kAgeTodayDay);
        CompareAnswer(Run({u"age"_s, birth, on}), u"age"_s, age, refusal);
    }

    void ageOnADayThatIsNone()
    {
        CompareAnswer(Run({u"age"_s, u"1980/3/15"_s, u"あした"_s}), u"age"_s, {},
                      u"日付の形式で入力して下さい"_s);
        // Someone born on February 29 turns a year older on March 1 in a common year: 2026 - 2004
        // is 22, but on 2026/2/28 the age is still 21. The next call gives its day as an era date,
        // 令和8年 being 2026.
        CompareAnswer(Run({u"age"_s, u"2004/2/29"_s, u"2026/2/28"_s}), u"age"_s, u"21"_s, {});
        CompareAnswer(Run({u"age"_s, u"2004/2/29"_s, u"令和8年3月1日"_s}), u"age"_s, u"22"_s, {});
    }

    // Each row by the window's name for it and by its short name.
    void tax_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("results");
        for (const TaxCase &row : TaxCases())
            QTest::newRow(row.name) << row.amount << row.row << row.results;
    }

    void tax()
    {
        QFETCH(QString, amount);
        QFETCH(int, row);
        QFETCH(QStringList, results);
        // The results are answered as one line with tabs between them, in the order of the row's
        // list.
        const QString line = results.join(u'\t');
        CompareAnswer(Run({u"tax"_s, amount, kRoundingRows[row]}), u"tax"_s, line, {});
        CompareAnswer(Run({u"tax"_s, amount, kRoundingNames[row]}), u"tax"_s, line, {});
        // Without a rounding the command rounds down, which is row 0, so only those rows can be
        // checked this way.
        if (row == 0)
            CompareAnswer(Run({u"tax"_s, amount}), u"tax"_s, line, {});
    }

    void taxRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("refusal");
        // Has to list the names in the order the message does, since the refusals below end with
        // it.
        const QString names = u"切り捨て or down, 切り上げ or up, 四捨五入 or nearest"_s;
        QTest::newRow("amount out of range")
            << QStringList{u"tax"_s, u"1e10000"_s, u"up"_s} << u"正しいデータを入力して下さい"_s;
        // Short names match by exact case: down is taken, Down is not.
        QTest::newRow("no such rounding") << QStringList{u"tax"_s, u"100"_s, u"Down"_s}
                                          << u"no rounding is called 'Down': "_s + names;
        QTest::newRow("the combo box's field, なし") << QStringList{u"tax"_s, u"100"_s, u"なし"_s}
                                                     << u"no rounding is called 'なし': "_s + names;
        // The refused name is quoted back with its control characters written out, so the escape
        // byte arrives as the four characters \x1B and cannot act on the terminal.
        QTest::newRow("a name that would drive the terminal")
            << QStringList{u"tax"_s, u"100"_s, u"\x1b]0;x\x07"_s}
            << u"no rounding is called '\\x1B]0;x\\x07': "_s + names;
    }

    void taxRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refusal);
        CompareAnswer(Run(arguments), u"tax"_s, {}, refusal);
    }

    void profit_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("profit");
        // These rows need a first amount that is not empty. An empty one brings a warning on
        // standard error, which CompareAnswer does not allow beside an answer.
        for (const ProfitCase &row : ProfitCases())
            QTest::newRow(row.name) << row.amounts << row.profit;
    }

    void profit()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, profit);
        // The command takes exactly eight amounts and answers fewer with its usage line, so the
        // boxes a row leaves out are passed as empty arguments. For 100 and 250, six empty ones
        // follow and the answer is -150.
        while (amounts.size() < 8)
            amounts.append(QString());
        CompareAnswer(Run(QStringList{u"profit"_s} + amounts), u"profit"_s, profit, {});
    }

    // As the window: an empty first amount is warned about and counts 0; a
    // number out of range refuses the sum.
    void profitWarnings()
    {
        // The second amount is an expense and the fourth a revenue, so the sum is 0 - 100 + 50 =
        // -50. The warning does not change status 0.
        const Ran empty = Run({u"profit"_s, {}, u"100"_s, {}, u"50"_s, {}, {}, {}, {}});
        QCOMPARE(empty.status, 0);
        COMPARE_TEXT(empty.out, u"-50\n"_s);
        COMPARE_TEXT(empty.err, u"zeplo profit: 何かデータを入力して下さい\n"_s);
        // Both warnings are expected, the empty amount's first, but no sum. One amount out of
        // range is enough for status 1.
        const Ran both = Run({u"profit"_s, {}, {}, {}, {}, u"-1e10000"_s, {}, {}, {}});
        QCOMPARE(both.status, 1);
        COMPARE_TEXT(both.out, QString());
        COMPARE_TEXT(both.err, u"zeplo profit: 何かデータを入力して下さい\n"
                               u"zeplo profit: 正しいデータを入力して下さい\n"_s);
    }

    void today_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // The date rows share one time and the time rows below share one date, so a failure shows
        // which half of the line is wrong. Month and day are converted because the columns are int
        // while the cases hold unsigned values.
        for (const TodayDateCase &row : TodayDateCases())
            QTest::newRow(row.name) << row.year << int(row.month) << int(row.day) << 14 << 5 << 9
                                    << row.text << u"PM 02時05分09秒 "_s;
        for (const TodayTimeCase &row : TodayTimeCases())
            QTest::newRow(row.name) << 2008 << 10 << 28 << row.hour << row.minute << row.second
                                    << u"平成20年10月28日 (火曜日)"_s << row.text;
    }

    // The two boxes' texts from one reading of the clock, a tab between,
    // without the time box's trailing blank.
    void today()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(QString, date);
        QFETCH(QString, time);
        const FixedClock clock =
            ClockAt(year, unsigned(month), unsigned(day), hour, minute, second);
        // Makes sure that the character chopped next is the blank and not 秒, the last character of
        // the time itself.
        QVERIFY(time.endsWith(u' '));
        time.chop(1);
        CompareAnswer(Run({u"today"_s}, {}, Language::English, clock), u"today"_s,
                      date + u'\t' + time, {});
    }

    // The first and the last day of each row's range give the row's sign.
    void zodiac_data()
    {
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("sign");
        for (const ZodiacCase &row : ZodiacCases()) {
            // Each range gives two birthdays, both put in the year 2000. The range 12月22日～1月20日
            // therefore tests 2000年12月22日 and 2000年1月20日, and its crossing into a new year needs
            // no special care.
            const QStringList days = row.range.split(u'～');
            for (const QString &day : days)
                QTest::newRow(qPrintable(row.sign + u' ' + day)) << u"2000年"_s + day << row.sign;
        }
        QTest::newRow("leap day") << u"2000/2/29"_s << u"うお座"_s;
        // An empty sign marks a refused birthday, and zodiac() then expects the warning. This one
        // has no year, and the next names February 29 in a year without one.
        QTest::newRow("no date") << u"3月21日"_s << QString();
        QTest::newRow("an impossible day") << u"2001/2/29"_s << QString();
    }

    void zodiac()
    {
        QFETCH(QString, birthday);
        QFETCH(QString, sign);
        CompareAnswer(Run({u"zodiac"_s, birthday}), u"zodiac"_s, sign,
                      sign.isEmpty() ? u"日付の形式で入力して下さい"_s : QString());
    }

    // A list of the window's case rows, one a line: each answered in its
    // line, a refused one by an empty line and its number on standard error.
    void listOfTheWindowsRows()
    {
        QByteArray input;
        QString out;
        QString err;
        int number = 0;
        bool refused = false;
        for (const EraCase &row : EraCases()) {
            ++number;
            input += row.year.toUtf8() + '\n';
            out += row.eraYear + u'\n';
            if (!row.refusal.isEmpty()) {
                refused = true;
                err += u"zeplo era: line %1: %2\n"_s.arg(number).arg(row.refusal);
            }
        }
        // The status 1 expected below holds only if the table has at least one refused case.
        QVERIFY(refused);
        const Ran ran = Run({u"era"_s, u"-"_s}, input);
        COMPARE_TEXT(ran.out, out);
        COMPARE_TEXT(ran.err, err);
        QCOMPARE(ran.status, 1);
    }

    // A list stands for any one input; the others are the arguments given.
    void listInAnyPlace_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("status");
        QTest::newRow("days, the first date")
            << QStringList{u"days"_s, u"-"_s, u"2008/10/28"_s}
            << QByteArray("2008/10/25\n2008/10/28\n") << u"3\n0\n"_s << 0;
        // The line abc is refused without hiding the answer before it: its own line stays empty
        // and the status of the whole run becomes 1.
        QTest::newRow("days, the second date")
            << QStringList{u"days"_s, u"2008/10/28"_s, u"-"_s} << QByteArray("2008/10/25\nabc\n")
            << u"-3\n\n"_s << 1;
        // For 123 the columns fit 6.15, 129.15 and 116.85, which are 5 percent of it, the sum and
        // the difference. Rounding down gives 6, 129, 116 and rounding up 7, 130, 117. The list
        // mixes short names with the window's names, and the unknown none gets the empty line.
        QTest::newRow("tax, the rounding") << QStringList{u"tax"_s, u"123"_s, u"-"_s}
                                           << QByteArray("down\n切り上げ\nnearest\nnone\n")
                                           << u"6\t129\t116\n7\t130\t117\n6\t129\t117\n\n"_s << 1;
        QTest::newRow("profit, the cost of sales")
            << QStringList{u"profit"_s, u"1000"_s, u"-"_s, {}, {}, {}, {}, {}, {}}
            << QByteArray("600\n1,000\n") << u"400\n0\n"_s << 0;
        // The birthday falls between the two lines: 45 on the day before it, 46 on the day itself.
        QTest::newRow("age, the day to count on")
            << QStringList{u"age"_s, u"1980/12/21"_s, u"-"_s}
            << QByteArray("2026/12/20\n2026/12/21\n") << u"45\n46\n"_s << 0;
        QTest::newRow("the last line without its line end")
            << QStringList{u"weekday"_s, u"-"_s} << QByteArray("2008/10/28\n2008/10/29")
            << u"火曜日\n水曜日\n"_s << 0;
        QTest::newRow("CR LF line ends")
            << QStringList{u"weekday"_s, u"-"_s} << QByteArray("2008/10/28\r\n2008/10/29\r\n")
            << u"火曜日\n水曜日\n"_s << 0;
        // The empty line is refused and still takes up a line of the output, so answers stay level
        // with their inputs.
        QTest::newRow("an empty line is an empty box")
            << QStringList{u"weekday"_s, u"-"_s} << QByteArray("\n2008/10/28\n") << u"\n火曜日\n"_s
            << 1;
        // The literal is split because a hex escape takes in all hex digits that follow, and the 2
        // of 2008 would become part of it.
        QTest::newRow("the stream's byte-order mark") << QStringList{u"era"_s, u"-"_s}
                                                      << QByteArray("\xEF\xBB\xBF"
                                                                    "2008\n2019\n")
                                                      << u"平成20年\n令和1年\n"_s << 0;
        // No lines means nothing to answer and nothing to refuse, hence status 0.
        QTest::newRow("empty input")
            << QStringList{u"era"_s, u"-"_s} << QByteArray() << QString() << 0;
    }

    void listInAnyPlace()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, out);
        QFETCH(int, status);
        const Ran ran = Run(arguments, input);
        COMPARE_TEXT(ran.out, out);
        QCOMPARE(ran.status, status);
        // Standard error must be empty exactly when the status is 0. A list that warns and still
        // succeeds, such as profit with an empty first amount, would not fit this check.
        QCOMPARE(ran.err.isEmpty(), status == 0);
    }

    // Lines that are no text, or longer than a box holds, are refused; the
    // lines after them are answered all the same.
    void listOfOddLines()
    {
        // The position in this array is the line number in the expected messages, so adding or
        // moving an entry means renumbering them.
        const QByteArray lines[] = {
            "2008",
            "\xff\xfe",
            "2008\xff",             // a year, then a byte that is no UTF-8
            "\xed\xa0\x80",         // a surrogate half
            "\xc0\xb0",             // an overlong "0"
            QByteArray(30000, '9'), // as long as the windows' hostile input
            "2008" + QByteArray(29996, 'x'),
            QByteArray(40000, '9'),  // more than a box holds
            QByteArray(300000, '9'), // more than a line is read of
            "\xe2\x80\xae"
            "2008", // a bidi control before the year
            "2019",
        };
        QByteArray input;
        for (const QByteArray &line : lines)
            input += line + '\n';
        const Ran ran = Run({u"era"_s, u"-"_s}, input);
        COMPARE_TEXT(ran.out, u"平成20年\n\n\n\n\n\n平成20年\n\n\n\n令和1年\n"_s);
        const QString notText = u"the input is not UTF-8 text"_s;
        const QString tooLong = u"the input is longer than a box holds (32767 characters)"_s;
        const QString invalid = u"入力した値が不正です。"_s;
        COMPARE_TEXT(ran.err,
                     u"zeplo era: line 2: "_s + notText + u"\nzeplo era: line 3: "_s + notText +
                         u"\nzeplo era: line 4: "_s + notText + u"\nzeplo era: line 5: "_s +
                         notText + u"\nzeplo era: line 6: "_s + invalid +
                         u"\nzeplo era: line 8: "_s + tooLong + u"\nzeplo era: line 9: "_s +
                         tooLong + u"\nzeplo era: line 10: "_s + invalid + u'\n');
        QCOMPARE(ran.status, 1);
    }

    // Every command, with each of its inputs read from a list of pasted
    // oddities and the others fixed: one line answered for each, no more, and
    // only refusals or the program's own numbers and words.
    void everyInputTakesAnyLine()
    {
        // No entry contains a line feed, so the output must have as many lines as this array has
        // entries. The explicit length 5 keeps the zero byte in the middle of its entry, and the
        // carriage return in the last one must not start a new line.
        const QByteArray oddities[] = {
            "",
            "  \t  ",
            "\xe3\x80\x80", // U+3000
            QByteArray(30000, '9'),
            "1e999999999",
            "-1e999999999",
            "\xe2\x88\x92"
            "0", // U+2212 and 0
            "-0.0",
            "\xed\xa0\xbd", // a lone surrogate, as CESU-8 writes it
            "\xf0\x9f\x98\x80",
            "\xe2\x80\x8f"
            "12\xe2\x80\xae"
            "2008/10/28",
            QByteArray("12\0"
                       "34",
                       5),
            "2008/10/28\r5",
        };
        QByteArray input;
        for (const QByteArray &line : oddities)
            input += line + '\n';
        // Optional inputs are filled in as well, so that they too get their turn as the list. The
        // today command is absent because it takes no input.
        const QStringList fixed[] = {
            {u"days"_s, u"2008/10/28"_s, u"2008/10/29"_s},
            {u"age"_s, u"1980/3/15"_s, u"2026/12/20"_s},
            {u"weekday"_s, u"2008/10/28"_s},
            {u"era"_s, u"2008"_s},
            {u"zodiac"_s, u"2008/10/28"_s},
            {u"tax"_s, u"123"_s, u"up"_s},
            {u"profit"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s},
        };
        for (const QStringList &command : fixed) {
            // Starts at 1 because index 0 is the command's name. Over the seven commands this
            // makes 17 runs, each with the same 13 lines.
            for (qsizetype at = 1; at < command.size(); ++at) {
                QStringList arguments = command;
                arguments[at] = u"-"_s;
                const Ran ran = Run(arguments, input);
                const QString where = arguments.join(u' ');
                QVERIFY2(ran.status == 0 || ran.status == 1, qPrintable(where));
                // Counted in the raw bytes, before decoding can alter anything.
                QCOMPARE(ran.outBytes.count('\n'), qsizetype(std::size(oddities)));
                const QStringList lines = ran.out.split(u'\n');
                for (const QString &line : lines) {
                    // Looks at one UTF-16 unit at a time, so a control character, a bidi mark or
                    // half of a surrogate pair copied from the input fails here. The tab is let
                    // through because it separates the results of tax.
                    for (const QChar c : line)
                        QVERIFY2(c == u'\t' || (c.isPrint() && c.category() != QChar::Other_Format),
                                 qPrintable(where + u": "_s + line));
                    // Catches an overflowed amount that was printed as a floating-point word
                    // instead of being refused.
                    QVERIFY2(!line.contains(u"nan"_s, Qt::CaseInsensitive) &&
                                 !line.contains(u"inf"_s, Qt::CaseInsensitive),
                             qPrintable(where + u": "_s + line));
                }
            }
        }
    }

    void argumentThatIsNoText()
    {
        // Goes straight to RunBytes because the byte 0xff cannot pass through a QString and come
        // out unchanged. The message has no line number, since the input is an argument and not a
        // list.
        const Ran ran = RunBytes({"era", "2008\xff"});
        QCOMPARE(ran.status, 1);
        COMPARE_TEXT(ran.out, QString());
        COMPARE_TEXT(ran.err, u"zeplo era: the input is not UTF-8 text\n"_s);
    }

    // The terminal's words follow the language; the answers are the same in both.
    void wordsInTheTerminalsLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QString>("help");
        QTest::newRow("English") << Language::English
                                 << u"zeplo era: line 2: 入力した値が不正です。\n"_s
                                 << u"Usage: zeplo era YEAR\n"_s;
        QTest::newRow("Japanese") << Language::Japanese
                                  << u"zeplo era: 2 行目: 入力した値が不正です。\n"_s
                                  << u"使い方: zeplo era 西暦年\n"_s;
    }

    void wordsInTheTerminalsLanguage()
    {
        QFETCH(Language, language);
        QFETCH(QString, err);
        QFETCH(QString, help);
        // One line is answered and one refused: 1989.5 is 1.5 in 平成, and 1867 comes before 明治. The
        // answers are compared with the same text for both languages, while the refusal's frame
        // comes from the row.
        const Ran ran = Run({u"era"_s, u"-"_s}, "1989.5\n1867\n", language);
        COMPARE_TEXT(ran.out, u"平成1.5年\n\n"_s);
        COMPARE_TEXT(ran.err, err);
        for (const QStringList &asked :
             {QStringList{u"help"_s, u"era"_s}, QStringList{u"era"_s, u"--help"_s},
              QStringList{u"era"_s, u"-h"_s}}) {
            const Ran helped = Run(asked, {}, language);
            QCOMPARE(helped.status, 0);
            // Only the start is compared, so the help text below its usage line can change freely.
            QVERIFY2(helped.out.startsWith(help), qPrintable(helped.out));
            COMPARE_TEXT(helped.err, QString());
        }
    }

    void programHelpListsEveryCommand()
    {
        const Ran ran = Run({u"help"_s});
        QCOMPARE(ran.status, 0);
        QVERIFY(ran.out.startsWith(u"Usage: zeplo "_s));
        for (const char *name :
             {"days FROM TO", "age BIRTH [ON]", "weekday DATE", "era YEAR", "zodiac DATE",
              "tax AMOUNT [ROUNDING]", "profit A B C D E F G H", "today"}) {
            QVERIFY2(ran.out.contains(QLatin1String(name)), name);
            // Cuts the name out of the usage text, so "days FROM TO" becomes days, and checks that
            // help knows each listed command by itself.
            const QString command = QString::fromLatin1(name).section(u' ', 0, 0);
            QCOMPARE(Run({u"help"_s, command}).status, 0);
        }
    }

    // Arguments the subcommand does not take: status 2 and its usage line.
    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("err");
        QTest::newRow("one date")
            << QStringList{u"days"_s, u"2008/10/28"_s}
            << u"zeplo days: the inputs are not the command's; usage: zeplo days FROM TO\n"_s;
        QTest::newRow("seven amounts")
            << QStringList{u"profit"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}
            << u"zeplo profit: the inputs are not the command's; usage: zeplo profit A B C D E F G H\n"_s;
        QTest::newRow("today takes none")
            << QStringList{u"today"_s, u"now"_s}
            << u"zeplo today: the inputs are not the command's; usage: zeplo today\n"_s;
        // Standard input can be read through only once, so a second - is wrong usage and not a
        // refused input.
        QTest::newRow("two lists")
            << QStringList{u"days"_s, u"-"_s, u"-"_s}
            << u"zeplo days: only one input can be - (standard input); usage: zeplo days FROM TO\n"_s;
        // After help, an unknown name is wrong usage with status 2; the same kind of word standing
        // first names no subcommand, as noSubcommand checks.
        QTest::newRow("help of no command")
            << QStringList{u"help"_s, u"dayz\x1b[2J"_s}
            << u"zeplo: unknown command 'dayz\\x1B[2J'; usage: zeplo [-h | --help | --version] [Qt options], or zeplo COMMAND [INPUT...]\n"_s;
    }

    void usage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, err);
        const Ran ran = Run(arguments);
        QCOMPARE(ran.status, 2);
        COMPARE_TEXT(ran.out, QString());
        COMPARE_TEXT(ran.err, err);
    }

    // What names no subcommand is left to the windows' command line.
    void noSubcommand_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList();
        QTest::newRow("--help") << QStringList{u"--help"_s};
        // Only the first argument can name a subcommand: era comes later here, so the arguments
        // are left alone.
        QTest::newRow("Qt's option") << QStringList{u"-platform"_s, u"offscreen"_s, u"era"_s};
        QTest::newRow("a word") << QStringList{u"dayz"_s};
        QTest::newRow("a name's case") << QStringList{u"Era"_s, u"2008"_s};
    }

    void noSubcommand()
    {
        QFETCH(QStringList, arguments);
        const Ran ran = Run(arguments);
        // The optional must be empty, not 0, and nothing may be written, because whoever handles
        // the arguments next does the answering.
        QVERIFY(!ran.status);
        COMPARE_TEXT(ran.out + ran.err, QString());
    }

    // An answer that cannot be written is a failure; a list stops there.
    void answerNotWritten()
    {
        // This Linux device opens normally and fails each write for lack of space, so the test
        // needs a system that has it.
        std::FILE *full = std::fopen("/dev/full", "w");
        QVERIFY(full);
        std::FILE *in = std::tmpfile();
        // At 12 bytes an answer, these lines come to about 1.2 million bytes of output, so writing
        // fails long before the list ends.
        const QByteArray lines = QByteArray("2008\n").repeated(100000);
        std::fwrite(lines.constData(), 1, std::size_t(lines.size()), in);
        std::rewind(in);
        Gathered err;
        const FixedClock clock;
        const char *arguments[] = {"era", "-"};
        QCOMPARE(RunSubcommand(arguments, clock, Language::English, {in, full, err.file()}), 1);
        const char *single[] = {"era", "2008"};
        // One short answer fits in the stream's buffer, where a failed write may not show until it
        // is flushed; status 1 is expected even so.
        QCOMPARE(RunSubcommand(single, clock, Language::English, {in, full, err.file()}), 1);
        std::fclose(in);
        std::fclose(full);
        // Both runs share this stream, so one check shows that neither wrote a message; the
        // failure is told by the status alone.
        COMPARE_TEXT(QString::fromUtf8(err.Close()), QString());
    }
};

// Provides a main that creates no application object, so the subcommands have to work without one.
// The .moc file included next supplies the meta-object through which Qt Test finds the slots.
QTEST_APPLESS_MAIN(TestSubcommands)
#include "tst_subcommands.moc"
