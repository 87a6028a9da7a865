// However the run ends (the window closed, SIGTERM, SIGINT, SIGHUP, the application
// quitting), the closing sequence runs once and the store holds the run's state.
#include "app/MainUnit.h"
#include "app/TerminationSignals.h"
#include "appearance/TForm2.h"
#include "bookmarks/BookmarkTreeWidget.h"
#include "bookmarks/TreeEditForm.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace TestSupport;

namespace {

// Reads the file itself and not through TRegistry, so the test sees what another process left on
// disk. A file that cannot be opened or parsed gives an empty object, on which every later
// comparison with an expected value fails.
QJsonObject storeIn(const QString &configHome)
{
    TRegistry::waitForSaves(); // the store is replaced on the save worker
    QFile file(configHome + QStringLiteral("/Tessaloft/Mistpane.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The store is one flat object whose member names are the key path and the value name joined by a
// slash, as in "Software/Tessaloft/Mistpane/History/0". A missing member gives an undefined value,
// which equals none of the expected ones.
QJsonValue stored(const QJsonObject &store, const QString &key, const QString &name)
{
    return store.value(key + QLatin1Char('/') + name);
}

// A failing QVERIFY here returns from this helper only: the test is marked as failed, but its
// caller goes on with the next line.
void setInteger(const QString &name, qint32 value)
{
    TRegistry registry;
    registry.openKey(SettingsKeys::Settings, true);
    registry.writeInteger(name, value);
    QVERIFY(registry.closeKey());
}

// The optional keeps a missing value apart from a stored 0. An empty one compares unequal to any
// number, so a check for 0 cannot pass just because nothing was saved.
std::optional<qint32> readInteger(const QString &key, const QString &name)
{
    TRegistry registry;
    registry.openKeyReadOnly(key);
    return registry.readInteger(name);
}

} // namespace

class TerminationTest : public QObject
{
    Q_OBJECT

private slots:
    // Starting from an empty store, a value found afterwards was written by the test that reads
    // it.
    void init() { clearSettings(); }

    void signalsCloseTheWindowOnce_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void signalsCloseTheWindowOnce()
    {
        QFETCH(int, signalNumber);
        auto window = createWindow({QStringLiteral("about:blank")});
        TerminationSignals termination;
        // Only one object at a time can hold the handlers, so this would fail if one from an
        // earlier test were still alive.
        QVERIFY(termination.isActive());
        TerminationSignals::closeWhenTheRunEnds(window.get(), &termination, 0);

        // The choices are stored counting from 0: ActionSuke1 as 0, ActionSuke2 as 1 and
        // ActionSuke3 as 2. The level checked below is therefore 2.
        parts(window).command(Command::ActionSuke3)->trigger();
        parts(window).command(Command::InnerPink)->trigger();
        const QString address = server().url(QStringLiteral("/page?title=Chosen")).toString();
        parts(window).addressBar()->setEditText(address);
        parts(window).command(Command::BrowseAction1)->trigger();
        window->move(33, 44);

        // raise() returns after the handler has run in this thread, but the window is closed
        // later, from the event loop. That is why the next check has to retry.
        QCOMPARE(::raise(signalNumber), 0);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(!parts(window).innerWindow());
        QCOMPARE(readInteger(SettingsKeys::Settings, SettingsKeys::SukeLevel), 2);
        QCOMPARE(readInteger(SettingsKeys::Settings, SettingsKeys::InnerType), 2);
        QCOMPARE(readInteger(SettingsKeys::Settings, SettingsKeys::WindowLeft), 33);
        QCOMPARE(readInteger(SettingsKeys::Settings, SettingsKeys::WindowTop), 44);
        // The stored count is the index of the last entry, not the number of entries: one address
        // gives 0, with the address itself under "0".
        QCOMPARE(readInteger(SettingsKeys::History, SettingsKeys::HistoryCount), 0);
        TRegistry history;
        history.openKeyReadOnly(SettingsKeys::History);
        QCOMPARE(history.readString(QStringLiteral("0")), address);

        // Closing again, by another signal or by hand, writes nothing more.
        setInteger(SettingsKeys::SukeLevel, 1);
        QCOMPARE(::raise(signalNumber), 0);
        QVERIFY(queuedCallsHaveRun()); // the signal's note has been read
        window->close();
        // The 1 written above is a marker. The window's own level is still 2, so a second run of
        // the saving would have replaced it.
        QCOMPARE(readInteger(SettingsKeys::Settings, SettingsKeys::SukeLevel), 1);
    }

    // A signal that comes while a dialog runs its own event loop: the closing sequence
    // would delete the view that runs a page's dialog on the stack. The dialogs are
    // cancelled, and the window closes once their loops have returned.
    void signalDuringADialogClosesOnceItHasEnded_data()
    {
        // The second column is the class of the modal widget that is showing when the signal is
        // raised. For the editor this is its question and not the editor form, which the watcher
        // passes over.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("shownClass");
        QTest::newRow("a JavaScript alert") << "alert" << "QMessageBox";
        QTest::newRow("an alert after every alert, for ever") << "alerts" << "QMessageBox";
        QTest::newRow("a JavaScript confirm") << "confirm" << "QMessageBox";
        QTest::newRow("a JavaScript prompt") << "prompt" << "QInputDialog";
        QTest::newRow("the page's file chooser") << "file" << "QFileDialog";
        QTest::newRow("a message box of ours in the bookmark editor") << "editor" << "QMessageBox";
        QTest::newRow("the About box") << "about" << "TAboutBox";
    }

    void signalDuringADialogClosesOnceItHasEnded()
    {
        QFETCH(QString, dialog);
        auto window = createWindow({QStringLiteral("about:blank")});
        TerminationSignals termination;
        TerminationSignals::closeWhenTheRunEnds(window.get(), &termination, 0);
        parts(window).command(Command::ActionSuke3)->trigger();
        window->move(51, 61);

        // Signalled from within the dialog's own loop, once the dialog shows.
        QString shown;
        // A modal dialog holds up the code that opened it but goes on running timers, so a polling
        // timer can act from inside the dialog's own loop.
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, window.get(), [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // Once a dialog has been noted nothing more is raised. In the row with endless alerts
            // a single signal therefore has to get through all of them.
            if (!modal || !shown.isEmpty())
                return;
            if (auto *editor = qobject_cast<TTreeForm1 *>(modal)) {
                // A question of the editor's own: two loops deep.
                editor->TreeView1->setCurrentItem(editor->TreeView1->topLevelItem(0)->child(0));
                // Deferred so that this slot returns before the question opens its loop. A later
                // tick then finds the message box as the active modal widget and raises the signal
                // there, with the editor's loop still running beneath it.
                QTimer::singleShot(0, editor, [editor] { editor->Delete1->trigger(); });
                return;
            }
            // Set before the signal is raised, since the text is also the flag that stops later
            // ticks.
            shown = QString::fromLatin1(modal->metaObject()->className());
            QCOMPARE(::raise(SIGTERM), 0);
        });
        watcher.start(20);
        const QString page = server().url(QStringLiteral("/dialog?kind=") + dialog).toString();
        parts(window).view(0)->Load(page);
        // The four script dialogs are not waited for, because the signal may close the window
        // before their page has finished loading. The others are started below and need the loaded
        // page first.
        if (dialog != QLatin1String("alert") && dialog != QLatin1String("alerts")
            && dialog != QLatin1String("confirm") && dialog != QLatin1String("prompt"))
            QVERIFY(waitForLoad(parts(window).view(0), page));
        if (dialog == QLatin1String("file")) {
            // A page may open a file chooser only in answer to a user's action, so real clicks are
            // sent. They stop as soon as a dialog is up or has already been signalled.
            QVERIFY(clickPageUntil(parts(window).view(0), QPoint(100, 100),
                                   [&] { return !shown.isEmpty() || QApplication::activeModalWidget(); }));
        } else if (dialog == QLatin1String("editor")) {
            // The watcher selects the first child of the editor's first tree item, so a bookmark
            // is added before the editor opens.
            parts(window).addressBar()->setEditText(QStringLiteral("unsaved"));
            parts(window).command(Command::AddBookmarkAction1)->trigger();
            // Triggering the command directly would block here inside the editor's loop. Deferred,
            // it runs from the event processing of the wait below, which also limits how long the
            // whole sequence may take.
            QTimer::singleShot(0, window.get(), [&] { parts(window).command(Command::BookmarkEditAction1)->trigger(); });
        } else if (dialog == QLatin1String("about")) {
            QTimer::singleShot(0, window.get(), [&] { parts(window).command(Command::About1)->trigger(); });
        }
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 30000);
        QFETCH(QString, shownClass);
        QCOMPARE(shown, shownClass);
        // The window being hidden is not enough: every dialog's loop must have returned as well.
        QVERIFY(!QApplication::activeModalWidget());
        // The level and position set before the dialog opened show that the closing sequence also
        // saved, and did not just hide the window.
        QCOMPARE(readInteger(SettingsKeys::Settings, SettingsKeys::SukeLevel), 2);
        QCOMPARE(readInteger(SettingsKeys::Settings, SettingsKeys::WindowLeft), 51);
        QCOMPARE(readInteger(SettingsKeys::Settings, SettingsKeys::WindowTop), 61);
    }

    void handlersGoWithTheirObject()
    {
        // With a null new action sigaction() only reports the current one, so looking at the
        // handlers does not change them.
        struct sigaction before = {};
        ::sigaction(SIGTERM, nullptr, &before);
        {
            TerminationSignals termination;
            struct sigaction during = {};
            ::sigaction(SIGTERM, nullptr, &during);
            QVERIFY(during.sa_handler != before.sa_handler);
            // One at a time: a second one does nothing.
            TerminationSignals second;
            // At the end of the block the inactive object is destroyed first, then the one that
            // installed the handlers. The comparison after the block covers both: the handler from
            // before must be back.
            QVERIFY(!second.isActive());
        }
        struct sigaction after = {};
        ::sigaction(SIGTERM, nullptr, &after);
        QVERIFY(after.sa_handler == before.sa_handler);
    }

    void aSignalBeforeTheConnectionIsNotLost()
    {
        auto window = createWindow({QStringLiteral("about:blank")});
        TerminationSignals termination;
        QCOMPARE(::raise(SIGTERM), 0);
        // The handler only leaves a note, which is read from the event loop; hence the retry. The
        // signal is thus fully received before anything is connected to it, and
        // closeWhenTheRunEnds() has to notice that by itself.
        QTRY_VERIFY(termination.hasReceived());
        TerminationSignals::closeWhenTheRunEnds(window.get(), &termination, 0);
        QTRY_VERIFY(!window->isVisible());
        // The store was cleared before the test, so the presence of a level, whatever its number,
        // shows that the closing sequence saved.
        QVERIFY(readInteger(SettingsKeys::Settings, SettingsKeys::SukeLevel).has_value());
    }

    void sessionEndSavesWithoutClosing()
    {
        auto window = createWindow({QStringLiteral("about:blank")});
        parts(window).command(Command::ActionSuke2)->trigger();
        parts(window).command(Command::InnerDarkBlueStripe)->trigger();
        parts(window).addressBar()->addItem(QStringLiteral("kept.example"));
        // The end of a session may still be called off, so this saves the state and leaves both
        // windows open and usable.
        window->saveForSessionEnd();
        QVERIFY(window->isVisible());
        QVERIFY(parts(window).innerWindow() && parts(window).innerWindow()->isVisible());
        QCOMPARE(readInteger(SettingsKeys::Settings, SettingsKeys::SukeLevel), 1);
        QCOMPARE(readInteger(SettingsKeys::Settings, SettingsKeys::InnerType), 3);
        QCOMPARE(readInteger(SettingsKeys::History, SettingsKeys::HistoryCount), 0);
        // The session went on: a later close writes the state then.
        parts(window).command(Command::ActionSuke1)->trigger();
        window->close();
        // Saving for the session end must not use up the one save of the closing sequence. If it
        // did, the 1 from above would still be stored here.
        QCOMPARE(readInteger(SettingsKeys::Settings, SettingsKeys::SukeLevel), 0);
    }

    void theProgramStoresItsStateWhenSignalled_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    // The same promise as in the tests above, but for the real program in its own process, from
    // reading the store at the start to its exit code.
    void theProgramStoresItsStateWhenSignalled()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir home;
        // The program gets its own home and XDG directories inside a temporary one, so it neither
        // reads nor changes the settings of the user who runs the tests.
        const QString config = home.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(config + QStringLiteral("/Tessaloft")));
        QFile storeFile(config + QStringLiteral("/Tessaloft/Mistpane.json"));
        QVERIFY(storeFile.open(QIODevice::WriteOnly));
        // The values differ from one another, so a mix-up between them would show. One key is
        // spelt in capitals to check that the program finds it all the same, and the count of 1
        // goes with the two entries "0" and "1".
        storeFile.write(R"({
            "SOFTWARE/Tessaloft/Mistpane/SukeLevel": 2,
            "Software/Tessaloft/Mistpane/InnerType": 1,
            "Software/Tessaloft/Mistpane/WindowLeft": 31,
            "Software/Tessaloft/Mistpane/WindowTop": 22,
            "Software/Tessaloft/Mistpane/WindowWidth": 640,
            "Software/Tessaloft/Mistpane/WindowHeight": 470,
            "Software/Tessaloft/Mistpane/History/count": 1,
            "Software/Tessaloft/Mistpane/History/0": "first.example",
            "Software/Tessaloft/Mistpane/History/1": "二番目 の 検索"
        })");
        // Closing writes out the buffered text, which must be on disk before the program starts.
        storeFile.close();

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        // The offscreen platform needs no display, so the test also runs where there is none.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        const QString address = server().url(QStringLiteral("/page?title=Run")).toString();
        program.start(QStringLiteral(MISTPANE_BINARY), {address});
        QVERIFY(program.waitForStarted());
        // Signalled once its handler is in place, that is once its window exists.
        QTRY_VERIFY_WITH_TIMEOUT(catches(program.processId(), signalNumber), 60000);
        // Sent any earlier, the signal would have its default effect and end the process at once,
        // with nothing saved.
        QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
        QVERIFY(program.waitForFinished(60000));
        // A process killed by the signal itself would be reported as CrashExit, so this shows that
        // the program ended by its own exit.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        const QJsonObject store = storeIn(config);
        const QString settings = SettingsKeys::Settings;
        const QString history = SettingsKeys::History;
        // The key keeps the spelling it was first written with.
        QCOMPARE(store.value(QStringLiteral("SOFTWARE/Tessaloft/Mistpane/SukeLevel")), QJsonValue(2));
        QCOMPARE(stored(store, settings, QStringLiteral("InnerType")), QJsonValue(1));
        QCOMPARE(stored(store, settings, QStringLiteral("WindowLeft")), QJsonValue(31));
        QCOMPARE(stored(store, settings, QStringLiteral("WindowTop")), QJsonValue(22));
        QCOMPARE(stored(store, settings, QStringLiteral("WindowWidth")), QJsonValue(640));
        QCOMPARE(stored(store, settings, QStringLiteral("WindowHeight")), QJsonValue(470));
        // The address given on the command line was opened but is not added to the history: the
        // count and both entries stay as they were.
        QCOMPARE(stored(store, history, QStringLiteral("count")), QJsonValue(1));
        QCOMPARE(stored(store, history, QStringLiteral("0")), QJsonValue(QStringLiteral("first.example")));
        QCOMPARE(stored(store, history, QStringLiteral("1")), QJsonValue(QStringLiteral("二番目 の 検索")));
    }

    // Last: quitting the application's loop ends this test program's too.
    void quittingTheApplicationClosesTheWindow()
    {
        auto window = createWindow({QStringLiteral("about:blank")});
        // Without a signals object the application's quitting is the only thing left that can
        // close the window.
        TerminationSignals::closeWhenTheRunEnds(window.get(), nullptr, 0);
        parts(window).command(Command::ActionSuke3)->trigger();
        parts(window).addressBar()->addItem(QStringLiteral("last.example"));
        // quit() has no effect before the loop runs, so it is posted to be the first thing that
        // exec() handles.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(!window->isVisible());
        QCOMPARE(readInteger(SettingsKeys::Settings, SettingsKeys::SukeLevel), 2);
        QCOMPARE(readInteger(SettingsKeys::History, SettingsKeys::HistoryCount), 0);
    }
};

MISTPANE_TEST_MAIN(TerminationTest)
#include "tst_termination.moc"
