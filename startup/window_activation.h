#pragma once

#include "conversions/activation_token.h"

class QWidget;

namespace zeplo {

// Desktops that prevent focus stealing let a window take the focus from the
// program that has it only on the word of the launcher that the user just
// used: the activation token it hands a start (XDG_ACTIVATION_TOKEN on
// Wayland, DESKTOP_STARTUP_ID on X11).

// Brings a window forward, out of its minimised state, raised and active;
// with the token that a later start's launcher gave, on the desktop's word
// too: on Wayland through xdg-activation; on X11 activated at the time the id
// carries, and the id's startup notification ended.
void BringForward(QWidget *window, const ActivationToken &activationToken);

// The first window of a start with an id on X11: Qt ends the start's startup
// notification but tells the window manager nothing of its time, so one that
// prevents focus stealing (kwin) leaves the window behind the one that has
// the focus; it is activated at the id's time here. Qt's Wayland platform
// activates its first window with the start's token itself.
void ActivateFirstWindow(QWidget *window, const ActivationToken &desktopStartupId);

} // namespace zeplo
