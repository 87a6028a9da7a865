/*
 * Answers questions about the desktop from what the X server says, read through X11Desktop in a
 * build with MISTPANE_HAVE_XCB and a live X connection; without either, the answers are fixed.
 * Nothing is remembered between calls, so a window manager or compositor that starts or ends later
 * changes the next answer. The first three functions ask the running QGuiApplication, while
 * platformToUse() reads nothing but the environment handed to it and so can run before that object
 * exists.
 */
#include "platform/WindowSystem.h"

#include <QGuiApplication>

#ifdef MISTPANE_HAVE_XCB
#include "platform/X11Desktop.h"

#include <cstdlib>
#include <memory>

namespace {

// An EWMH window manager lists the window states it handles on the root window.
bool rootSupports(xcb_connection_t *connection, const char *feature)
{
    // The atom is looked up without being created, so None means that nobody on this display has
    // ever used the feature's name.
    const xcb_atom_t wanted = X11Desktop::atom(connection, feature);
    return wanted != XCB_ATOM_NONE
            && X11Desktop::values(connection, X11Desktop::rootWindow(connection),
                                  X11Desktop::atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM)
                       .contains(wanted);
}

} // namespace
#endif

namespace WindowSystem {

bool windowManagerMaximizes()
{
#ifdef MISTPANE_HAVE_XCB
    if (xcb_connection_t *connection = X11Desktop::connection())
        return rootSupports(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
#endif
    return true;
}

bool windowManagerRuns()
{
#ifdef MISTPANE_HAVE_XCB
    if (xcb_connection_t *connection = X11Desktop::connection()) {
        // The empty list stands for a root window without the property as well as for a property
        // name that was never made.
        return !X11Desktop::values(connection, X11Desktop::rootWindow(connection),
                                   X11Desktop::atom(connection, "_NET_SUPPORTING_WM_CHECK"),
                                   XCB_ATOM_WINDOW)
                        .isEmpty();
    }
#endif
    return true;
}

bool canShowSeeThrough()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return false;
#ifdef MISTPANE_HAVE_XCB
    if (xcb_connection_t *connection = X11Desktop::connection()) {
        int screenNumber = 0;
        if (const char *display = std::getenv("DISPLAY")) {
            // ":0.1" names screen 1; ":0" screen 0.
            const QByteArray name(display);
            // A host name may hold dots of its own, so a dot counts only behind the last colon:
            // "a.b:0" stays at screen 0.
            const qsizetype dot = name.lastIndexOf('.');
            if (dot > name.lastIndexOf(':'))
                screenNumber = name.mid(dot + 1).toInt();
        }
        const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
        const xcb_atom_t atom = X11Desktop::atom(connection, selection.constData());
        // A selection whose name was never made can have no owner.
        if (atom == XCB_ATOM_NONE)
            return false;
        // xcb hands over replies allocated with malloc, hence std::free as the deleter.
        std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
                xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom), nullptr),
                &std::free);
        return owner && owner->owner != XCB_NONE;
    }
#endif
    return true;
}

QString platformToUse(const QProcessEnvironment &environment)
{
    // value() gives an empty string for an unset variable too, so one set to nothing counts as not
    // chosen.
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return QString();
    if (!environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()
        && !environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return QStringLiteral("xcb");
    return QString();
}

} // namespace WindowSystem
