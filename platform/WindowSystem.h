#pragma once

#include <QProcessEnvironment>
#include <QString>

// What the desktop's window system does for our frameless window.
namespace WindowSystem {

// Whether something else maximises and restores a window when it is asked to: the
// platform itself, or on X11 a running window manager. A bare X server has none.
bool windowManagerMaximizes();

// Whether a window manager runs on the X11 display (an EWMH one names itself on the root
// window); true elsewhere, where the platform manages the windows.
bool windowManagerRuns();

// Whether windows can show what lies behind them: on X11 only while a compositing manager
// runs (it owns the _NET_WM_CM_S<screen> selection); never for a Wayland client, whose
// opacity no compositor honours; elsewhere, yes.
bool canShowSeeThrough();

// The platform the program asks Qt for, before the application object: "xcb" in a
// Wayland session with XWayland (WAYLAND_DISPLAY and DISPLAY both set), where compositors
// show an X11 window's opacity, unless the user chose one (QT_QPA_PLATFORM); else empty
// (Qt's own choice).
QString platformToUse(const QProcessEnvironment &environment);

} // namespace WindowSystem
