#pragma once

#include <QRgb>

#include <span>

namespace zeplo {

// A window is described by one table of its controls; DesignedWindow reads it.
// Positions and sizes are in twips: 15 twips make one logical pixel, so Qt's
// high-DPI scaling keeps the layout at every scale.

enum class ControlKind { Label, TextBox, Button, ListBox, ComboBox };

// The two faces the windows were drawn with; InstallFonts finds the installed
// families that show them.
enum class Face { Inherit, Gothic, Mincho };
enum class Weight { Regular, Bold };

struct FontDesign {
    Face face = Face::Inherit; // Inherit: the window's font, or the desktop's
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

// Backgrounds a control may name; Inherit shows the window's own.
enum class Fill { Inherit, White, SystemWindow, SystemHighlightedText };

struct TwipsRect {
    int left, top, width, height;
};

struct ControlDesign {
    const char *name; // the objectName, as the window's documents call it
    ControlKind kind;
    const char *caption; // caption or initial text; a combo box's field text
    TwipsRect rect;
    FontDesign font = {};
    Fill fill = Fill::Inherit;
    const char *rows = nullptr; // list and combo rows, separated by '\n'
    // What a screen reader says for a control whose own text does not name it
    // (a text box, the list, the combo box); buttons and labels speak their captions.
    const char *accessibleName = nullptr;
};

enum class WindowIcon { Launcher, Tool };

inline constexpr QRgb kToolBackground = qRgb(192, 192, 255);

struct WindowDesign {
    const char *name;
    const char *caption;
    int clientWidth, clientHeight; // twips
    QRgb background;
    FontDesign font;
    WindowIcon icon;
    std::span<const ControlDesign> controls;
    std::span<const char *const> tabOrder; // the first that takes focus has it at opening
};

int TwipsToPixels(int twips);

} // namespace zeplo
