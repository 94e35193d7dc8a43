#pragma once

#include <QString>
#include <QTest>

namespace zeplo::test {

// "平成 U+5E73 ..." : Japanese texts hide full-width against half-width digits,
// U+3000 against a space and ー against −, so failures print code points.
QString CodePoints(const QString &text);

} // namespace zeplo::test

// QCOMPARE for texts that prints both sides as code points when they differ.
#define COMPARE_TEXT(actual, expected)                                                             \
    do {                                                                                           \
        const QString actualText_ = (actual);                                                      \
        const QString expectedText_ = (expected);                                                  \
        if (actualText_ != expectedText_) {                                                        \
            QFAIL(qPrintable(QStringLiteral("texts differ\n   Actual: %1\n Expected: %2")          \
                                 .arg(zeplo::test::CodePoints(actualText_),                        \
                                      zeplo::test::CodePoints(expectedText_))));                   \
        }                                                                                          \
    } while (false)
