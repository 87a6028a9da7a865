#pragma once

#include <QWidget>

// What a window that lies behind another one asks of the desktop.
namespace WindowHints {

// A top-level window without a frame of its own (it lies exactly behind the main window)
// and, where the flags can say so, without a task-bar entry.
Qt::WindowFlags behindWindowFlags();

// On X11 asks the window manager to leave the window out of the task bar and the pager
// (_NET_WM_STATE_SKIP_TASKBAR, _SKIP_PAGER); call it before each show, since the state is
// dropped when the window is hidden. Elsewhere behindWindowFlags() does it.
void keepOffTaskbar(QWidget *window);

// Puts the window lower directly below upper in the desktop's stacking order, so that no
// other program's window lies between them (both must have been shown).
void stackBelow(QWidget *lower, QWidget *upper);

// Whether the window manager's stacking list (_NET_CLIENT_LIST_STACKING) has lower directly
// below upper; true where nothing tells otherwise (no such list, another platform).
bool liesRightBelow(const QWidget *lower, const QWidget *upper);

} // namespace WindowHints
