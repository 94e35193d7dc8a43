// What other programs hand ZEPLO as bytes, an argument or a line on its show
// socket: EscapedForTerminal leaves no control character, no format
// character, no line or paragraph separator and no byte of no UTF-8, and
// loses nothing (its escapes read back give the bytes again);
// ReadShowRequest takes exactly the lines that ShowRequestLine writes.
#include "conversions/show_request_line.h"
#include "conversions/terminal_text.h"
#include "fuzz_support.h"

#include <QChar>
#include <QList>
#include <QString>

#include <string>
#include <string_view>

using namespace zeplo;

namespace {

// The bytes that an escaped text stands for.
std::string Unescaped(std::string_view shown)
{
    std::string bytes;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (shown[at] != '\\' || at + 1 >= shown.size()) {
            bytes += shown[at];
        } else if (shown[at + 1] == '\\') {
            bytes += '\\';
            ++at;
        } else if (shown[at + 1] == 'x' && at + 3 < shown.size()) {
            bytes += char(std::stoi(std::string(shown.substr(at + 2, 2)), nullptr, 16));
            at += 3;
        } else {
            bytes += shown[at];
        }
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const QString bytes = QString::fromLatin1(input.data(), qsizetype(size));

    const std::string shown = EscapedForTerminal(input);
    const QString text = QString::fromUtf8(shown.data(), qsizetype(shown.size()));
    ZEPLO_FUZZ_EXPECT(text.toStdString() == shown, bytes, text);
    for (const uint c : text.toUcs4()) {
        ZEPLO_FUZZ_EXPECT(c >= 0x20 && (c < 0x7F || c > 0x9F), bytes, text);
        const QChar::Category category = QChar::category(char32_t(c));
        ZEPLO_FUZZ_EXPECT(category != QChar::Other_Format && category != QChar::Separator_Line &&
                              category != QChar::Separator_Paragraph,
                          bytes, text);
    }
    ZEPLO_FUZZ_EXPECT(Unescaped(shown) == input, bytes, text);

    if (const auto token = ReadShowRequest(input)) {
        ZEPLO_FUZZ_EXPECT(ShowRequestLine(*token) == input, bytes,
                          QString::fromStdString(token->bytes()));
        ZEPLO_FUZZ_EXPECT(size <= kMaxShowRequest, bytes, QString::number(size));
    }
    return 0;
}
