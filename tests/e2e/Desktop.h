#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

// A private X desktop for end-to-end tests of the real program: an Xvfb display with no
// window manager, a D-Bus session of its own with the accessibility bus started, and a
// temporary HOME. Input goes in as real X events (xdotool); what the program shows is read
// back through its accessibility tree, as assistive tools read it.
namespace E2E {

// One object of the program's accessibility tree.
struct Accessible
{
    QString service;
    QString path;
    bool isNull() const { return service.isEmpty(); }
};

// The name test of find() and waitFor() for an object named exactly so.
inline std::function<bool(const QString &)> named(const QString &expected)
{
    return [expected](const QString &name) { return name == expected; };
}

class Desktop
{
public:
    enum class WindowManager { None, Openbox };
    explicit Desktop(WindowManager manager = WindowManager::None);
    ~Desktop();
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    // Empty when everything started; otherwise what failed.
    QString error() const { return m_error; }
    QString home() const { return m_home.path(); }
    QString display() const { return m_display; }

    // The environment the program runs in: this desktop, the temporary HOME and XDG folders.
    QProcessEnvironment environment() const;
    // The same for the desktop's own processes, with the machine's data folders.
    QProcessEnvironment desktopEnvironment() const;
    // The program's settings store in this HOME, and a store holding just the one text
    // value of the main settings key; false when it could not be written.
    QString storePath() const;
    bool writeStoredText(const QString &name, const QString &value) const;

    // Runs xdotool on this display; false when it failed.
    bool xdotool(const QStringList &arguments, QString *output = nullptr) const;
    bool click(const QPoint &screenPoint, int button = 1) const;
    // Clicks, and waits until the process shows one window more: a menu that the click
    // opened (menus are not in the accessibility tree, but they are windows of their own).
    bool clickForMenu(qint64 pid, const QPoint &screenPoint, int button = 3) const;
    bool type(const QString &text) const;
    bool key(const QString &keys) const;

    // The top-level windows of the process, as xdotool finds them (waits for one).
    QList<quint32> windowsOf(qint64 pid, int timeoutMs = 30000) const;
    // Asks the window to close as a window manager does (WM_DELETE_WINDOW).
    bool requestClose(quint32 window) const;
    // The window's title, as task switchers read it (empty when it cannot be read).
    QString windowTitle(quint32 window) const;

    // The process's top-level window whose WM_WINDOW_ROLE is role (0 when none shows).
    quint32 windowWithRole(qint64 pid, const QString &role, int timeoutMs = 30000) const;
    // Whether the window is mapped (shown), and where it lies on the screen, frame included
    // for a window the window manager framed.
    bool isMapped(quint32 window) const;
    QRect frameGeometry(quint32 window) const;
    // What the screen shows in the area (empty when it cannot be read).
    QImage grab(const QRect &area) const;
    // The window manager's stacking order of the managed windows, bottom first.
    QList<quint32> stackingOrder() const;

    // The accessibility tree of the process's application (waits for it to appear).
    Accessible application(qint64 pid, int timeoutMs = 30000) const;
    // The first object below `root` (depth first) with the role and a name the test accepts.
    Accessible find(const Accessible &root, const QString &role,
                    const std::function<bool(const QString &)> &name = {}) const;
    // Waits until find() succeeds.
    Accessible waitFor(const Accessible &root, const QString &role,
                       const std::function<bool(const QString &)> &name = {},
                       int timeoutMs = 30000) const;
    QString name(const Accessible &object) const;
    QString role(const Accessible &object) const;
    bool isEnabled(const Accessible &object) const;
    bool isShowing(const Accessible &object) const;
    // The window or dialog has the keyboard (its window is the active one).
    bool isActive(const Accessible &object) const;
    QRect extents(const Accessible &object) const; // in screen coordinates
    QList<Accessible> children(const Accessible &object) const;
    // The tree below the object as indented "role 'name'" lines, for failure messages.
    QString describe(const Accessible &root, int depth = 8) const;

private:
    bool startX();
    bool startSession();
    bool startWindowManager();

    QTemporaryDir m_home;
    QString m_display;
    QProcess m_x;
    QProcess m_bus;
    QProcess m_windowManager;
    QString m_sessionAddress;
    std::unique_ptr<QDBusConnection> m_a11y;
    QString m_error;
    mutable QElapsedTimer m_lastClick; // see click()
    mutable int m_lastButton = 0;
};

// A file the test writes (its folder made; executable when asked: a stand-in for one of
// the desktop's tools), and one it reads back (empty when it cannot).
bool writeFile(const QString &path, const QByteArray &content, bool executable = false);
QByteArray readFile(const QString &path);

// The real mistpane on a desktop.
class Program
{
public:
    Program(const Desktop &desktop, const QStringList &arguments,
            const QProcessEnvironment &extra = {}, const QString &workingFolder = {});
    ~Program(); // ends the program if it still runs
    qint64 pid() const { return m_process.processId(); }
    bool waitForExit(int timeoutMs = 60000);
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    QString output(); // what it wrote to stdout and stderr so far
    // For a failure message: the output, and where every thread stands if gdb is there.
    QString diagnosis();
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace E2E
