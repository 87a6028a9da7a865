/*
 * Builds a throwaway X11 desktop from child processes, starts the program on it and lets a test
 * act on it as a user would. Construction runs in a fixed order, X server, session bus,
 * accessibility bus and then, if asked for, the window manager, because the later steps need the
 * display name or bus address found by the earlier ones. Input goes out through xdotool. What is
 * on screen is read back over short-lived xcb connections and over the accessibility bus, whose
 * tree is walked with blocking calls. Queries mostly answer with an empty value when nothing is
 * found, and the waiting methods poll until a deadline. A Program takes its environment from the
 * Desktop, so the Desktop has to outlive it.
 */
#include "tests/e2e/Desktop.h"

#include "tests/TestSupport.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

namespace E2E {

namespace {

constexpr int StartTimeoutMs = 20000;
constexpr const char *AccessibleInterface = "org.a11y.atspi.Accessible";

// AT-SPI state bits (the first word of GetState).
constexpr quint32 StateActive = 1u << 1;
constexpr quint32 StateEnabled = 1u << 8;
constexpr quint32 StateSensitive = 1u << 24;
constexpr quint32 StateShowing = 1u << 25;

// Qt hands back the existing connection when a name is used twice, so a second Desktop in the same
// process needs names of its own, or it would talk to the first one's buses.
int connectionNumber()
{
    static int number = 0;
    return ++number;
}

// Waits in slices of 100 ms for a whole line, and gives up early when the process has ended. After
// a timeout it returns whatever part of a line has come, possibly nothing, so callers test for an
// empty result.
QString readLine(QProcess &process, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!process.canReadLine() && !deadline.hasExpired()
           && process.state() != QProcess::NotRunning)
        process.waitForReadyRead(100);
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

// Asks politely first, so that the process can clean up after itself, and kills it after 5 s. A
// stubborn process can therefore hold the caller for up to 10 s.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

// A failed step ends the chain and leaves its reason in m_error; the constructor itself reports
// nothing.
Desktop::Desktop(WindowManager manager)
    : m_home(QDir::tempPath() + QStringLiteral("/mistpane-e2e-XXXXXX"))
{
    for (const char *sub : {"config", "data", "cache", "runtime"})
        QDir().mkpath(m_home.filePath(QLatin1String(sub)));
    // The XDG rules want the runtime folder open to its owner alone (mode 0700), and programs may
    // complain about or refuse one with wider access.
    QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The && order matters: the session's environment carries the display that startX() finds, and
    // the window manager's carries the bus address that startSession() finds.
    if (startX() && startSession() && manager == WindowManager::Openbox)
        startWindowManager();
}

Desktop::~Desktop()
{
    // Ends things in the reverse order of their start, so that the clients go while the servers
    // they are connected to still run.
    m_a11y.reset();
    stop(m_windowManager);
    stop(m_bus);
    stop(m_x);
}

namespace {

// A connection of its own to the desktop's X server, for one question.
class XConnection
{
public:
    explicit XConnection(const QString &display)
        : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    {
    }
    ~XConnection() { xcb_disconnect(m_connection); }
    // To be checked before root(), which reads the setup data that the server sends only on a
    // working connection.
    bool isValid() const { return m_connection && !xcb_connection_has_error(m_connection); }
    xcb_connection_t *get() const { return m_connection; }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root; }
    xcb_atom_t atom(const char *name) const
    {
        // The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back
        // only when the request itself failed.
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
                m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    }
    // The property's 32-bit values, or its bytes (format 8).
    QByteArray property(xcb_window_t window, const char *name, xcb_atom_t type) const
    {
        // The length limit counts 32-bit units, so 65536 allows 256 KiB. A property that is
        // missing, or that has another type than the one asked for, gives an empty array.
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, 0, window, atom(name), type, 0, 65536),
                nullptr);
        QByteArray value;
        if (reply)
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        free(reply);
        return value;
    }

private:
    xcb_connection_t *m_connection;
};

} // namespace

