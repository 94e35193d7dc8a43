#include "commands/subcommands.h"

#include "commands/subcommand_texts.h"
#include "conversions/age_in_years.h"
#include "conversions/amounts.h"
#include "conversions/date_answers.h"
#include "conversions/dates.h"
#include "conversions/era_year.h"
#include "conversions/format.h"
#include "conversions/numbers.h"
#include "conversions/terminal_text.h"
#include "conversions/warnings.h"
#include "conversions/zodiac_signs.h"
#include "services/terminal.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace zeplo {

namespace {

// What a subcommand says for one set of inputs: the line of its answer, or
// the warning that refuses them; a caution may come beside the answer.
struct Said {
    QString line;
    QString refusal;
    QString caution;
};

using Inputs = std::span<const QString>;

template <typename Value, typename Write> Said SaidOf(const ToolAnswer<Value> &answer, Write write)
{
    if (!answer.value)
        return {{}, answer.refusal.toString(), answer.caution.toString()};
    return {write(*answer.value), {}, answer.caution.toString()};
}

Said Days(Inputs in, const Clock &, Language)
{
    return SaidOf(DaysBetweenTexts(in[0], in[1]), [](long long days) { return NumberText(days); });
}

Said Age(Inputs in, const Clock &clock, Language)
{
    // The window counts on the clock's day; a day given is read as the birth
    // date is, and refused with the same warning.
    const std::optional<Date> on = in.size() > 1 ? DateOfText(in[1]) : CurrentDate(clock);
    if (!on)
        return {{}, messages::kEnterInDateForm.toString(), {}};
    return SaidOf(AgeOfText(in[0], *on), [](int years) { return NumberText(years); });
}

Said Weekday(Inputs in, const Clock &, Language)
{
    return SaidOf(WeekdayOfText(in[0]),
                  [](int weekday) { return WeekdayName(weekday).toString(); });
}

Said Era(Inputs in, const Clock &, Language)
{
    return SaidOf(EraYearOfText(in[0]), [](const QString &eraYear) { return eraYear; });
}

Said Zodiac(Inputs in, const Clock &, Language)
{
    return SaidOf(ZodiacSignOfText(in[0]), [](QStringView sign) { return sign.toString(); });
}

// The rounding rows of the window, and a short ASCII name for each, in the
// order of Rounding.
constexpr std::string_view kRoundingNames[] = {"down", "up", "nearest"};
static_assert(std::size(kRoundingNames) == std::size(kRoundingRows));

Said Tax(Inputs in, const Clock &, Language language)
{
    Rounding rounding = Rounding::Down;
    if (in.size() > 1) {
        const auto named = [&](std::size_t row) {
            return in[1] == kRoundingRows[row] ||
                   in[1] == QLatin1String(kRoundingNames[row].data(), kRoundingNames[row].size());
        };
        std::size_t row = 0;
        while (row < std::size(kRoundingRows) && !named(row))
            ++row;
        if (row == std::size(kRoundingRows))
            return {{},
                    Words(SubcommandText::UnknownRounding, language)
                        .arg(QString::fromStdString(EscapedForTerminal(in[1].toStdString()))),
                    {}};
        rounding = Rounding(row);
    }
    return SaidOf(TaxOfText(in[0], rounding), [](const TaxFigures &figures) -> QString {
        return figures.tax + u'\t' + figures.withTax + u'\t' + figures.withoutTax;
    });
}

Said Profit(Inputs in, const Clock &, Language)
{
    return SaidOf(NetProfit(in.first<8>()),
                  [](const Decimal &profit) { return NumberText(profit); });
}

Said Today(Inputs, const Clock &clock, Language)
{
    const DateTime now = CurrentDateTime(clock);
    QString time = FormatByPattern(now, kTime12Pattern);
    // The box's trailing blank would end the line unseen.
    if (time.endsWith(u' '))
        time.chop(1);
    return {FormatByPattern(now, kEraDatePattern) + u'\t' + time, {}, {}};
}

struct Subcommand {
    std::string_view name;
    std::size_t fewest;
    std::size_t most;
    SubcommandText help;
    Said (*answer)(Inputs, const Clock &, Language);
};

constexpr Subcommand kSubcommands[] = {
    {"days", 2, 2, SubcommandText::DaysHelp, &Days},
    {"age", 1, 2, SubcommandText::AgeHelp, &Age},
    {"weekday", 1, 1, SubcommandText::WeekdayHelp, &Weekday},
    {"era", 1, 1, SubcommandText::EraHelp, &Era},
    {"zodiac", 1, 1, SubcommandText::ZodiacHelp, &Zodiac},
    {"tax", 1, 2, SubcommandText::TaxHelp, &Tax},
    {"profit", 8, 8, SubcommandText::ProfitHelp, &Profit},
    {"today", 0, 0, SubcommandText::TodayHelp, &Today},
};

const Subcommand *Named(std::string_view name)
{
    const auto *found = std::find_if(std::begin(kSubcommands), std::end(kSubcommands),
                                     [name](const Subcommand &s) { return s.name == name; });
    return found == std::end(kSubcommands) ? nullptr : found;
}

// A box holds at most this many UTF-16 units (QLineEdit's maxLength), and so
// does an input: each unit takes at most three bytes of UTF-8.
constexpr qsizetype kLongestInput = 32767;
constexpr std::size_t kLongestInputBytes = 3 * kLongestInput;

// The bytes as text, or why they are refused: not UTF-8, or longer than a box.
struct Decoded {
    QString text;
    std::optional<SubcommandText> refusal;
};

Decoded Decode(std::string_view bytes)
{
    if (bytes.size() > kLongestInputBytes)
        return {{}, SubcommandText::TooLong};
    QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    // What is not UTF-8 reads as U+FFFD, so it does not come back the same.
    const QByteArray back = text.toUtf8();
    if (std::string_view(back.constData(), std::size_t(back.size())) != bytes)
        return {{}, SubcommandText::NotUtf8};
    if (text.size() > kLongestInput)
        return {{}, SubcommandText::TooLong};
    return {std::move(text), std::nullopt};
}

// Standard input's lines, read in blocks: one line at a time is held, of at
// most a box's length, so memory stays the same over any input. Before it
// waits for more input, what was answered is flushed, so a program that
// writes a line and waits for its answer gets it.
class LineReader {
public:
    LineReader(std::FILE *in, std::FILE *out) : fd_(fileno(in)), out_(out) {}

