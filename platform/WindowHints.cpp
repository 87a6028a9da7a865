#include "platform/WindowHints.h"

#include "platform/WindowSystem.h"

#include <QGuiApplication>

#ifdef MISTPANE_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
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

#ifdef MISTPANE_HAVE_XCB
namespace {

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, false, uint16_t(strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace
#endif

void keepOffTaskbar(QWidget *window)
{
#ifdef MISTPANE_HAVE_XCB
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t wanted[] = {atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE)
        return;

    // Qt merges the states it finds on an unmapped window with its own when it maps it.
    QList<xcb_atom_t> states;
    const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, false, id, state, XCB_ATOM_ATOM, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, FreeDeleter> reply(
            xcb_get_property_reply(connection, cookie, nullptr));
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        states = QList<xcb_atom_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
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
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const bool bareX = QGuiApplication::platformName() == QLatin1String("xcb") && x11
            && x11->connection() && !WindowSystem::windowManagerRuns();
    if (bareX) {
        // Nobody frames the windows: they are stacked as asked.
        const uint32_t values[] = {uint32_t(upper->winId()), XCB_STACK_MODE_BELOW};
        xcb_configure_window(x11->connection(), xcb_window_t(lower->winId()),
                             XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
        xcb_flush(x11->connection());
        return;
    }
#endif
    // A window manager may take "below that window" as "to the bottom" (openbox does), but
    // honours raising: the lower one first, then the upper one onto it.
    lower->raise();
    upper->raise();
}

} // namespace WindowHints