// Returning from the start of the process is not enough: windows opened before the manager has
// taken over would be handled differently, so this also waits for its mark on the root window.
bool Desktop::startWindowManager()
{
    m_windowManager.setProcessEnvironment(desktopEnvironment());
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_windowManager.waitForStarted(StartTimeoutMs)) {
        m_error = QStringLiteral("openbox did not start: ") + m_windowManager.errorString();
        return false;
    }
    // Running once it names itself on the root window.
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!deadline.hasExpired()) {
        // A fresh connection for each look, so that one failed attempt does not spoil the
        // following ones.
        XConnection x(m_display);
        if (x.isValid() && !x.property(x.root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).isEmpty())
            return true;
        QThread::msleep(100);
    }
    m_error = QStringLiteral("openbox did not take over the display");
    return false;
}

// Looks through the process's visible windows for the one whose WM_WINDOW_ROLE is exactly the
// given text. Returns 0, which is no valid window, when the time is up. Even a timeout of 0 gives
// one look.
quint32 Desktop::windowWithRole(qint64 pid, const QString &role, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        XConnection x(m_display);
        for (quint32 window : windowsOf(pid, 1000)) {
            if (x.isValid() && x.property(window, "WM_WINDOW_ROLE", XCB_ATOM_STRING) == role.toLatin1())
                return window;
        }
        QTest::qWait(200);
    } while (!deadline.hasExpired());
    return 0;
}

bool Desktop::isMapped(quint32 window) const
{
    XConnection x(m_display);
    if (!x.isValid())
        return false;
    xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
            x.get(), xcb_get_window_attributes(x.get(), window), nullptr);
    // Viewable means that the window and its ancestors are mapped, so a window inside an unmapped
    // frame counts as not mapped. A window that no longer exists gives no reply and so false.
    const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return mapped;
}

QRect Desktop::frameGeometry(quint32 window) const
{
    XConnection x(m_display);
    if (!x.isValid())
        return {};
    // The position in this reply is relative to the parent, which is the manager's frame once the
    // window has been put into one, so only the size is taken from it.
    xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), window), nullptr);
    // Translating the window's own corner to the root gives its place on the screen: a window at
    // (1, 20) inside a borderless frame at (100, 50) yields (101, 70). The size remains that of
    // the window, without the manager's decorations.
    xcb_translate_coordinates_reply_t *origin = xcb_translate_coordinates_reply(
            x.get(), xcb_translate_coordinates(x.get(), window, x.root(), 0, 0), nullptr);
    QRect rect;
    if (geometry && origin)
        rect = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    free(geometry);
    free(origin);
    return rect;
}

// Reads the pixels from the root window, so whatever covers the area is in the picture too. The
// area must lie wholly on the screen: the server refuses one that reaches beyond it, and the
// result is then a null image.
QImage Desktop::grab(const QRect &area) const
{
    XConnection x(m_display);
    if (!x.isValid() || area.isEmpty())
        return {};
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
            x.get(),
            xcb_get_image(x.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, x.root(), int16_t(area.x()),
                          int16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()),
                          ~0u),
            nullptr);
    QImage image;
    // Xvfb's screen is 24 bits deep, 32 bits a pixel: the layout of QImage::Format_RGB32.
    if (reply && reply->depth == 24
        && xcb_get_image_data_length(reply) == area.width() * area.height() * 4) {
        // The image only borrows the reply's memory, so the deep copy has to be made before the
        // reply is freed. For an area of 100 x 50 the check above expects 20000 bytes, in lines of
        // 400.
        image = QImage(xcb_get_image_data(reply), area.width(), area.height(), area.width() * 4,
                       QImage::Format_RGB32)
                        .copy();
    }
    free(reply);
    return image;
}

// The window manager keeps this list, from the bottom window to the top one, so the last entry is
// the topmost. Without a manager the property is absent and the list is empty.
QList<quint32> Desktop::stackingOrder() const
{
    XConnection x(m_display);
    if (!x.isValid())
        return {};
    const QByteArray list = x.property(x.root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    QList<quint32> windows;
    // Four bytes a window: 12 bytes are read at 0, 4 and 8 and give three windows. An incomplete
    // tail would be left out.
    for (qsizetype i = 0; i + 4 <= list.size(); i += 4)
        windows.append(*reinterpret_cast<const quint32 *>(list.constData() + i));
    return windows;
}

bool Desktop::startX()
{
    // Xvfb picks a free display itself and names it on its standard output. Without
    // -noreset the server resets whenever its last client leaves (our own probes do),
    // and a program connecting during that reset is turned away.
    m_x.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                                        QStringLiteral("-screen"), QStringLiteral("0"),
                                        QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    if (!m_x.waitForStarted(StartTimeoutMs)) {
        m_error = QStringLiteral("Xvfb did not start: ") + m_x.errorString();
        return false;
    }
    const QString number = readLine(m_x, StartTimeoutMs);
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb named no display");
        return false;
    }
    // Xvfb writes the bare number, so 99 becomes ":99", the form that DISPLAY and xcb_connect()
    // take.
    m_display = QLatin1Char(':') + number;
    return true;
}

