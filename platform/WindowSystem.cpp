#include "platform/WindowSystem.h"

#include <QGuiApplication>

#ifdef MISTPANE_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};

// None when nobody made the atom yet: nothing can have used it then.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, true, uint16_t(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// An EWMH window manager lists the window states it handles on the root window.
bool rootSupports(xcb_connection_t *connection, const char *feature)
{
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    const xcb_atom_t wanted = internAtom(connection, feature);
    if (supported == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE)
        return false;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return false;
    const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection, false, screen->root, supported, XCB_ATOM_ATOM, 0, 4096);
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
            xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == wanted)
            return true;
    }
    return false;
}

} // namespace
#endif

namespace WindowSystem {

bool windowManagerMaximizes()
{
#ifdef MISTPANE_HAVE_XCB
    // Other platforms (offscreen among them) may answer the X11 interface without a
    // connection of their own.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 && x11->connection())
        return rootSupports(x11->connection(), "_NET_WM_STATE_MAXIMIZED_VERT");
#endif
    return true;
}

bool windowManagerRuns()
{
#ifdef MISTPANE_HAVE_XCB
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 && x11->connection()) {
        xcb_connection_t *connection = x11->connection();
        const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (check == XCB_ATOM_NONE || !screen)
            return false;
        std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
                connection,
                xcb_get_property(connection, false, screen->root, check, XCB_ATOM_WINDOW, 0, 1),
                nullptr));
        return reply && xcb_get_property_value_length(reply.get()) >= 4;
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
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (platform == QLatin1String("xcb") && x11 && x11->connection()) {
        xcb_connection_t *connection = x11->connection();
        int screenNumber = 0;
        if (const char *display = std::getenv("DISPLAY")) {
            // ":0.1" names screen 1; ":0" screen 0.
            const QByteArray name(display);
            const qsizetype dot = name.lastIndexOf('.');
            if (dot > name.lastIndexOf(':'))
                screenNumber = name.mid(dot + 1).toInt();
        }
        const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
        const xcb_atom_t atom = internAtom(connection, selection.constData());
        if (atom == XCB_ATOM_NONE)
            return false;
        std::unique_ptr<xcb_get_selection_owner_reply_t, FreeReply> owner(xcb_get_selection_owner_reply(
                connection, xcb_get_selection_owner(connection, atom), nullptr));
        return owner && owner->owner != XCB_NONE;
    }
#endif
    return true;
}

QString platformToUse(const QProcessEnvironment &environment)
{
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return QString();
    if (!environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()
        && !environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return QStringLiteral("xcb");
    return QString();
}

} // namespace WindowSystem