    struct Line {
        std::string_view bytes;
        bool tooLong = false;
    };

    // The next line without its line end (LF, or CR LF); nullopt at the end.
    std::optional<Line> Next()
    {
        line_.clear();
        bool tooLong = false;
        for (;;) {
            if (at_ == end_ && !fill()) {
                if (line_.empty() && !tooLong)
                    return std::nullopt;
                break;
            }
            const char *start = buffer_.data() + at_;
            const auto *newline = static_cast<const char *>(std::memchr(start, '\n', end_ - at_));
            const std::size_t length = newline ? std::size_t(newline - start) : end_ - at_;
            if (!tooLong && line_.size() + length <= kLongestInputBytes + 1)
                line_.append(start, length);
            else
                tooLong = true;
            at_ += length;
            if (newline) {
                ++at_;
                break;
            }
        }
        if (!line_.empty() && line_.back() == '\r')
            line_.pop_back();
        // The stream's byte-order mark, which editors of other systems write.
        if (first_ && std::string_view(line_).starts_with("\xEF\xBB\xBF"))
            line_.erase(0, 3);
        first_ = false;
        return Line{line_, tooLong || line_.size() > kLongestInputBytes};
    }

    bool failed() const { return failed_; }

private:
    bool fill()
    {
        if (std::fflush(out_) != 0)
            failed_ = true;
        for (;;) {
            const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
            if (got > 0) {
                at_ = 0;
                end_ = std::size_t(got);
                return true;
            }
            if (got < 0 && errno == EINTR)
                continue;
            return false;
        }
    }

    int fd_;
    std::FILE *out_;
    std::array<char, 65536> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    std::string line_;
    bool first_ = true;
    bool failed_ = false;
};

class Run {
public:
    Run(const Subcommand &command, const Clock &clock, Language language, const Streams &streams)
        : command_(command),
          clock_(clock),
          language_(language),
          streams_(streams),
          name_(QString::fromLatin1(command.name.data(), qsizetype(command.name.size())))
    {
    }

    // Answers the inputs, `list` standing for each line of standard input.
    int Answer(std::vector<QString> inputs, std::optional<std::size_t> list)
    {
        if (!list) {
            written_ = say(command_.answer(inputs, clock_, language_), {}) && written_;
            return finish();
        }
        LineReader reader(streams_.in, streams_.out);
        std::size_t number = 0;
        while (const std::optional<LineReader::Line> line = reader.Next()) {
            ++number;
            const Decoded decoded =
                line->tooLong ? Decoded{{}, SubcommandText::TooLong} : Decode(line->bytes);
            Said said;
            if (decoded.refusal) {
                said.refusal = Words(*decoded.refusal, language_);
            } else {
                inputs[*list] = decoded.text;
                said = command_.answer(inputs, clock_, language_);
            }
            if (!say(said, number) || reader.failed()) {
                written_ = false;
                break;
            }
        }
        return finish();
    }

