/*
 * Builds a HOME folder for a measured program and the environment that points the program at it.
 * prepare runs in the driver: it makes the folders, writes the bookmark file if the HOME is
 * populated, then starts a child process in that environment to fill the settings store through
 * writeStore. Both sides agree on the bookmark file because prepare derives its path from dir and
 * writeStore from HOME, which environment sets to dir.
 */
#include "BenchHome.h"

#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace BenchHome {

QString bookmarkPath(const QString &dir)
{
    return dir + QStringLiteral("/.local/share/Tessaloft/Mistpane/BookMarks.html");
}

QProcessEnvironment environment(const QString &dir, const QString &display)
{
    // The caller's XDG folders would win over HOME and lead the program to the real user's files,
    // so they are removed and the defaults below HOME apply. Without WAYLAND_DISPLAY, and with xcb
    // set, windows go to the given X display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_STATE_HOME", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), dir);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

bool prepare(const QString &dir, Kind kind, const QString &homePage, const QString &self,
             const QSize &windowSize)
{
    for (const char *sub : {".config", ".local/share", ".cache", "runtime"})
        QDir().mkpath(dir + QLatin1Char('/') + QLatin1String(sub));
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(dir + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (kind == Kind::Populated) {
        QDir().mkpath(QFileInfo(bookmarkPath(dir)).path());
        if (!writeBookmarkFile(bookmarkPath(dir), BookmarkEntries))
            return false;
    }
    // The child gets an empty DISPLAY, so writing the store has to work without opening a window.
    QProcess child;
    child.setProcessEnvironment(environment(dir, QString()));
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(self, {QStringLiteral("--write-store"), dir,
                       kind == Kind::Populated ? QStringLiteral("populated") : QStringLiteral("fresh"),
                       homePage,
                       QStringLiteral("%1x%2").arg(windowSize.width()).arg(windowSize.height())});
    // False if the child cannot start, takes over 30 seconds, crashes or ends with a code other
    // than 0.
    return child.waitForFinished(30000) && child.exitStatus() == QProcess::NormalExit
            && child.exitCode() == 0;
}

bool writeStore(Kind kind, const QString &homePage, const QSize &windowSize)
{
    TRegistry registry;
    if (!registry.openKey(SettingsKeys::Settings, true))
        return false;
    registry.writeString(SettingsKeys::DefaultURL, homePage);
    // The window draws its own frame: its stored size is its outer size.
    registry.writeInteger(SettingsKeys::WindowLeft, 0);
    registry.writeInteger(SettingsKeys::WindowTop, 0);
    registry.writeInteger(SettingsKeys::WindowWidth, windowSize.width());
    registry.writeInteger(SettingsKeys::WindowHeight, windowSize.height());
    if (kind == Kind::Populated) {
        registry.writeString(SettingsKeys::BookMark, bookmarkPath(qEnvironmentVariable("HOME")));
        registry.writeInteger(SettingsKeys::SukeLevel, 1);
        registry.writeInteger(SettingsKeys::InnerType, 1); // water blue: the inner window shows
    }
    // The settings are closed and waited for before the same object opens the history key, and a
    // fresh HOME is complete at this point.
    if (!registry.closeKey() || !TRegistry::waitForSaves())
        return false;
    if (kind == Kind::Fresh)
        return true;

    if (!registry.openKey(SettingsKeys::History, true))
        return false;
    // Even numbers become addresses and odd ones search words, so both kinds of entry are present:
    // 98 is page98.html, 99 is a search.
    for (int i = HistoryEntries - 1; i >= 0; --i) {
        const QString entry = i % 2 == 0
                ? QStringLiteral("http://127.0.0.1/history/page%1.html").arg(i)
                : QStringLiteral("検索の言葉 %1").arg(i);
        registry.writeString(QString::number(i), entry);
    }
    // The stored value is the highest index, not the number of entries: 99 for entries 0 to 99.
    registry.writeInteger(SettingsKeys::HistoryCount, HistoryEntries - 1);
    return registry.closeKey() && TRegistry::waitForSaves();
}

bool writeBookmarkFile(const QString &path, int entries)
{
    // QSaveFile puts the file in place only at commit, so a failure on the way leaves no
    // half-written bookmark file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(-1);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("root"));
    int written = 0;
    // The folder itself, each link and the separator all count as entries. For 150 entries, folder
    // 0 takes 1 + 98 + 1 = 100; folder 1 takes 1 + 49 and ends without a separator, as the total
    // is reached.
    for (int folder = 0; written < entries; ++folder) {
        xml.writeStartElement(QStringLiteral("dir"));
        xml.writeAttribute(QStringLiteral("title"), QStringLiteral("フォルダ %1").arg(folder));
        ++written;
        for (int link = 0; link < 98 && written < entries; ++link, ++written) {
            xml.writeStartElement(QStringLiteral("a"));
            xml.writeAttribute(QStringLiteral("href"),
                               QStringLiteral("http://127.0.0.1/bookmark/%1/%2.html").arg(folder).arg(link));
            xml.writeCharacters(QStringLiteral("ブックマーク %1 の %2 番目のページ").arg(folder).arg(link));
            xml.writeEndElement();
        }
        if (written < entries) {
            xml.writeEmptyElement(QStringLiteral("hr"));
            ++written;
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return file.commit();
}

} // namespace BenchHome
