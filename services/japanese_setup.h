#pragma once

#include "conversions/terminal_messages.h"

#include <QString>
#include <QStringList>

namespace zeplo {

// The families the two faces are drawn in, chosen among the installed ones;
// where only one face has a family, it serves for both; both are empty where
// none is installed.
struct Faces {
    QString gothic;
    QString mincho;
};
Faces FacesAmong(const QStringList &installed);

// The size the windows were drawn for, in the Gothic face: the program's font.
inline constexpr double kProgramFontPoints = 9;

// Finds, once, the installed families that the windows' two faces are drawn
// in: ＭＳ Ｐゴシック and ＭＳ Ｐ明朝 where they are installed, else IPA P Gothic
// and IPA P Mincho, else Noto CJK, each known by any of its names; asking
// for an installed family spares Qt its search through every font for one
// that has the glyphs. The windows are given the faces found when they are
// built; the Gothic face at kProgramFontPoints also becomes Qt's application
// font, for what Qt shows beside them (message boxes, menus, a text box's
// context menu). Without any Japanese font Qt's default stays, and one line
// on standard error, in the terminal's language, names the packages to
// install.
Faces InstallFonts(Language language);

// Qt's own texts (a text box's context menu, say) in Japanese, as all the
// program's texts are, whatever the locale. False where Qt's translations
// (Debian's qt6-translations-l10n) are not in `directory`: Qt's texts then
// stay English, and the program runs all the same.
bool InstallQtTranslation(const QString &directory);
QString QtTranslationsDirectory();

} // namespace zeplo
