#pragma once

#include "shell/window_design.h"

class QWidget;

namespace zeplo {

// Builds one control of a window's table as a child of `parent`: its kind,
// caption, objectName, place, font, colours and accessible name, the caption
// fitted to the control.
QWidget *BuildControl(const ControlDesign &design, QWidget *parent, const Faces &faces);

// Gives the widget the designed font, in the installed family of its face;
// a design that names no face leaves the widget's own.
void ApplyFont(QWidget *widget, const FontDesign &design, const Faces &faces);

} // namespace zeplo