bool Desktop::startSession()
{
    // The session bus starts the accessibility bus on demand; the program finds it there.
    QProcessEnvironment environment = desktopEnvironment();
    // environment() fills this in from m_sessionAddress, which is not known until the daemon
    // started here has printed it.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_bus.setProcessEnvironment(environment);
    // The address is read from standard output, so the daemon's warnings must not be mixed into
    // it.
    m_bus.setProcessChannelMode(QProcess::SeparateChannels);
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address=1")});
    if (!m_bus.waitForStarted(StartTimeoutMs)) {
        m_error = QStringLiteral("dbus-daemon did not start: ") + m_bus.errorString();
        return false;
    }
    m_sessionAddress = readLine(m_bus, StartTimeoutMs);
    if (m_sessionAddress.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon named no address");
        return false;
    }
    const int number = connectionNumber();
    QDBusConnection session = QDBusConnection::connectToBus(
            m_sessionAddress, QStringLiteral("e2e-session-%1").arg(number));
    // This call is what brings the accessibility bus up: the session bus starts the service that
    // owns the name, and the answer is the address of a second, separate bus.
    const QDBusMessage reply = session.call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, StartTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        m_error = QStringLiteral("no accessibility bus: ") + reply.errorMessage();
        return false;
    }
    // Stays null when an earlier step fails; the accessibility queries test for that and answer
    // with empty values.
    m_a11y = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            reply.arguments().constFirst().toString(), QStringLiteral("e2e-a11y-%1").arg(number)));
    if (!m_a11y->isConnected()) {
        m_error = QStringLiteral("cannot reach the accessibility bus");
        return false;
    }
    return true;
}

// Lies in the folder that environment() hands to the program as XDG_CONFIG_HOME.
QString Desktop::storePath() const
{
    return m_home.filePath(QStringLiteral("config/Tessaloft/Mistpane.json"));
}

// Replaces the whole store with this single entry, because opening for writing empties the file;
// two calls in a row leave only the second value. The folder is made first, since a fresh desktop
// does not have it yet.
bool Desktop::writeStoredText(const QString &name, const QString &value) const
{
    const QString path = storePath();
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly)
            && file.write(QJsonDocument(QJsonObject{{QStringLiteral("Software/Tessaloft/Mistpane/")
                                                             + name, value}})
                                  .toJson())
                    > 0;
}

// Starts from the test process's own environment, which TestSupport has already pointed at a
// temporary home and normally at the offscreen platform, so those settings have to be overridden
// here for the program to appear on this desktop.
QProcessEnvironment Desktop::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Without this Qt turns its accessibility support on only when it sees that an assistive
    // program is in use, and the tree that find() walks might stay empty.
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionAddress);
    // Keeps toolkits that prefer Wayland from opening their windows on the machine's real session.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Japanese, whatever the machine running the tests speaks (a test may ask otherwise).
    environment.remove(QStringLiteral("LANGUAGE"));
    // LC_ALL outranks LANG and the other LC_ variables, so the machine's own settings for those
    // need no removing.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

// Differs from environment() in the data folders alone; a Program is given environment() itself.
QProcessEnvironment Desktop::desktopEnvironment() const
{
    // The desktop's own parts (the buses, the accessibility services, the window manager)
    // find their services, schemas and themes where the machine keeps them.
    QProcessEnvironment environment = this->environment();
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), TestSupport::machineDataDirs());
    return environment;
}

