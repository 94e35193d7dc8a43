// StrictNumber on any text: the input method's ー before it reads as "-"
// would, and its 。 and 、 as "." and ","; what it accepts, LeadingNumber
// reads the same, blanks and line ends around it change nothing, and the
// number reads back from its text, as typed in the input method's Japanese
// mode too.
#include "number_checks.h"

using namespace zeplo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::TextOf(data, size);
    const std::optional<Decimal> strict = StrictNumber(text);
    const std::optional<Decimal> afterMinus = StrictNumber(QString(u'-' + text));
    const std::optional<Decimal> afterLongSound = StrictNumber(QString(u'ー' + text));
    ZEPLO_FUZZ_EXPECT(afterLongSound == afterMinus, text,
                      QStringLiteral("%1 after -, %2 after ー")
                          .arg(fuzz::Shown(afterMinus), fuzz::Shown(afterLongSound)));
    const std::optional<Decimal> marked = StrictNumber(fuzz::WithInputMethodMarks(text));
    ZEPLO_FUZZ_EXPECT(marked == strict, text,
                      QStringLiteral("%1 alone, %2 with 。 and 、")
                          .arg(fuzz::Shown(strict), fuzz::Shown(marked)));
    if (!strict)
        return 0;
    const std::optional<Decimal> leading = LeadingNumber(text);
    ZEPLO_FUZZ_EXPECT(
        leading == strict, text,
        QStringLiteral("strict %1, leading %2").arg(fuzz::Shown(strict), fuzz::Shown(leading)));
    const std::uint32_t hash = fuzz::Hash(data, size);
    const std::optional<Decimal> padded = StrictNumber(
        QString(QStringLiteral(" \u3000") + fuzz::Around(hash) + text + fuzz::Around(hash >> 4)));
    ZEPLO_FUZZ_EXPECT(
        padded == strict, text,
        QStringLiteral("alone %1, with blanks %2").arg(fuzz::Shown(strict), fuzz::Shown(padded)));
    fuzz::ExpectReadsBack(text, *strict);
    return 0;
}
