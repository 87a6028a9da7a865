#pragma once

// What the desktop's window system does for our frameless window.
namespace WindowSystem {

// Whether something else maximises and restores a window when it is asked to: the
// platform itself, or on X11 a running window manager. A bare X server has none.
bool windowManagerMaximizes();

// Whether a window manager runs on the X11 display (an EWMH one names itself on the root
// window); true elsewhere, where the platform manages the windows.
bool windowManagerRuns();

} // namespace WindowSystem
