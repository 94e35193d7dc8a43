#pragma once

#include <QString>
#include <QStringView>

class QLineEdit;
class QWidget;

namespace zeplo {

enum class MessageIcon { None, Warning };

// Shows a modal message box with the OK button alone. The program's texts use
// a carriage return between lines and keep their leading spaces. Tests replace
// the real box with a recorder.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual void ShowMessage(QStringView text, QStringView title, MessageIcon icon) = 0;
};

class MessageBoxPresenter final : public MessagePresenter {
public:
    void ShowMessage(QStringView text, QStringView title, MessageIcon icon) override;
};

void SetFocus(QWidget *control);

// Brings a window forward, out of its minimised state, raised and active.
void BringForward(QWidget *window);

// Selects the whole text of the box; the focus stays where it is. The
// selection outlasts a message box shown meanwhile (see KeepSelection).
void SelectAllText(QLineEdit *box);

// Keeps the box's selection as it is now, through the next activation of its
// window: a box without the focus would lose it there, when a message box
// shown meanwhile is dismissed.
void KeepSelection(QLineEdit *box);

// Replaces whatever the clipboard held with the text, as plain text.
void ClipboardPutText(const QString &text);

// Finds, once, the installed families that the windows' two faces are drawn
// in: ＭＳ Ｐゴシック and ＭＳ Ｐ明朝 where they are installed, else IPA P Gothic
// and IPA P Mincho, else Noto CJK; asking for an installed family spares Qt
// its search through every font for one that has the glyphs. The Gothic face
// at 9 pt becomes the program's default font: the windows were drawn for it,
// and a desktop's own default may lack Japanese or run wider. Without any
// Japanese font the windows keep Qt's default, and one line on standard error
// names the packages to install.
void InstallFonts();

// Qt's own texts (a text box's context menu, say) in Japanese, as all the
// program's texts are, whatever the locale. False where Qt's translations
// (Debian's qt6-translations-l10n) are not in `directory`: Qt's texts then
// stay English, and the program runs all the same.
bool InstallQtTranslation(const QString &directory);
QString QtTranslationsDirectory();

// The families found by InstallFonts; empty before it, or when none is installed.
const QString &GothicFamily();
const QString &MinchoFamily();

} // namespace zeplo
