#include "app/Startup.h"

#include "appearance/ProgramStyle.h"
#include "platform/LocalFileConfinement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <QWebEngineProfile>

#include <csignal>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Startup)
};
} // namespace
#endif

namespace Startup {

void prepareEngineProcess()
{
#ifdef Q_OS_UNIX
    // A write past the file-size limit would end the program; ignored, it fails with
    // EFBIG, and the save that made it keeps the old file and says so. (The engine puts
    // it back to its default when it starts: ignored again then.)
    std::signal(SIGXFSZ, SIG_IGN);
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        std::fputs("mistpane: running as root: the engine's sandbox is switched off.\n", stderr);
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
#endif
    // Qt WebEngine shares OpenGL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QWebEngineProfile *createEngineProfile(const QString &cacheFolder, QObject *parent)
{
    // The paths are set before any page of the profile exists. Local files are served for
    // "file" addresses by the engine itself.
    auto *profile = new QWebEngineProfile(QStringLiteral("Mistpane"), parent);
#ifdef Q_OS_UNIX
    // Starting, the engine put every signal back to its default.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    profile->setCachePath(cacheFolder);
    profile->setUrlRequestInterceptor(new LocalFileConfinement(profile));
    return profile;
}

void useLanguage(Language language)
{
    // What an earlier call installed goes first.
    // The application may be a bare QCoreApplication (--help): not qApp, a QApplication.
    QCoreApplication *application = QCoreApplication::instance();
    for (QTranslator *translator : application->findChildren<QTranslator *>(QStringLiteral("MistpaneTranslator"))) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    const auto install = [application](const QString &file, const QString &folder) {
        auto *translator = new QTranslator(application);
        translator->setObjectName(QStringLiteral("MistpaneTranslator"));
        if (translator->load(file, folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    };
    if (language == Language::English) {
        // Our texts from our catalogue; Qt's and the engine's are English already.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        install(QStringLiteral("mistpane_en"), QStringLiteral(":/translations"));
        return;
    }
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // Qt's own texts (dialog buttons) from Debian's catalogue; the engine's menus (the
    // page's context menu) from ours, as Debian ships none for them.
    install(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    install(QStringLiteral("webengine_ja"), QStringLiteral(":/translations"));
}

void useJapanese()
{
    useLanguage(Language::Japanese);
}

bool applyVisualStyle(const QString &name, QString *error)
{
    QFile style(QStringLiteral(":/styles/%1.qss").arg(name));
    if (!style.open(QIODevice::ReadOnly)) {
        if (error)
            *error = Texts::tr("スタイル「%1」を適用できません。").arg(name);
        return false;
    }
    QApplication::setStyle(new ProgramStyle);
    qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    return true;
}

void showError(const QString &text)
{
    std::fprintf(stderr, "mistpane: %s\n", qPrintable(text));
    // With no screen (offscreen, minimal) there is nobody to close a dialog.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        QMessageBox::critical(nullptr, QStringLiteral("Mistpane"), text);
}

} // namespace Startup
