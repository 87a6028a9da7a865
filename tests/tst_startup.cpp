// Start-up: the data folders, the style, and a start that cannot make its folders.
#include "app/Startup.h"
#include "resources/Resources.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void foldersAreCreatedParentFirstAndReused()
    {
        QTemporaryDir home;
        const QString appData = home.filePath(QStringLiteral("share"));
        const Startup::DataFolders folders = Startup::dataFolders(appData);
        QCOMPARE(folders.cache, appData + QStringLiteral("/Tessaloft/Mistpane/cache"));

        const Startup::FolderResult first = Startup::createDataFolders(appData);
        QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
        QCOMPARE(first.created, (QStringList{folders.maker, folders.product, folders.cache}));

        QFile kept(folders.cache + QStringLiteral("/entry"));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("cached");
        kept.close();

        const Startup::FolderResult second = Startup::createDataFolders(appData);
        QVERIFY(second.error.isEmpty());
        QVERIFY(second.created.isEmpty());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("cached"));
    }

    void onlyMissingFoldersAreCreated()
    {
        QTemporaryDir home;
        const Startup::DataFolders folders = Startup::dataFolders(home.path());
        QVERIFY(QDir().mkpath(folders.product));
        const Startup::FolderResult result = Startup::createDataFolders(home.path());
        QCOMPARE(result.created, QStringList{folders.cache});
    }

    void aFolderThatCannotBeMadeIsAnError()
    {
        QTemporaryDir home;
        // A file where the maker folder belongs.
        QFile blocker(home.filePath(QStringLiteral("Tessaloft")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const Startup::FolderResult result = Startup::createDataFolders(home.path());
        QVERIFY(result.error.contains(home.filePath(QStringLiteral("Tessaloft"))));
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
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(MISTPANE_BINARY), {QStringLiteral("about:blank")});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY(program.exitCode() != 0);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("フォルダを作成できません")), qPrintable(errors));
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("config/Tessaloft"))));
    }

    void styleIsAppliedByName()
    {
        initMistpaneResources();
        qApp->setStyleSheet(QString());
        QString error;
        QVERIFY(!Startup::applyVisualStyle(QStringLiteral("NoSuchStyle"), &error));
        QVERIFY(error.contains(QStringLiteral("NoSuchStyle")));
        QVERIFY(qApp->styleSheet().isEmpty());
        QVERIFY(Startup::applyVisualStyle(QStringLiteral("Mistpane"), &error));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("QTabBar::tab")));
    }
};

MISTPANE_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
