#include "platform/StackingWatch.h"

#include <QCoreApplication>

#ifdef MISTPANE_HAVE_XCB
#include "platform/X11Desktop.h"

#include <cstdlib>
#include <memory>
#endif

namespace {

// A restack by the window manager is often several requests (ours: two raises); the
// list is read once they are all done.
constexpr int SettleMs = 50;

} // namespace

StackingWatch::StackingWatch(QObject *parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &StackingWatch::stackingChanged);
#ifdef MISTPANE_HAVE_XCB
    xcb_connection_t *connection = X11Desktop::connection();
    if (!connection)
        return;
    m_root = X11Desktop::rootWindow(connection);
    m_stackingAtom = X11Desktop::atom(connection, "_NET_CLIENT_LIST_STACKING", false);
    if (m_root == XCB_NONE || m_stackingAtom == XCB_ATOM_NONE)
        return;
    // The root's property changes are selected on top of what Qt selected there: an event
    // mask is per client, so it is read and extended, not replaced.
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, m_root),
                                            nullptr),
            &std::free);
    if (!attributes)
        return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

StackingWatch::~StackingWatch()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool StackingWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#ifdef MISTPANE_HAVE_XCB
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (property->window == m_root && property->atom == m_stackingAtom)
        m_settle.start();
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}
