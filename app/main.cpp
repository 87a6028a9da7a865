#include "app/MainUnit.h"
#include "app/Startup.h"
#include "platform/HeapTrim.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QWebEngineProfile>

int main(int argc, char *argv[])
{
    Startup::prepareEngineProcess();
    QApplication app(argc, argv);
    initMistpaneResources();
    QApplication::setOrganizationName(QStringLiteral("Tessaloft"));
    QApplication::setApplicationName(QStringLiteral("Mistpane"));
    QApplication::setApplicationVersion(QStringLiteral("2.2.0.32"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/mistpane.svg")));
    QApplication::setDesktopFileName(QStringLiteral("mistpane"));
    Startup::useJapanese();

    const Startup::FolderResult folders =
            Startup::createDataFolders(Startup::applicationDataFolder());
    if (!folders.error.isEmpty()) {
        Startup::showError(folders.error);
        return 1;
    }
    const Startup::DataFolders paths = Startup::dataFolders(Startup::applicationDataFolder());
    QWebEngineProfile *profile = Startup::createEngineProfile(paths.cache, nullptr);

    QString styleError;
    if (!Startup::applyVisualStyle(QStringLiteral("Mistpane"), &styleError))
        Startup::showError(styleError);

    int exitCode = 0;
    {
        QStringList arguments = QApplication::arguments();
        arguments.removeFirst();
        TForm1 mainWindow(profile, arguments);
        // The dialogs that live for the whole run are created here, after the main window.
        mainWindow.show();
        // What building the window used and freed goes back to the system.
        HeapTrim::requestSoon();
        exitCode = QApplication::exec();
    }
    // Every page is gone with the main window; only now may the profile go.
    delete profile;
    return exitCode;
}
