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
    // Read only: tabs whose kept history was not sound, come back from their address alone.
    int historiesDropped = 0;
    bool operator==(const Session &) const = default;
};

namespace SessionFile {

// "Session.json" in the data folder.
QString path();
constexpr qint64 MaxBytes = 64 * 1024 * 1024;
// What one tab may add: an address as long as the engine takes (2 MB), and a history of at
// most this many bytes; a larger history is dropped and the tab comes back from its address.
constexpr qsizetype MaxAddressChars = 2 * 1024 * 1024;
constexpr qsizetype MaxTabHistoryBytes = 4 * 1024 * 1024;
// What all tabs together may fill, well below what the reader takes (base64 makes a third
// more): past it, the largest histories go first, then the tabs with the longest addresses.
constexpr qint64 BudgetBytes = 40 * 1024 * 1024;

// The session as it may be kept: each tab within its bounds, all within the budget, so
// that no tab can cost the others their place.
Session bounded(const Session &session);
// Of the session bounded().
QByteArray toBytes(const Session &session);
// Nothing when the bytes are no session of ours; a session that holds no tab is none. A tab
// on anything but a web address or a local file (the engine's own pages, another scheme)
// is left out; a history that is not sound (HistoryStream) is dropped and counted.
std::optional<Session> fromBytes(const QByteArray &bytes);

// A start that restores tabs marks so first, and the mark goes once the run has reached a
// normal state (RestoreSettledMs after the restore) or closes normally. A start that finds
// the mark restored before and did not get that far (a crash, a kill, a hang): it must not
// restore again by itself.
constexpr int RestoreSettledMs = 30000;
QString unsettledMarkPath();
bool markRestoreUnsettled(QString *error = nullptr);
void markRestoreSettled();
bool lastRestoreUnsettled();

struct StartRead
{
    std::optional<Session> session; // only when the last run did not close normally, or asked
    QString message; // a file that could not be read and was kept aside: for the user
    // The last start restored tabs and ended before it settled: offer them, restore nothing.
    bool offerOnly = false;
};
// Reads the session left by the last run: a file that is there but cannot be read is
// moved aside ("Session.json.unreadable-<date>-<time>"), and the message says so; so do
// histories that had to be dropped. The tabs of a run that closed normally come too when
// the user chose to start with them (afterNormalClose).
StartRead readAtStart(const QString &path, bool afterNormalClose = false);

} // namespace SessionFile
