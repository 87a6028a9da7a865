#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The open tabs, kept on disk while the program runs so that they come back after a crash:
// each tab's address, title, back/forward history and zoom, in order, and the selected one.
struct SessionTab
{
    QString address;
    QString title;
    QByteArray history; // as HistoryBytes makes it; empty when the tab has none yet
    int zoom = 100;     // percent
    bool operator==(const SessionTab &) const = default;
};

struct Session
{
    QList<SessionTab> tabs;
    int selected = 0;
    // Written last by a normal close: then nothing is restored at the next start.
    bool closedNormally = false;
    bool operator==(const Session &) const = default;
};

namespace SessionFile {

// "Session.json" in the data folder.
QString path();
constexpr qint64 MaxBytes = 64 * 1024 * 1024;

QByteArray toBytes(const Session &session);
// Nothing when the bytes are no session of ours; a session that holds no tab is none.
std::optional<Session> fromBytes(const QByteArray &bytes);

struct StartRead
{
    std::optional<Session> session; // only when the last run did not close normally
    QString message; // a file that could not be read and was kept aside: for the user
};
// Reads the session left by the last run: a file that is there but cannot be read is
// moved aside ("Session.json.unreadable-<date>-<time>"), and the message says so.
StartRead readAtStart(const QString &path);

} // namespace SessionFile