    // An argument that is refused before anything is answered.
    int Refuse(SubcommandText why)
    {
        sayWarning(Words(why, language_), {});
        refused_ = true;
        return finish();
    }

private:
    // The answer's line, or an empty one for a refused line of a list, and
    // its warnings on standard error; false where standard output failed.
    bool say(const Said &said, std::optional<std::size_t> line)
    {
        if (!said.caution.isEmpty())
            sayWarning(said.caution, line);
        if (!said.refusal.isEmpty()) {
            refused_ = true;
            sayWarning(said.refusal, line);
            if (!line)
                return true;
        }
        return Write(streams_.out, said.line + u'\n');
    }

    void sayWarning(const QString &why, std::optional<std::size_t> line)
    {
        // What is said on standard error comes after the answers before it.
        std::fflush(streams_.out);
        Write(streams_.err, line ? Words(SubcommandText::RefusedLine, language_)
                                       .arg(name_, QString::number(*line), why)
                                 : Words(SubcommandText::Refused, language_).arg(name_, why));
    }

    int finish()
    {
        // An answer that could not be written (a full disk, a closed pipe) is a failure.
        const bool flushed = std::fflush(streams_.out) == 0 && !std::ferror(streams_.out);
        return refused_ || !written_ || !flushed ? 1 : 0;
    }

    const Subcommand &command_;
    const Clock &clock_;
    Language language_;
    const Streams &streams_;
    QString name_;
    bool refused_ = false;
    bool written_ = true;
};

int Help(const Subcommand &command, Language language, std::FILE *out)
{
    const QString help = Words(command.help, language);
    const qsizetype synopsisEnd = help.indexOf(u'\n') + 1;
    const bool written =
        Write(out, Words(SubcommandText::UsageLine, language).arg(help.first(synopsisEnd - 1)) +
                       help.sliced(synopsisEnd) + Words(SubcommandText::ListsHelp, language));
    return std::fflush(out) == 0 && written ? 0 : 1;
}

int Usage(SubcommandText problem, const Subcommand &command, Language language, std::FILE *err)
{
    Write(err, Words(problem, language)
                   .arg(QString::fromLatin1(command.name.data(), qsizetype(command.name.size())),
                        SynopsisOf(command.help, language)));
    return 2;
}

int ProgramHelp(Language language, std::FILE *out)
{
    const bool written =
        Write(out, Words(Message::UsageLine, language).arg(Words(Message::Usage, language)) +
                       Words(Message::Help, language));
    return std::fflush(out) == 0 && written ? 0 : 1;
}

} // namespace

std::optional<int> RunSubcommand(std::span<const char *const> arguments, const Clock &clock,
                                 Language language, const Streams &streams)
{
    if (arguments.empty())
        return std::nullopt;
    const std::string_view first = arguments[0];
    if (first == "help") {
        if (arguments.size() == 1)
            return ProgramHelp(language, streams.out);
        if (const Subcommand *command = Named(arguments[1]))
            return Help(*command, language, streams.out);
        Write(streams.err, Words(SubcommandText::UnknownCommand, language)
                               .arg(QString::fromStdString(EscapedForTerminal(arguments[1])),
                                    Words(Message::Usage, language)));
        return 2;
    }
    const Subcommand *command = Named(first);
    if (!command)
        return std::nullopt;
    std::span<const char *const> rest = arguments.subspan(1);
    if (!rest.empty() &&
        (std::string_view(rest[0]) == "--help" || std::string_view(rest[0]) == "-h"))
        return Help(*command, language, streams.out);
    // After "--" every argument is an input, one that looks like --help too.
    if (!rest.empty() && std::string_view(rest[0]) == "--")
        rest = rest.subspan(1);
    if (rest.size() < command->fewest || rest.size() > command->most)
        return Usage(SubcommandText::InputCount, *command, language, streams.err);
    const auto isList = [](const char *argument) { return std::string_view(argument) == "-"; };
    if (std::count_if(rest.begin(), rest.end(), isList) > 1)
        return Usage(SubcommandText::TwoLists, *command, language, streams.err);

    Run run(*command, clock, language, streams);
    std::vector<QString> inputs;
    std::optional<std::size_t> list;
    for (const char *argument : rest) {
        if (isList(argument)) {
            list = inputs.size();
            inputs.emplace_back();
            continue;
        }
        Decoded decoded = Decode(argument);
        if (decoded.refusal)
            return run.Refuse(*decoded.refusal);
        inputs.push_back(std::move(decoded.text));
    }
    return run.Answer(std::move(inputs), list);
}

std::optional<int> RunSubcommand(int argc, char *argv[], Language language)
{
    const std::span<const char *const> arguments(argv + (argc > 0),
                                                 std::size_t(argc > 0 ? argc - 1 : 0));
    return RunSubcommand(arguments, SystemClock(), language, {stdin, stdout, stderr});
}

} // namespace zeplo
