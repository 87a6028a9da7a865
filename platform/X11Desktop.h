#pragma once

#ifdef MISTPANE_HAVE_XCB
#include <xcb/xcb.h>

#include <QList>

// The program's own connection to the X server and the few reads of the desktop's
// properties that the window code needs. Only where the program runs on X11 (xcb).
namespace X11Desktop {

// The application's connection, or null when Qt runs on another platform (offscreen may
// answer the X11 interface without one).
xcb_connection_t *connection();

// The first screen's root window.
xcb_window_t rootWindow(xcb_connection_t *connection);

// With onlyIfExists, None when nobody made the atom yet: nothing can have used it then.
xcb_atom_t atom(xcb_connection_t *connection, const char *name, bool onlyIfExists = true);

// A property of 32-bit values (atoms, windows, cardinals) of the given type; empty when the
// window has none.
QList<quint32> values(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                      xcb_atom_t type);

} // namespace X11Desktop
#endif
