// LeadingNumber on any text: a number that is read can be written and read
// back, and what follows the number never changes it; the input method's ー
// before the text reads as "-" would, and its 。 and 、 as "." and ",".
#include "number_checks.h"

using namespace zeplo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::TextOf(data, size);
    const std::optional<Decimal> value = LeadingNumber(text);
    if (value) {
        ZEPLO_FUZZ_EXPECT(isfinite(*value), text, fuzz::Shown(value));
        fuzz::ExpectReadsBack(text, *value);
    }
    // A letter after the text cannot continue any number in it.
    const std::optional<Decimal> followed = LeadingNumber(QString(text + u'x'));
    ZEPLO_FUZZ_EXPECT(
        followed == value, text,
        QStringLiteral("%1 alone, %2 with x").arg(fuzz::Shown(value), fuzz::Shown(followed)));
    const std::optional<Decimal> afterMinus = LeadingNumber(QString(u'-' + text));
    const std::optional<Decimal> afterLongSound = LeadingNumber(QString(u'ー' + text));
    ZEPLO_FUZZ_EXPECT(afterLongSound == afterMinus, text,
                      QStringLiteral("%1 after -, %2 after ー")
                          .arg(fuzz::Shown(afterMinus), fuzz::Shown(afterLongSound)));
    const std::optional<Decimal> marked = LeadingNumber(fuzz::WithInputMethodMarks(text));
    ZEPLO_FUZZ_EXPECT(
        marked == value, text,
        QStringLiteral("%1 alone, %2 with 。 and 、").arg(fuzz::Shown(value), fuzz::Shown(marked)));
    return 0;
}
