/*
 * Wraps the blocking request and reply pairs of xcb for the window code: connection() comes first,
 * and its result is handed to the other functions once it is known not to be null. Failed requests
 * come back as None or an empty list, so callers handle one kind of "nothing". Replies belong to
 * the caller and are freed through FreeReply.
 */
#include "platform/X11Desktop.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace X11Desktop {

namespace {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};

} // namespace

xcb_connection_t *connection()
{
    // Needs the application object, since the interface is asked of qGuiApp.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11)
        return nullptr;
    return x11->connection();
}

xcb_window_t rootWindow(xcb_connection_t *connection)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : xcb_window_t(XCB_NONE);
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name, bool onlyIfExists)
{
    const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, onlyIfExists, uint16_t(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QList<quint32> values(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                      xcb_atom_t type)
{
    if (window == XCB_NONE || property == XCB_ATOM_NONE)
        return {};
    // The offset and the length count 32-bit units: at most 4096 values (16384 bytes) are read,
    // and the property is left in place.
    const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, false, window, property, type, 0, 4096);
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
            xcb_get_property_reply(connection, cookie, nullptr));
    // A missing property comes back with format 0, and one of another type with its real type and
    // no data.
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // The length is in bytes, so 12 bytes make 3 values; they are copied before the reply is
    // freed.
    return QList<quint32>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

} // namespace X11Desktop