// The arguments go straight to the process, without a shell, so text needs no quoting. False means
// that the tool did not start, did not end in time or reported failure; output is filled in the
// last case too, but left untouched in the first two.
bool Desktop::xdotool(const QStringList &arguments, QString *output) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(StartTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool Desktop::click(const QPoint &screenPoint, int button) const
{
    // Two clicks of one button within the double-click time are one double click, which
    // Qt delivers without a second press (no context menu, no second tab chosen): a
    // user's second click comes later, and so does this one.
    const int doubleClickMs = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
    // With a double-click time of 400 ms the limit is 500 ms: a click 120 ms after the last one of
    // the same button waits another 380 ms. Another button goes through at once, as it cannot
    // complete a double click.
    if (m_lastClick.isValid() && m_lastButton == button && m_lastClick.elapsed() < doubleClickMs)
        QTest::qWait(int(doubleClickMs - m_lastClick.elapsed()));
    m_lastButton = button;
    m_lastClick.start();
    return xdotool({QStringLiteral("mousemove"), QString::number(screenPoint.x()),
                    QString::number(screenPoint.y()), QStringLiteral("click"),
                    QString::number(button)});
}

// The keys go to whichever window has the focus, so the test must have put it in the right place
// beforehand.
bool Desktop::type(const QString &text) const
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

// Takes one key or chord in xdotool's notation, such as ctrl+t.
bool Desktop::key(const QString &keys) const
{
    return xdotool({QStringLiteral("key"), keys});
}

// Returns as soon as at least one visible window is found, so later windows of the same process
// may still be missing from the list. The search relies on the process number that toolkits write
// on their windows.
QList<quint32> Desktop::windowsOf(qint64 pid, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        QString output;
        // xdotool also reports failure when nothing matches, so a failed search just means looking
        // again.
        if (xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(pid)},
                    &output)) {
            QList<quint32> windows;
            for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                windows.append(line.trimmed().toUInt());
            if (!windows.isEmpty())
                return windows;
        }
        QTest::qWait(200);
    } while (!deadline.hasExpired());
    return {};
}

QString Desktop::windowTitle(quint32 window) const
{
    QString title;
    return xdotool({QStringLiteral("getwindowname"), QString::number(window)}, &title) ? title.trimmed() : QString();
}

// Sends what a window manager sends when its close button is pressed. The program may still ask a
// question or refuse: true says that the server accepted the message, not that the window has
// closed.
bool Desktop::requestClose(quint32 window) const
{
    xcb_connection_t *connection = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return false;
    }
    const auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    };
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    // Makes the server treat the data as 32-bit values, which is how the protocol's atom and time
    // are laid out.
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    bool sent = false;
    if (event.type != XCB_ATOM_NONE && event.data.data32[0] != XCB_ATOM_NONE) {
        // Wait for the server's answer before hanging up: a request still unread when the
        // connection closes may be dropped with it, and the close would never arrive.
        xcb_generic_error_t *error = xcb_request_check(
                connection, xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                   reinterpret_cast<const char *>(&event)));
        sent = !error;
        free(error);
    }
    xcb_disconnect(connection);
    return sent;
}

namespace {

QDBusMessage accessibleCall(const Accessible &object, const char *interface, const char *method,
                            const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(
            object.service, object.path, QLatin1String(interface), QLatin1String(method));
    message.setArguments(arguments);
    return message;
}

} // namespace

// The reply is an array of (bus name, object path) pairs. The bus name has to be kept for each
// child, since the children of the registry's root live in different processes. A failed call
// gives an empty list, so an object that has vanished looks like one without children.
QList<Accessible> Desktop::children(const Accessible &object) const
{
    QList<Accessible> list;
    if (!m_a11y)
        return list;
    const QDBusMessage reply = m_a11y->call(accessibleCall(object, AccessibleInterface, "GetChildren"),
                                           QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return list;
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        Accessible child;
        QDBusObjectPath path;
        // The reads must follow the reply's signature exactly; the structure has to be entered and
        // left around the two fields.
        argument.beginStructure();
        argument >> child.service >> path;
        argument.endStructure();
        child.path = path.path();
        list.append(child);
    }
    argument.endArray();
    return list;
}

