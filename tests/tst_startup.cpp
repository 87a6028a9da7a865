// Start-up: the data folders, the style, a start that cannot make its folders, and the
// hidden dialogs made once the start page is in.
#include "app/MainUnit.h"
#include "app/Startup.h"
#include "app/StartupDialogs.h"
#include "bookmarks/TreeEditForm.h"
#include "dialogs/TPasswordDlg.h"
#include "downloads/TOKHelpBottomDlg.h"
#include "downloads/TProgressDlg.h"
#include "platform/DataFolders.h"
#include "resources/Resources.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace TestSupport;

// Checks start-up at two levels: the folder, dialog and style code is called directly in this
// process, while a start that must fail runs the built program as a child and judges it by its
// exit and its error output. The folder tests work under a temporary directory that goes away at
// the end of the test. The dialog test holds a window and a separate dialogs object side by side,
// because the moment the dialogs appear and the moment they go are both under test.
class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void foldersAreCreatedParentFirstAndReused()
    {
        QTemporaryDir home;
        // This folder does not exist yet, so create() has to make it too, although the list
        // compared below names just the three folders under it.
        const QString appData = home.filePath(QStringLiteral("share"));
        const DataFolders::Paths folders = DataFolders::paths(appData);
        QCOMPARE(folders.cache, appData + QStringLiteral("/Tessaloft/Mistpane/cache"));

        const DataFolders::CreateResult first = DataFolders::create(appData);
        QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
        // Comparing lists also compares their order, so this fails if a child is reported ahead of
        // its parent.
        QCOMPARE(first.created, (QStringList{folders.maker, folders.product, folders.cache}));

        QFile kept(folders.cache + QStringLiteral("/entry"));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("cached");
        // Closed here because the same QFile is opened again for reading below, and open() fails
        // on a file that is already open.
        kept.close();

        const DataFolders::CreateResult second = DataFolders::create(appData);
        QVERIFY(second.error.isEmpty());
        QVERIFY(second.created.isEmpty());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("cached"));
    }

    void onlyMissingFoldersAreCreated()
    {
        QTemporaryDir home;
        const DataFolders::Paths folders = DataFolders::paths(home.path());
        // mkpath() makes the maker folder on the way to the product folder, which leaves the cache
        // folder as the one thing to create.
        QVERIFY(QDir().mkpath(folders.product));
        const DataFolders::CreateResult result = DataFolders::create(home.path());
        QCOMPARE(result.created, QStringList{folders.cache});
    }

    void aFolderThatCannotBeMadeIsAnError()
    {
        QTemporaryDir home;
        // A file where the maker folder belongs.
        QFile blocker(home.filePath(QStringLiteral("Tessaloft")));
        // Opening for writing is what puts the empty file on disk; a directory of the same name
        // can't be made while it is there.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const DataFolders::CreateResult result = DataFolders::create(home.path());
        QVERIFY(result.error.contains(home.filePath(QStringLiteral("Tessaloft"))));
        // The first level is already blocked, so nothing below it may be reported as made.
        QVERIFY(result.created.isEmpty());
    }

    void programStopsBeforeAnyWindowWhenFoldersCannotBeMade()
    {
        QTemporaryDir home;
        const QString dataHome = home.filePath(QStringLiteral("data"));
        QFile blocker(dataHome); // a file where the data folder belongs
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        // Lets the child run on a machine without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(MISTPANE_BINARY), {QStringLiteral("about:blank")});
        // A program that got past the folders and opened its window would keep running, and
        // waitForFinished() would return false after 60 seconds.
        QVERIFY(program.waitForFinished(60000));
        // Tells a deliberate exit from a crash, which the non-zero code alone would not.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY(program.exitCode() != 0);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("フォルダを作成できません")), qPrintable(errors));
        // The start must end before it leaves a folder of its own under the redirected
        // configuration folder.
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("config/Tessaloft"))));
    }

    void hiddenDialogsAreMadeOnceTheStartPageIsIn_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("loads");
        // The delay of 1500 ms leaves time to see that no dialog exists while the page is still
        // being waited for.
        QTest::newRow("a page") << server().url(QStringLiteral("/slow?title=Late&ms=1500")).toString()
                                << true;
        // Nothing listens on port 1: the load fails.
        QTest::newRow("a failed load") << QStringLiteral("http://127.0.0.1:1/") << false;
    }

    void hiddenDialogsAreMadeOnceTheStartPageIsIn()
    {
        QFETCH(QString, start);
        QFETCH(bool, loads);
        // Counts visible windows instead of looking for certain dialogs, so whichever one flashes
        // up and stays changes the number.
        const auto visibleTopLevels = [] {
            int count = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                count += w->isVisible() ? 1 : 0;
            return count;
        };
        std::unique_ptr<TForm1> window = createWindow({start});
        const int shownBefore = visibleTopLevels();
        // The optional lets the test destroy the dialogs with reset() while the window lives on.
        std::optional<StartupDialogs> dialogs(std::in_place, window.get(), parts(window).view(0));
        QVERIFY(!dialogs->created());
        if (loads) {
            // The page is asked for and still on its way (it is answered 1.5 s later).
            QVERIFY(server().waitForRequest(QStringLiteral("/slow?title=Late&ms=1500")));
            // Rules out that the dialogs were merely posted to the event loop at construction and
            // would come with its next turn.
            QVERIFY(queuedCallsHaveRun());
            QVERIFY(!dialogs->created());
            QVERIFY(waitForLoad(parts(window).view(0), start));
        }
        // The row with the failed load comes straight here: a start page that can't be loaded must
        // bring the dialogs too.
        QTRY_VERIFY_WITH_TIMEOUT(dialogs->created(), 4000); // before the latest moment
        // Made, hidden, and once only (a later load makes none).
        QCOMPARE(window->findChildren<TTreeForm1 *>().size(), 1);
        QStringList made;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TPasswordDlg *>(w) || qobject_cast<TProgressDlg *>(w)
                || qobject_cast<TOKHelpBottomDlg *>(w))
                made.append(w->objectName());
        // topLevelWidgets() promises no order. A dialog made twice would show up as an extra name
        // and fail the comparison.
        made.sort();
        QCOMPARE(made, (QStringList{QStringLiteral("OKHelpBottomDlg"), QStringLiteral("PasswordDlg"),
                                    QStringLiteral("ProgressDlg")}));
        QCOMPARE(visibleTopLevels(), shownBefore);
        parts(window).view(0)->Load(server().url(QStringLiteral("/page?title=Again")).toString());
        QVERIFY(waitForLoad(parts(window).view(0), server().url(QStringLiteral("/page")).toString()));
        QCOMPARE(window->findChildren<TTreeForm1 *>().size(), 1);
        // Gone with the run, before the main window.
        dialogs.reset();
        // No events run between reset() and this check, so the form has to be deleted within
        // reset() itself.
        QVERIFY(window->findChildren<TTreeForm1 *>().isEmpty());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TPasswordDlg *>(w) && !qobject_cast<TProgressDlg *>(w));
    }

    void styleIsAppliedByName()
    {
        initMistpaneResources();
        // The style sheet belongs to the whole application; emptied here, it shows below whether
        // the failed call left it alone.
        qApp->setStyleSheet(QString());
        QString error;
        QVERIFY(!Startup::applyVisualStyle(QStringLiteral("NoSuchStyle"), &error));
        QVERIFY(error.contains(QStringLiteral("NoSuchStyle")));
        QVERIFY(qApp->styleSheet().isEmpty());
        QVERIFY(Startup::applyVisualStyle(QStringLiteral("Mistpane"), &error));
        // Looks for a rule inside the sheet, so a call that returns true without applying anything
        // fails.
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("QTabBar::tab")));
    }
};

MISTPANE_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
