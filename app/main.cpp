#include "app/CommandLine.h"
#include "app/KeyTable.h"
#include "app/Language.h"
#include "app/MainUnit.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/StartupDialogs.h"
#include "app/TerminationSignals.h"
#include "app/WindowParts.h"
#include "platform/DataFolders.h"
#include "platform/HeapTrim.h"
#include "platform/TRegistry.h"
#include "platform/Version.h"
#include "platform/WindowSystem.h"
#include "resources/ImageList.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QWebEngineProfile>

#include <cstdio>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(main)
};
} // namespace

int main(int argc, char *argv[])
{
    QStringList commandLine;
    for (int i = 0; i < argc; ++i)
        commandLine.append(QString::fromLocal8Bit(argv[i]));
    const Language language = chosenLanguage(commandLine, QProcessEnvironment::systemEnvironment());
    // Help and version need neither a display nor the engine: only the language's texts.
    if (commandLineReply(commandLine, QLatin1String(MistpaneVersion))) {
        QCoreApplication texts(argc, argv);
        Startup::useLanguage(language);
        const std::optional<QString> reply =
                commandLineReply(commandLine, QLatin1String(MistpaneVersion), keyTableHelp());
        std::fputs(reply->toLocal8Bit().constData(), stdout);
        return 0;
    }

    Startup::prepareEngineProcess();
    // In a Wayland session, through XWayland: Wayland clients cannot be see-through.
    const QString platform = WindowSystem::platformToUse(QProcessEnvironment::systemEnvironment());
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform.toLatin1());
        std::fprintf(stderr, "mistpane: a Wayland session: running through XWayland (%s) so that "
                             "see-through can show; QT_QPA_PLATFORM chooses otherwise.\n",
                     qPrintable(platform));
    }
    QApplication app(argc, argv);
    initMistpaneResources();
    QApplication::setOrganizationName(QStringLiteral("Tessaloft"));
    QApplication::setApplicationName(QStringLiteral("Mistpane"));
    QApplication::setApplicationVersion(QLatin1String(MistpaneVersion));
    QApplication::setWindowIcon(ImageList::programIcon());
    QApplication::setDesktopFileName(QStringLiteral("mistpane"));
    Startup::useLanguage(language);

    QStringList arguments = withoutLanguageOption(QApplication::arguments());
    arguments.removeFirst();
    // The lock lives in the data folder: it must be there (made when missing, nothing in
    // it touched).
    const DataFolders::CreateResult folders =
            DataFolders::create(DataFolders::applicationDataFolder());
    if (!folders.error.isEmpty()) {
        Startup::showError(folders.error);
        return 1;
    }
    // A second start hands its address to the running program and touches no file.
    QString lockError;
    const QString lockName = SingleInstance::nameFor(
            TRegistry::storageLocation(),
            DataFolders::paths().product, &lockError);
    if (lockName.isEmpty()) {
        Startup::showError(lockError);
        return 1;
    }
    // The lock belongs to the profile: two starts on one data folder exclude each other
    // whatever their runtime folders.
    SingleInstance instance(lockName, DataFolders::paths().product + QStringLiteral("/Mistpane.lock"));
    switch (instance.start(startAddressFromCommandLine(arguments, QString()))) {
    case SingleInstance::Role::HandedOver:
        return 0;
    case SingleInstance::Role::Unanswered:
        Startup::showError(Texts::tr("Mistpane は既に起動していますが、応答がありません。"));
        return 1;
    case SingleInstance::Role::NoLock:
        Startup::showError(Texts::tr("Mistpane のロックファイル %1 を作成できません。")
                                   .arg(instance.lockFileName()));
        return 1;
    case SingleInstance::Role::First:
        break;
    }

    const DataFolders::Paths paths = DataFolders::paths();
    QWebEngineProfile *profile = Startup::createEngineProfile(paths.cache, nullptr);

    QString styleError;
    if (!Startup::applyVisualStyle(QStringLiteral("Mistpane"), &styleError))
        Startup::showError(styleError);

    int exitCode = 0;
    {
        TForm1 mainWindow(profile, arguments);
        // Only now: the engine, started by the window's first view, resets these signals.
        TerminationSignals terminationSignals;
        TerminationSignals::closeWhenTheRunEnds(&mainWindow, &terminationSignals, 1);
        StartupDialogs dialogs(&mainWindow, WindowParts(mainWindow).view(0));
        mainWindow.show();
        QObject::connect(&instance, &SingleInstance::openRequested, &mainWindow,
                         &TForm1::openFromAnotherStart, Qt::DirectConnection);
        instance.deliver();
        // What building the window used and freed goes back to the system.
        HeapTrim::requestSoon();
        exitCode = QApplication::exec();
        instance.stopListening();
    }
    // Every page is gone with the main window; only now may the profile go.
    delete profile;
    // Until the engine has let go of the profile's folder, at the process's end.
    instance.keepLockUntilExit();
    return exitCode;
}