QString Desktop::name(const Accessible &object) const
{
    if (!m_a11y || object.isNull())
        return {};
    const QDBusMessage reply = m_a11y->call(
            accessibleCall(object, "org.freedesktop.DBus.Properties", "Get",
                           {QLatin1String(AccessibleInterface), QStringLiteral("Name")}),
            QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Properties.Get wraps the value in a variant, which has to be opened before the text can be
    // read.
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

QString Desktop::role(const Accessible &object) const
{
    if (!m_a11y || object.isNull())
        return {};
    const QDBusMessage reply = m_a11y->call(accessibleCall(object, AccessibleInterface, "GetRoleName"),
                                           QDBus::Block, 5000);
    return reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().toString();
}

namespace {

// The states come as an array of 32-bit words. The bits used here (1, 8, 24 and 25) are all in the
// first, so that is the one returned. A failed call gives 0, which makes every state read as not
// set.
quint32 stateWord(QDBusConnection &bus, const Accessible &object)
{
    const QDBusMessage reply = bus.call(accessibleCall(object, AccessibleInterface, "GetState"),
                                        QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    quint32 first = 0;
    argument.beginArray();
    if (!argument.atEnd())
        argument >> first;
    // Reads the array to its end, so that it can be closed properly.
    while (!argument.atEnd()) {
        quint32 rest = 0;
        argument >> rest;
    }
    argument.endArray();
    return first;
}

} // namespace

// Needs both bits, together 0x01000100: enabled alone or sensitive alone is not enough, hence the
// comparison with the mask instead of a test for non-zero.
bool Desktop::isEnabled(const Accessible &object) const
{
    return m_a11y && !object.isNull()
            && (stateWord(*m_a11y, object) & (StateEnabled | StateSensitive))
            == (StateEnabled | StateSensitive);
}

bool Desktop::isShowing(const Accessible &object) const
{
    return m_a11y && !object.isNull() && (stateWord(*m_a11y, object) & StateShowing);
}

bool Desktop::isActive(const Accessible &object) const
{
    return m_a11y && !object.isNull() && (stateWord(*m_a11y, object) & StateActive);
}

// Recognises the menu by the count of visible windows: with one window before the click, it waits
// for two. A click that closes one pop-up while opening another leaves the count as it was and
// ends in false after the full wait, so no other menu should be open.
bool Desktop::clickForMenu(qint64 pid, const QPoint &screenPoint, int button) const
{
    const qsizetype before = windowsOf(pid).size();
    if (!click(screenPoint, button))
        return false;
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!deadline.hasExpired()) {
        if (windowsOf(pid, 1000).size() > before)
            return true;
        QTest::qWait(50);
    }
    return false;
}

QRect Desktop::extents(const Accessible &object) const
{
    if (!m_a11y || object.isNull())
        return {};
    // The 0 asks for screen coordinates, the ones click() takes. It must be unsigned, because
    // D-Bus matches argument types strictly and a plain int would not fit the method's signature.
    const QDBusMessage reply = m_a11y->call(
            accessibleCall(object, "org.a11y.atspi.Component", "GetExtents", {QVariant(uint(0))}),
            QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    argument.beginStructure();
    argument >> x >> y >> width >> height;
    argument.endStructure();
    return QRect(x, y, width, height);
}

// The registry's root lists the programs on the accessibility bus. Names need not be unique, so
// each entry's bus connection is traced to its process number and compared with the wanted one.
Accessible Desktop::application(qint64 pid, int timeoutMs) const
{
    const Accessible root{QStringLiteral("org.a11y.atspi.Registry"),
                          QStringLiteral("/org/a11y/atspi/accessible/root")};
    if (!m_a11y)
        return {};
    QDeadlineTimer deadline(timeoutMs);
    do {
        for (const Accessible &application : children(root)) {
            const QDBusMessage reply = m_a11y->call(
                    QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                   QStringLiteral("/org/freedesktop/DBus"),
                                                   QStringLiteral("org.freedesktop.DBus"),
                                                   QStringLiteral("GetConnectionUnixProcessID"))
                            << application.service,
                    QDBus::Block, 5000);
            if (!reply.arguments().isEmpty() && reply.arguments().constFirst().toLongLong() == pid)
                return application;
        }
        QTest::qWait(200);
    } while (!deadline.hasExpired());
    return {};
}

// Walks depth first in reading order: if the root holds A and B, and A holds A1, the order is A,
// A1, B. The root itself is not tested. An empty name function accepts any name.
Accessible Desktop::find(const Accessible &root, const QString &role,
                         const std::function<bool(const QString &)> &name) const
{
    QList<Accessible> pending = children(root);
    while (!pending.isEmpty()) {
        const Accessible object = pending.takeFirst();
        const QString objectRole = this->role(object);
        // The role is compared first, so that the name, a further bus call, is fetched only for
        // candidates.
        if (objectRole == role && (!name || name(this->name(object))))
            return object;
        // The page's own content is the engine's; the program's controls lie outside it.
        if (objectRole != QLatin1String("web document") && objectRole != QLatin1String("document web"))
            pending = children(object) + pending;
    }
    return {};
}

// Two spaces of indent for each level. A depth of 0 describes the root alone, 1 adds its children.
QString Desktop::describe(const Accessible &root, int depth) const
{
    QString text;
    // The type is spelled out because the lambda calls itself by this name, which auto would not
    // allow.
    const std::function<void(const Accessible &, int)> add = [&](const Accessible &object, int level) {
        const QString objectRole = role(object);
        text += QString(level * 2, QLatin1Char(' ')) + objectRole + QStringLiteral(" '")
                + name(object) + QStringLiteral("'\n");
        if (level < depth && objectRole != QLatin1String("web document"))
            for (const Accessible &child : children(object))
                add(child, level + 1);
    };
    add(root, 0);
    return text;
}

// Each round walks the tree afresh, since controls come and go. The deadline is looked at only
// between rounds, so a slow walk can run past it.
Accessible Desktop::waitFor(const Accessible &root, const QString &role,
                            const std::function<bool(const QString &)> &name, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        const Accessible found = find(root, role, name);
        if (!found.isNull())
            return found;
        QTest::qWait(200);
    } while (!deadline.hasExpired());
    return {};
}

Program::Program(const Desktop &desktop, const QStringList &arguments,
                 const QProcessEnvironment &extra, const QString &workingFolder)
{
    if (!workingFolder.isEmpty())
        m_process.setWorkingDirectory(workingFolder);
    QProcessEnvironment environment = desktop.environment();
    // Applied after the desktop's settings, so that a test can override one of them, such as the
    // language.
    for (const QString &key : extra.keys())
        environment.insert(key, extra.value(key));
    m_process.setProcessEnvironment(environment);
    // Puts errors and normal output into one stream in the order they were written, which is what
    // output() returns.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral(MISTPANE_BINARY), arguments);
    m_process.waitForStarted(StartTimeoutMs);
}

Program::~Program()
{
    stop(m_process);
}

// True means that the process is no longer running, even if it crashed or failed; false means that
// it outlived the timeout. The warning appears only when the end came during this call.
bool Program::waitForExit(int timeoutMs)
{
    const bool wasRunning = m_process.state() != QProcess::NotRunning;
    if (wasRunning && !m_process.waitForFinished(timeoutMs))
        return false;
    // An unclean end is explained by what the program said last.
    if (wasRunning && (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0))
        qWarning().noquote() << "the program ended with" << m_process.exitCode()
                             << "\n--- program output ---\n" << output().right(6000);
    return true;
}

// Meant for a program that hangs: if gdb is installed, it attaches for a moment and prints up to
// 30 frames of each thread. The program stands still meanwhile, and this call can take up to a
// minute.
QString Program::diagnosis()
{
    QString text = QStringLiteral("--- program output ---\n") + output();
    const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
    if (!gdb.isEmpty() && m_process.state() == QProcess::Running) {
        QProcess debugger;
        debugger.start(gdb, {QStringLiteral("-batch"), QStringLiteral("-p"), QString::number(pid()),
                             QStringLiteral("-ex"), QStringLiteral("thread apply all bt 30")});
        debugger.waitForFinished(60000);
        text += QStringLiteral("--- threads ---\n") + QString::fromLocal8Bit(debugger.readAll());
    }
    return text;
}

QString Program::output()
{
    // Reading drains the process's buffer, so the text is collected here and a later call still
    // returns all of it. Decoding the whole also keeps a character whole when its bytes arrived in
    // two reads.
    m_output += m_process.readAll();
    return QString::fromLocal8Bit(m_output);
}

// Makes missing folders and replaces an existing file. A partial write counts as failure.
bool writeFile(const QString &path, const QByteArray &content, bool executable)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    return !executable || file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// A file that cannot be opened gives the same empty result as an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace E2E
