// LeadingNumber on any text: a number that is read can be written and read
// back, and what follows the number never changes it; the input method's ー
// before the text reads as "-" would, and its 。 and 、 as "." and ","; what
// other programs bring around it changes nothing, and a second value on a line
// of its own makes it no number.
#include "conversions/value_text.h"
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
    // A letter right after the value cannot continue any number in it.
    const std::optional<QStringView> inside = ValueText(text);
    const std::optional<Decimal> followed =
        LeadingNumber(inside ? QString(*inside + u'x') : QString(text + u'x'));
    ZEPLO_FUZZ_EXPECT(
        followed == value, text,
        QStringLiteral("%1 alone, %2 with x").arg(fuzz::Shown(value), fuzz::Shown(followed)));
    const std::uint32_t hash = fuzz::Hash(data, size);
    const std::optional<Decimal> padded =
        LeadingNumber(QString(fuzz::Around(hash) + text + fuzz::Around(hash >> 4)));
    ZEPLO_FUZZ_EXPECT(
        padded == value, text,
        QStringLiteral("%1 alone, %2 padded").arg(fuzz::Shown(value), fuzz::Shown(padded)));
    if (inside && !inside->isEmpty()) {
        const std::optional<Decimal> twoLines = LeadingNumber(QString(text + u'\n' + u'1'));
        ZEPLO_FUZZ_EXPECT(!twoLines, text,
                          QStringLiteral("%1 on two lines").arg(fuzz::Shown(twoLines)));
    }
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
