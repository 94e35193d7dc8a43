#pragma once

#include "services/japanese_setup.h"

#include <QRgb>
#include <QStringView>

#include <span>
#include <type_traits>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zeplo {

// A window is described by one table of its controls; the window builder
// reads it. Positions and sizes are in twips (see twips.h).

enum class ControlKind { Label, TextBox, Button, ListBox, ComboBox };

// A control by the name its window's documents give it (its objectName) and
// its kind. A window names each of its controls once, as a Control of its
// widget type, and both its table and its handlers use that constant: a
// name spelt wrong, or a widget of the wrong kind, does not compile.
struct ControlName {
    const char *name;
    ControlKind kind;
};

template <typename Widget> constexpr ControlKind KindOf()
{
    if constexpr (std::is_same_v<Widget, QLabel>)
        return ControlKind::Label;
    else if constexpr (std::is_same_v<Widget, QLineEdit>)
        return ControlKind::TextBox;
    else if constexpr (std::is_same_v<Widget, QPushButton>)
        return ControlKind::Button;
    else if constexpr (std::is_same_v<Widget, QListWidget>)
        return ControlKind::ListBox;
    else {
        static_assert(std::is_same_v<Widget, QComboBox>, "not a kind of control the windows have");
        return ControlKind::ComboBox;
    }
}

template <typename Widget> struct Control {
    const char *name;
    constexpr operator ControlName() const { return {name, KindOf<Widget>()}; }
};

// The two faces the windows were drawn with; the window builder draws them in
// the installed families the window is given (Faces).
// families that show them.
enum class Face { Inherit, Gothic, Mincho };
enum class Weight { Regular, Bold };

struct FontDesign {
    Face face = Face::Inherit; // Inherit: the window's font, or the program's
    double points = 0;
    Weight weight = Weight::Regular;
};

constexpr FontDesign Gothic(double points, Weight weight = Weight::Regular)
{
    return {Face::Gothic, points, weight};
}
constexpr FontDesign Mincho(double points, Weight weight = Weight::Regular)
{
    return {Face::Mincho, points, weight};
}

// What a window that names no font of its own is drawn in: the windows were
// drawn for ＭＳ Ｐゴシック 9 pt, and a desktop's own default may lack Japanese
// or run wider.
inline constexpr FontDesign kProgramFont = Gothic(kProgramFontPoints);

// Backgrounds a control may name; Inherit shows the window's own.
enum class Fill { Inherit, White, SystemWindow, SystemHighlightedText };

struct TwipsRect {
    int left, top, width, height;
};

// What a row may add to its control, each named by a designated initialiser.
struct ControlLook {
    FontDesign font = {};
    Fill fill = Fill::Inherit;
    std::span<const QStringView> rows = {}; // list and combo rows
    // What a screen reader says for a control whose own text does not name it
    // (a text box, the list, the combo box); buttons and labels speak their captions.
    QStringView accessibleName = {};
};

struct ControlDesign {
    ControlName control;
    QStringView caption; // caption or initial text; a combo box's field text
    TwipsRect rect;
    ControlLook look = {};
};

enum class WindowIcon { Launcher, Tool };

inline constexpr QRgb kToolBackground = qRgb(192, 192, 255);

// A window's design: its name (objectName), caption, client area in twips,
// font, controls and tab order. A tool window has the tools' background and
// icon; the launcher names its own.
struct WindowDesign {
    const char *name;
    QStringView caption;
    int clientWidth, clientHeight;
    FontDesign font = {}; // no face: the program's font
    std::span<const ControlDesign> controls;
    std::span<const ControlName> tabOrder; // the first that takes focus has it at opening
    QRgb background = kToolBackground;
    WindowIcon icon = WindowIcon::Tool;
};

} // namespace zeplo
