#include "services/japanese_setup.h"

#include "services/terminal.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <initializer_list>
#include <memory>

namespace zeplo {

namespace {

// The faces the windows were drawn with, and the families that stand in for
// them, in order: the first one installed is used. Each family goes by all
// its names: the font database lists a family under the name in the
// locale's language where the font has one (IPA Pゴシック under ja_JP,
// IPAPGothic elsewhere).
using Family = std::initializer_list<QStringView>;
const Family kGothicFamilies[] = {
    {u"ＭＳ Ｐゴシック", u"MS PGothic"}, {u"IPAPGothic", u"IPA Pゴシック"}, {u"Noto Sans CJK JP"}};
const Family kMinchoFamilies[] = {
    {u"ＭＳ Ｐ明朝", u"MS PMincho"}, {u"IPAPMincho", u"IPA P明朝"}, {u"Noto Serif CJK JP"}};

// The installed name of the first family installed.
template <std::size_t N>
QString FirstInstalled(const QStringList &installed, const Family (&families)[N])
{
    for (const Family &family : families)
        for (QStringView name : family)
            if (installed.contains(name))
                return name.toString();
    return {};
}

} // namespace

Faces FacesAmong(const QStringList &installed)
{
    Faces faces{FirstInstalled(installed, kGothicFamilies),
                FirstInstalled(installed, kMinchoFamilies)};
    // Either face stands in for the other where only one is installed.
    if (faces.gothic.isEmpty())
        faces.gothic = faces.mincho;
    if (faces.mincho.isEmpty())
        faces.mincho = faces.gothic;
    return faces;
}

// The installed families are looked up by their own names: asking whether a
// family exists would have fontconfig resolve each name as an alias first.
Faces InstallFonts(Language language)
{
    const Faces faces = FacesAmong(QFontDatabase::families());
    if (faces.gothic.isEmpty()) {
        Say(Message::FontsMissing, language);
        return faces;
    }
    QFont font(faces.gothic);
    font.setPointSizeF(kProgramFontPoints);
    QApplication::setFont(font);
    return faces;
}

bool InstallQtTranslation(const QString &directory)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), directory))
        return false;
    return QCoreApplication::installTranslator(translator.release());
}

QString QtTranslationsDirectory()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace zeplo
