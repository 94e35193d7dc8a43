/*
 * Writes a text in quotes, then its code points in at least four hex digits: "A" gives "A" =
 * U+0041.
 */
#include "tests/support/text_compare.h"

namespace zeplo::test {

QString CodePoints(const QString &text)
{
    QString out = QLatin1Char('"') + text + QStringLiteral("\" =");
    const QList<uint> ucs4 = text.toUcs4();
    for (const uint c : ucs4)
        out += QStringLiteral(" U+") +
               QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return out;
}

} // namespace zeplo::test
