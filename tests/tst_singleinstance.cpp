// One running program per set of user files: the hand-over between two starts (in this
// process, the later start on a thread of its own), the main window's side of it, and the
// real program started several times in one HOME, also after a run that was killed.
#include "app/MainUnit.h"
#include "app/SingleInstance.h"
#include "browsing/TTabObject.h"
#include "platform/DataFolders.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>

#include <csignal>
#include <future>
#include <thread>
#include <pwd.h>
#include <unistd.h>

using namespace TestSupport;

namespace {

// A new name for each call, so instances of different tests never meet. The "unit-" prefix also
// keeps these names out of what programFiles() lists in the runtime folder.
QString uniqueName()
{
    static int number = 0;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
            + QStringLiteral("/unit-%1").arg(++number);
}

// A later start on a thread of its own, so that this thread's event loop can answer it.
std::future<SingleInstance::Role> startLater(const QString &name, const QString &address,
                                             int timeoutMs = 30000, const QString &lockFile = {})
{
    // The arguments are captured by copy because the thread can outlast the caller's strings. The
    // instance lives and ends on that thread, so it is already destroyed when get() returns its
    // role. The future must be kept in a variable: the destructor of one from std::async blocks
    // until the thread is done, and blocking here would keep the first instance from answering.
    return std::async(std::launch::async, [name, address, timeoutMs, lockFile] {
        SingleInstance later(name, lockFile);
        return later.start(address, timeoutMs);
    });
}

// Waits without blocking this thread. The first instance answers from this thread's event loop, so
// a plain future.wait() would leave the later start unanswered until its own timeout. The default
// of 40 seconds is longer than the 30 a later start gets, so one that gives up by itself is still
// collected here.
bool waitFor(std::future<SingleInstance::Role> &future, int timeoutMs = 40000)
{
    QElapsedTimer timer;
    timer.start();
    // A wait of zero only asks for the state; the time passes in qWait below, which runs the event
    // loop.
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// The real program in this test's HOME, on the offscreen platform.
class Program
{
public:
    explicit Program(const QStringList &arguments, const QString &folder = QString())
    {
        // Error output is merged in, so output() finds a message whichever stream the program
        // wrote it to.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        if (!folder.isEmpty())
            m_process.setWorkingDirectory(folder);
        m_process.start(QStringLiteral(MISTPANE_BINARY), arguments);
        m_process.waitForStarted();
    }
    ~Program()
    {
        // A failed check leaves its test at once, possibly while the program is stopped by
        // SIGSTOP. It is continued, killed and waited for, so that no process outlives its test
        // and holds the lock during the next one.
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_process.processId()), SIGCONT);
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    qint64 pid() const { return m_process.processId(); }
    // waitForFinished(0) takes in an exit that has already happened without needing the event
    // loop; state() alone could still say Running.
    bool running() { return !m_process.waitForFinished(0) && m_process.state() == QProcess::Running; }
    bool waitForExit(int timeoutMs = 60000)
    {
        // The state is asked first because waitForFinished() returns false for a process that has
        // already finished.
        return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
    }
    int exitCode() const { return m_process.exitCode(); }
    // readAll() gives only what arrived since the last call, so the bytes are collected and each
    // call returns the whole output. Decoding happens after joining, so a multi-byte character
    // split between two reads still comes out right.
    QString output() { return QString::fromLocal8Bit(m_output += m_process.readAll()); }
    // For a running program only: processId() is 0 once it has ended, and kill() takes 0 to mean
    // the caller's own process group.
    bool signal(int number) { return ::kill(pid_t(pid()), number) == 0; }

private:
    QProcess m_process;
    QByteArray m_output;
};

QString runtimeFolder()
{
    // Asked anew on each call, so a changed environment is followed.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// The socket in the runtime folder; the lock, and the socket's name beside it, in the data
// folder.
QStringList programFiles()
{
    // On Unix QDir lists sockets only when System is among the filters; without it the count would
    // be one short.
    const QDir::Filters all = QDir::AllEntries | QDir::System | QDir::Hidden;
    return QDir(runtimeFolder()).entryList({QStringLiteral("mistpane-*")}, all)
            + QDir(DataFolders::paths().product).entryList({QStringLiteral("Mistpane.lock*")}, all);
}

} // namespace

// Most cases play both sides inside this process: the first instance lives on the test's thread
// and needs its event loop, the later one runs on its own thread or is a bare socket. The last
// case starts the real program and judges it by its requests to the test server, its exit code and
// its files.
class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearSettings(); }

    void handOver_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("address") << server().url(QStringLiteral("/page?title=A")).toString();
        // No address at all is still a request, and it arrives as an empty text.
        QTest::newRow("none") << QString();
        QTest::newRow("local file") << QStringLiteral("/tmp/ページ \"1\".html");
        // Exactly the limit, at one byte per character, and still accepted; one byte more is
        // refused in oversizedOrBrokenRequestsAreRefused().
        QTest::newRow("largest") << QString(SingleInstance::MaxAddressBytes, QLatin1Char('x'));
    }

    void handOver()
    {
        QFETCH(QString, address);
        const QString name = uniqueName();
        SingleInstance first(name);
        // The first start's own address is not passed to the signal: after deliver() the list
        // holds only what the later start sent.
        QCOMPARE(first.start(QStringLiteral("ignored")), SingleInstance::Role::First);
        QStringList received;
        // The answer travels back through the reference, so the handler has to run inside the
        // emit. Both objects belong to this thread, which makes the default connection a direct
        // one.
        connect(&first, &SingleInstance::openRequested, this,
                [&](const QString &handed, bool &accepted) {
                    received.append(handed);
                    accepted = true;
                });

        // Before the first program's window exists the later start waits for its answer.
        auto later = startLater(name, address);
        // The count shows that the request has arrived and is being held, so the two checks below
        // do not pass merely because nothing was sent yet.
        QTRY_COMPARE_WITH_TIMEOUT(first.waitingCount(), 1, 20000);
        QVERIFY(received.isEmpty());
        QCOMPARE(later.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
        first.deliver();
        QVERIFY(waitFor(later));
        QCOMPARE(later.get(), SingleInstance::Role::HandedOver);
        QCOMPARE(received, QStringList{address});

        // Once delivering, at once.
        auto again = startLater(name, QStringLiteral("again"));
        QVERIFY(waitFor(again));
        QCOMPARE(again.get(), SingleInstance::Role::HandedOver);
        QCOMPARE(received.size(), 2);
    }

    // The lock is the profile's: a later start whose runtime folder differs (another socket
    // name) still finds the running program, through what it wrote beside the lock.
    void oneProfileOneProgramWhateverTheRuntimeFolder()
    {
        const QString lock = homeFolder() + QStringLiteral("/profile-lock/Mistpane.lock");
        SingleInstance first(uniqueName(), lock);
        QCOMPARE(first.start(QString()), SingleInstance::Role::First);
        // The lock is created at the path given to the constructor, apart from the socket name,
        // which points to the runtime folder.
        QVERIFY(QFileInfo::exists(lock));
        QStringList received;
        connect(&first, &SingleInstance::openRequested, this,
                [&](const QString &handed, bool &accepted) {
                    received.append(handed);
                    accepted = true;
                });
        first.deliver();
        // Nobody listens under this name. The shared lock path is the only thing that leads the
        // later start to the first instance.
        const QString otherRuntime = homeFolder() + QStringLiteral("/other-runtime/unit");
        QDir().mkpath(QFileInfo(otherRuntime).path());
        auto later = startLater(otherRuntime, QStringLiteral("http://127.0.0.1:1/other"), 30000, lock);
        QVERIFY(waitFor(later));
        QCOMPARE(later.get(), SingleInstance::Role::HandedOver);
        QCOMPARE(received, QStringList{QStringLiteral("http://127.0.0.1:1/other")});
    }

    void oversizedOrBrokenRequestsAreRefused()
    {
        const QString name = uniqueName();
        SingleInstance first(name);
        QCOMPARE(first.start(QString()), SingleInstance::Role::First);
        int received = 0;
        // This handler leaves accepted as it was passed in, and the later start below is still
        // expected to be handed over; the value therefore has to start out as accepted.
        connect(&first, &SingleInstance::openRequested, this,
                [&](const QString &, bool &) { ++received; });
        first.deliver();

        QLocalSocket socket;
        socket.connectToServer(first.socketName());
        QVERIFY(socket.waitForConnected(5000));
        char header[4];
        // A request is a four-byte big-endian length followed by that many bytes of UTF-8. Only
        // the header is sent, one above the limit, so the refusal has to come from the announced
        // length, before any content.
        qToBigEndian(quint32(SingleInstance::MaxAddressBytes + 1), header);
        socket.write(header, sizeof header);
        socket.flush();
        // The refusal shows as the other side closing the connection.
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 10000);
        QCOMPARE(received, 0);

        // A request cut short is never taken either, and the program goes on answering.
        QLocalSocket cut;
        cut.connectToServer(first.socketName());
        QVERIFY(cut.waitForConnected(5000));
        // Announces 100 bytes and sends 9, then drops the connection. flush() comes first because
        // abort() discards what is still unwritten.
        qToBigEndian(quint32(100), header);
        cut.write(QByteArray(header, sizeof header) + "only part");
        cut.flush();
        cut.abort();
        // A later start is answered after the cut request was read and dropped: it is the
        // one request taken.
        auto later = startLater(name, QStringLiteral("after"));
        QVERIFY(waitFor(later));
        QCOMPARE(later.get(), SingleInstance::Role::HandedOver);
        QCOMPARE(received, 1);
    }

    void aClosingProgramIsSucceeded()
    {
        const QString name = uniqueName();
        // Held by pointer so that the test can end it midway, as a closing process would.
        auto first = std::make_unique<SingleInstance>(name);
        QCOMPARE(first->start(QString()), SingleInstance::Role::First);
        int refused = 0;
        connect(first.get(), &SingleInstance::openRequested, this,
                [&](const QString &, bool &accepted) {
                    ++refused;
                    accepted = false;
                });
        first->deliver();

        // Refused (the window has closed): the later start waits for the process to end
        // and then runs as the first.
        auto later = startLater(name, QStringLiteral("late"));
        QTRY_COMPARE_WITH_TIMEOUT(refused, 1, 20000);
        // Half a second of running event loop gives the later start the chance to return too
        // early; it must still be waiting, neither handed over nor first.
        QTest::qWait(500);
        QCOMPARE(later.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
        // Destroying the instance gives up the lock, and only then may the later start take over
        // as First.
        first.reset();
        QVERIFY(waitFor(later));
        QCOMPARE(later.get(), SingleInstance::Role::First);
        // Still one: after the refusal the later start did not ask a second time.
        QCOMPARE(refused, 1);
    }

    void aHolderThatDoesNotAnswerIsReported()
    {
        const QString name = uniqueName();
        SingleInstance first(name);
        QCOMPARE(first.start(QString()), SingleInstance::Role::First);
        // The lock stays held while the socket stops answering, so the later start can neither
        // hand over nor take over. Its limit is 1.5 seconds instead of the usual 30 to keep the
        // test short.
        first.stopListening();
        auto later = startLater(name, QStringLiteral("nobody"), 1500);
        QVERIFY(waitFor(later));
        QCOMPARE(later.get(), SingleInstance::Role::Unanswered);
    }

    void eachSetOfFilesHasItsOwnName()
    {
        // The name depends on both paths. The same pair must give the same name each time, or a
        // second start would not find the first; a change in either path must give another, so
        // that separate sets of files can run side by side.
        const QString a = SingleInstance::nameFor(QStringLiteral("/h/a/config.json"), QStringLiteral("/h/a/data"));
        QCOMPARE(SingleInstance::nameFor(QStringLiteral("/h/a/config.json"), QStringLiteral("/h/a/data")), a);
        QVERIFY(a.startsWith(runtimeFolder() + QStringLiteral("/mistpane-")));
        QVERIFY(SingleInstance::nameFor(QStringLiteral("/h/b/config.json"), QStringLiteral("/h/a/data")) != a);
        QVERIFY(SingleInstance::nameFor(QStringLiteral("/h/a/config.json"), QStringLiteral("/h/b/data")) != a);
    }

    void withoutARuntimeFolderTheLockGoesToAPrivateFolder()
    {
        // $XDG_RUNTIME_DIR unset and Qt's stand-in in the temporary folder unusable (another
        // user's; here a plain file in its place): Qt gives no runtime folder at all.
        QTemporaryDir temporary;
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray savedTemporary = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        // Puts the environment back on every way out, including the early return of a failed
        // QVERIFY; later tests need the real runtime folder. As it is declared after the temporary
        // folder, it runs before that folder is removed.
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
            qputenv("TMPDIR", savedTemporary);
        });
        const passwd *user = ::getpwuid(::geteuid());
        QVERIFY(user);
        // Without XDG_RUNTIME_DIR Qt uses a folder named "runtime-" plus the user name in the
        // temporary folder. A plain file under that name cannot serve as one.
        QFile blocker(temporary.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name)));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Confirms the setup: if Qt still found a folder, the checks below would not reach the
        // fallback in the data folder.
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty());

        const QString data = temporary.filePath(QStringLiteral("data"));
        QString error;
        const QString name = SingleInstance::nameFor(QStringLiteral("/h/config.json"), data, &error);
        QVERIFY2(name.startsWith(data + QStringLiteral("/run/")), qPrintable(name + error));
        const QFileInfo folder(data + QStringLiteral("/run"));
        // No permission bit for group or others may be set; anyone able to enter the folder could
        // reach the socket in it.
        QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                         | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        QCOMPARE(folder.ownerId(), uint(::geteuid()));
        // Two starts meet there.
        SingleInstance first(name);
        QCOMPARE(first.start(QString()), SingleInstance::Role::First);
        first.deliver();
        auto later = startLater(name, QStringLiteral("x"));
        QVERIFY(waitFor(later));
        QCOMPARE(later.get(), SingleInstance::Role::HandedOver);

        // Opened up to others, it is closed again; not a folder, there is no private place.
        QVERIFY(QFile::setPermissions(folder.filePath(), QFile::Permissions(0x7777)));
        QCOMPARE(SingleInstance::nameFor(QStringLiteral("/h/config.json"), data), name);
        QCOMPARE(QFileInfo(folder.filePath()).permissions() & QFile::ReadOther, QFile::Permissions());
        const QString fileData = temporary.filePath(QStringLiteral("filedata"));
        QVERIFY(QDir().mkpath(fileData));
        // A plain file stands where the folder should be. nameFor() then returns an empty name and
        // explains itself through error instead of settling for a less private place.
        QFile runFile(fileData + QStringLiteral("/run"));
        QVERIFY(runFile.open(QIODevice::WriteOnly));
        runFile.close();
        error.clear();
        QCOMPARE(SingleInstance::nameFor(QStringLiteral("/h/config.json"), fileData, &error), QString());
        QVERIFY2(error.contains(QStringLiteral("自分専用のフォルダ")), qPrintable(error));
    }

    // Anyone of this user can write to the socket: the running program holds what comes to
    // the command line's rule, and anything else opens the home page.
    void whatIsHandedOverIsHeldToTheCommandLineRule_data()
    {
        QTest::addColumn<QString>("handed");
        QTest::addColumn<bool>("opened"); // else the home page
        // The rows hold only paths, and the test reads the page after this function has returned.
        // The folder is therefore on the heap and is deleted with the test object, not at the end
        // of this function.
        QTemporaryDir *folder = new QTemporaryDir;
        folder->setAutoRemove(true);
        connect(this, &QObject::destroyed, [folder] { delete folder; });
        const QString page = folder->filePath(QStringLiteral("page.html"));
        QFile file(page);
        file.open(QIODevice::WriteOnly);
        file.write("<title>local</title>");
        file.close();
        QTest::newRow("a web address") << server().url(QStringLiteral("/page?title=Web")).toString() << true;
        QTest::newRow("a local page") << page << true;
        QTest::newRow("a local page as a file address") << QUrl::fromLocalFile(page).toString() << true;
        // This address and the next would both set the title to "ran" if they were opened, which
        // the test looks for at the end.
        QTest::newRow("javascript:") << QStringLiteral("javascript:document.title='ran'") << false;
        QTest::newRow("data:") << QStringLiteral("data:text/html,<title>ran</title>") << false;
        QTest::newRow("view-source:") << QStringLiteral("view-source:") + server().url(QStringLiteral("/page")).toString() << false;
        // These two rows name a file that is not a page, once as a path and once as a file
        // address, so neither spelling gets round the rule.
        QTest::newRow("another local file") << QStringLiteral("/etc/hostname") << false;
        QTest::newRow("a file address of another file") << QStringLiteral("file:///etc/hostname") << false;
        QTest::newRow("a local page that is not there") << folder->filePath(QStringLiteral("gone.html")) << false;
    }

    void whatIsHandedOverIsHeldToTheCommandLineRule()
    {
        QFETCH(QString, handed);
        QFETCH(bool, opened);
        const QString home = server().url(QStringLiteral("/page?title=Home")).toString();
        storeHomePage(home);
        auto window = createWindow({QStringLiteral("about:blank")});
        SingleInstance first(uniqueName());
        QCOMPARE(first.start(QString()), SingleInstance::Role::First);
        // The direct connection is stated because the answer is read from accepted as soon as the
        // emit returns; a queued call would come too late to set it.
        connect(&first, &SingleInstance::openRequested, window.get(), &TForm1::openFromAnotherStart,
                Qt::DirectConnection);
        first.deliver();

        // A raw client, as anything of this user's could be.
        QLocalSocket socket;
        socket.connectToServer(first.socketName());
        QVERIFY(socket.waitForConnected(5000));
        const QByteArray payload = handed.toUtf8();
        char header[4];
        qToBigEndian(quint32(payload.size()), header);
        socket.write(QByteArray(header, sizeof header) + payload);
        QTRY_VERIFY_WITH_TIMEOUT(socket.bytesAvailable() > 0, 10000);
        // The one-byte reply "K" means taken, and it is expected in every row: a disallowed
        // address is not refused to the sender, the window just opens the home page in its place.
        QCOMPARE(socket.read(1), QByteArray("K"));

        QCOMPARE(parts(window).tabStrip()->count(), 2);
        const QString expected = !opened ? home
                : handed.startsWith(QLatin1String("http"))
                ? handed
                : QUrl::fromLocalFile(handed.startsWith(QLatin1String("file:")) ? QUrl(handed).toLocalFile()
                                                                                : handed)
                          .toString();
        QVERIFY(waitForLoad(parts(window).view(1), expected));
        QCOMPARE(parts(window).record(1)->URL, expected);
        QVERIFY(parts(window).view(1)->Browser()->title() != QLatin1String("ran"));
    }

    void theWindowOpensWhatIsHandedOver()
    {
        const QString home = server().url(QStringLiteral("/page?title=Home")).toString();
        storeHomePage(home);
        auto window = createWindow({QStringLiteral("about:blank")});
        parts(window).command(Command::AddTabAction1)->trigger();
        // Selecting the first of two tabs makes the place of the new one telling: right of the
        // selected tab is index 1, while the end of the strip would be 2.
        parts(window).tabStrip()->setCurrentIndex(0);
        QVERIFY(waitForLoad(parts(window).view(1), home));

        // An address: a tab right of the selected one, selected; the window comes back.
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        const QString handed = server().url(QStringLiteral("/page?title=Handed")).toString();
        bool accepted = false;
        // Called directly, without a socket, so only the window's side is tested here.
        window->openFromAnotherStart(handed, accepted);
        QVERIFY(accepted);
        QCOMPARE(parts(window).tabStrip()->count(), 3);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        QCOMPARE(parts(window).record(1)->URL, handed);
        QVERIFY(waitForLoad(parts(window).view(1), handed));
        QTRY_VERIFY(!window->isMinimized());
        QTRY_VERIFY(window->isActiveWindow());
        QVERIFY(parts(window).command(Command::TabCloseAction1)->isEnabled());

        // None: the home page, as the new-tab command.
        window->openFromAnotherStart(QString(), accepted);
        QVERIFY(accepted);
        QCOMPARE(parts(window).tabStrip()->count(), 4);
        // The handed tab at 1 was selected, so the new one goes to 2 and the earlier home tab
        // moves on to 3.
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 2);
        QVERIFY(waitForLoad(parts(window).view(2), home));

        // Closed: nothing is taken.
        window->close();
        // accepted is still true from the call before, so the false checked below must have been
        // set by the closed window.
        window->openFromAnotherStart(handed, accepted);
        QVERIFY(!accepted);
    }

    void realProgramsInOneHome()
    {
        // The later checks count files, which only works if no earlier run left any behind.
        QVERIFY(programFiles().isEmpty());
        const QString first = QStringLiteral("/page?title=KilledRun");
        auto killed = std::make_unique<Program>(QStringList{server().url(first).toString()});
        // A request at the server shows that the program has got as far as loading its address.
        QVERIFY2(server().waitForRequest(first, 60000), qPrintable(killed->output()));
        // The three are the socket, the lock and the file with the socket's name.
        QTRY_COMPARE_WITH_TIMEOUT(programFiles().size(), 3, 20000);
        // SIGKILL cannot be handled, so the program gets no chance to clean up and all three files
        // stay, as after a crash.
        QVERIFY(killed->signal(SIGKILL));
        QVERIFY(killed->waitForExit());
        killed.reset();
        QCOMPARE(programFiles().size(), 3);

        // What the killed run left is stale: the next start runs as the first.
        const QString taking = QStringLiteral("/page?title=TakesOver");
        Program running({server().url(taking).toString()});
        QVERIFY2(server().waitForRequest(taking, 60000), qPrintable(running.output()));
        // It kept running as the first instead of handing over to the dead one whose files it
        // found.
        QVERIFY(running.running());

        // A later start hands its address over.
        const QString handed = QStringLiteral("/page?title=HandedToTheRunning");
        Program later({server().url(handed).toString()});
        QVERIFY(later.waitForExit());
        QCOMPARE(later.exitCode(), 0);
        // The later program has ended with 0, and the request for its address shows that the
        // running one opened it.
        QVERIFY2(server().waitForRequest(handed), qPrintable(running.output()));

        // A running program that does not answer: the later start says so and ends.
        QVERIFY(running.signal(SIGSTOP));
        Program unanswered({server().url(QStringLiteral("/page?title=Unanswered")).toString()});
        // The limit is wider than the default because the program first has to use up its own wait
        // for an answer.
        QVERIFY(unanswered.waitForExit(90000));
        QCOMPARE(unanswered.exitCode(), 1);
        QVERIFY2(unanswered.output().contains(QStringLiteral("応答がありません")),
                 qPrintable(unanswered.output()));
        // Has to come before SIGTERM: a stopped process does not act on that signal until it is
        // continued.
        QVERIFY(running.signal(SIGCONT));

        QVERIFY(running.signal(SIGTERM));
        QVERIFY(running.waitForExit());
        QCOMPARE(running.exitCode(), 0);
        // An orderly end removes the socket, the lock and the name file, in contrast to the killed
        // run.
        QCOMPARE(programFiles(), QStringList());
    }
};

MISTPANE_TEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
