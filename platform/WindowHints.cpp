#include "platform/WindowHints.h"

#include "platform/WindowSystem.h"

#include <QGuiApplication>

#ifdef MISTPANE_HAVE_XCB
#include "platform/X11Desktop.h"
#endif

namespace WindowHints {

Qt::WindowFlags behindWindowFlags()
{
#ifdef Q_OS_WIN
    // A tool window has no task-bar button there.
    return Qt::Tool | Qt::FramelessWindowHint;
#else
    // Not Qt::Tool: on X11 that makes the window transient for the whole program, and
    // window managers keep such windows above the main window.
    return Qt::Window | Qt::FramelessWindowHint;
#endif
}

void keepOffTaskbar(QWidget *window)
{
#ifdef MISTPANE_HAVE_XCB
    xcb_connection_t *connection = X11Desktop::connection();
    if (!connection)
        return;
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_atom_t state = X11Desktop::atom(connection, "_NET_WM_STATE", false);
    const xcb_atom_t wanted[] = {X11Desktop::atom(connection, "_NET_WM_STATE_SKIP_TASKBAR", false),
                                 X11Desktop::atom(connection, "_NET_WM_STATE_SKIP_PAGER", false)};
    if (state == XCB_ATOM_NONE)
        return;

    // Qt merges the states it finds on an unmapped window with its own when it maps it.
    QList<quint32> states = X11Desktop::values(connection, id, state, XCB_ATOM_ATOM);
    for (xcb_atom_t a : wanted) {
        if (a != XCB_ATOM_NONE && !states.contains(a))
            states.append(a);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.constData());
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}

void stackBelow(QWidget *lower, QWidget *upper)
{
#ifdef MISTPANE_HAVE_XCB
    xcb_connection_t *connection = X11Desktop::connection();
    if (connection && !WindowSystem::windowManagerRuns()) {
        // Nobody frames the windows: they are stacked as asked.
        const uint32_t values[] = {uint32_t(upper->winId()), XCB_STACK_MODE_BELOW};
        xcb_configure_window(connection, xcb_window_t(lower->winId()),
                             XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
        xcb_flush(connection);
        return;
    }
#endif
    // A window manager may take "below that window" as "to the bottom" (openbox does), but
    // honours raising: the lower one first, then the upper one onto it.
    lower->raise();
    upper->raise();
#ifdef MISTPANE_HAVE_XCB
    // Qt sends its X requests out only when it next handles X events: from a timer, say,
    // the raises would wait for the next mouse move.
    if (connection)
        xcb_flush(connection);
#endif
}

bool liesRightBelow(const QWidget *lower, const QWidget *upper)
{
#ifdef MISTPANE_HAVE_XCB
    if (xcb_connection_t *connection = X11Desktop::connection()) {
        const QList<quint32> order = X11Desktop::values(
                connection, X11Desktop::rootWindow(connection),
                X11Desktop::atom(connection, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
        const qsizetype at = order.indexOf(quint32(upper->winId()));
        if (at >= 0 && order.contains(quint32(lower->winId())))
            return at > 0 && order.at(at - 1) == quint32(lower->winId());
    }
#endif
    Q_UNUSED(lower);
    Q_UNUSED(upper);
    return true;
}

} // namespace WindowHints
