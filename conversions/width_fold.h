#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <string>

namespace zeplo::detail {

// Japanese input methods type full-width digits, letters and signs, and U+2212
// for a minus; each reads as its ASCII form. Half-width katakana and their
// signs (･ ｰ ｡ ､) read as their full-width forms. Only width variants fold
// (Qt's <wide> and <narrow> decompositions), so ① or ² never become digits.
// U+3000 folds to a space.
inline char16_t FoldWidth(QChar c)
{
    if (c.unicode() == u'\u2212')
        return u'-';
    if (c.decompositionTag() == QChar::Wide || c.decompositionTag() == QChar::Narrow)
        return c.decomposition().front().unicode();
    return c.unicode();
}

// In its Japanese mode mozc types ・ for the key /, ー for -, 。 for . and 、
// for , (and their half-width forms in its half-width katakana mode). A
// folded character as the key it was typed with, for a reader to take only
// where that key would stand: ー in a word such as コーヒー stays a letter.
inline char16_t KeyOf(char16_t folded)
{
    switch (folded) {
    case u'・':
        return u'/';
    case u'ー':
        return u'-';
    case u'。':
        return u'.';
    case u'、':
        return u',';
    default:
        return folded;
    }
}

// The text with every character folded, for readers that look ahead.
inline std::u16string FoldedText(QStringView text)
{
    std::u16string folded;
    folded.reserve(std::size_t(text.size()));
    for (const QChar c : text)
        folded += FoldWidth(c);
    return folded;
}

inline bool IsDigit(char16_t folded)
{
    return folded >= u'0' && folded <= u'9';
}

} // namespace zeplo::detail
