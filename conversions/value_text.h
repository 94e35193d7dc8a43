#pragma once

#include <QStringView>

#include <optional>

namespace zeplo {

// Text copied from other programs brings more than the value it shows: a
// range of spreadsheet cells ends each row in a line end (CR LF from programs
// that keep Windows' habit) and puts a tab between its cells, a selection on
// a web page may end in a no-break space or a line end, a file may begin
// with a byte-order mark. Around a value these are nothing:
//
//   blanks     spaces of every width: U+0020, U+00A0 (no-break), U+1680,
//              U+2000..U+200A, U+202F (narrow no-break), U+205F, U+3000
//   tabs       U+0009
//   line ends  LF, VT, FF, CR (CR LF too), U+0085, U+2028, U+2029
//   invisible  U+200B (zero-width space), U+2060 (word joiner), U+FEFF
//              (byte-order mark, zero-width no-break space)

// The value a text holds: the text without what stands around it. nullopt
// where a tab or a line end stands inside it: the text then holds more than
// one value (two cells of a row, two lines), and which was meant cannot be
// told. Every reader of a date or a number reads through it.
std::optional<QStringView> ValueText(QStringView text);

// What a box of one line keeps of a text: the text without the line ends at
// its start and at its end and whatever stands beyond them, so that a line
// end, which the box cannot show, is not kept where it is not seen. Line ends
// inside it stay, between the values they part. ValueText of it is ValueText
// of the text.
QStringView OneLineText(QStringView text);

namespace detail {

// A blank, which may also stand inside a value, as between a date and its
// weekday.
bool IsBlank(char16_t c);

} // namespace detail

} // namespace zeplo
