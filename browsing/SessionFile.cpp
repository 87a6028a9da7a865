/*
 * Turns the open tabs into compact JSON and back, and decides at a start what becomes of the file
 * found. Writing goes through bounded(), which trims each tab and then the whole; reading checks
 * each address and history again. Both ways shift the selected index by the tabs left out before
 * it. A separate mark file tells readAtStart() that the tabs are to be offered rather than
 * restored.
 */
#include "browsing/SessionFile.h"

#include "browsing/HistoryStream.h"
#include "platform/DataFolders.h"
#include "platform/PageAddresses.h"
#include "platform/UserFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SessionFile)
};
} // namespace

namespace SessionFile {

namespace {
constexpr int Version = 1;
// A title is shown shortened; a page's may be megabytes.
constexpr qsizetype MaxTitleChars = 4096;

// What the command line would open: a web address or a local file, within the bounds.
bool mayRestore(const QString &address)
{
    if (address.isEmpty() || address.size() > MaxAddressChars)
        return false;
    const QUrl url(address, QUrl::TolerantMode);
    return PageAddresses::isWebAddress(url) || (url.isLocalFile() && !url.toLocalFile().isEmpty());
}
} // namespace

QString path()
{
    return DataFolders::paths().product + QStringLiteral("/Session.json");
}

// Works on a copy in two passes: each tab's own bounds first, then the common budget. A title is
// cut and an oversized history emptied, but an address is never shortened, since a cut one would
// name another page: its tab goes instead.
Session bounded(const Session &session)
{
    Session kept = session;
    kept.tabs.clear();
    int selected = session.selected;
    for (int i = 0; i < session.tabs.size(); ++i) {
        SessionTab tab = session.tabs[i];
        if (tab.address.size() > MaxAddressChars) {
            // The comparison counts as 0 or 1: with tab 3 selected and tab 1 dropped, the
            // selection becomes 2. It uses the index as given, not the one already shifted.
            selected -= i < session.selected;
            continue;
        }
        tab.title.truncate(MaxTitleChars);
        if (tab.history.size() > MaxTabHistoryBytes)
            tab.history.clear();
        kept.tabs.append(tab);
    }
    const auto total = [&kept] {
        qint64 bytes = 0;
        // As written: UTF-8 (up to three bytes a character here), the history in base64.
        for (const SessionTab &tab : kept.tabs)
            bytes += (tab.address.size() + tab.title.size()) * 3 + tab.history.size() * 4 / 3;
        return bytes;
    };
    // Only many tabs near their bounds get here; each round drops the largest.
    while (total() > BudgetBytes) {
        // Ten tabs with histories of 4 MB count as about 53 MB; three rounds empty three of them
        // and reach about 37 MB, below the budget of 40.
        auto largest = std::max_element(kept.tabs.begin(), kept.tabs.end(),
                                        [](const SessionTab &a, const SessionTab &b) {
                                            return a.history.size() < b.history.size();
                                        });
        if (largest != kept.tabs.end() && !largest->history.isEmpty()) {
            largest->history.clear();
            continue;
        }
        // No history is left by now, so a whole tab must go. Each round empties a history or
        // removes a tab, and no tabs count as 0 bytes, so the loop ends.
        largest = std::max_element(kept.tabs.begin(), kept.tabs.end(),
                                   [](const SessionTab &a, const SessionTab &b) {
                                       return a.address.size() < b.address.size();
                                   });
        if (largest - kept.tabs.begin() < selected)
            --selected;
        kept.tabs.erase(largest);
    }
    // With no tabs left the upper bound is 0, not -1, which keeps the range valid for qBound(). If
    // the selected tab itself was dropped, the index now means the next one kept, or the last.
    kept.selected = qBound(0, selected, qMax(int(kept.tabs.size()) - 1, 0));
    return kept;
}

QByteArray toBytes(const Session &whole)
{
    const Session session = bounded(whole);
    QJsonArray tabs;
    for (const SessionTab &tab : session.tabs) {
        tabs.append(QJsonObject{
                {QStringLiteral("address"), tab.address},
                {QStringLiteral("title"), tab.title},
                {QStringLiteral("zoom"), tab.zoom},
                {QStringLiteral("history"), QString::fromLatin1(tab.history.toBase64())},
        });
    }
    const QJsonObject root{
            {QStringLiteral("version"), Version},
            {QStringLiteral("closedNormally"), session.closedNormally},
            {QStringLiteral("selected"), session.selected},
            {QStringLiteral("tabs"), tabs},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<Session> fromBytes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("version")).toInt() != Version
        || !root.value(QStringLiteral("tabs")).isArray())
        return std::nullopt;
    Session session;
    session.closedNormally = root.value(QStringLiteral("closedNormally")).toBool();
    const int selected = root.value(QStringLiteral("selected")).toInt();
    int leftOutBeforeSelected = 0;
    const QJsonArray tabs = root.value(QStringLiteral("tabs")).toArray();
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        const QJsonObject tab = tabs.at(i).toObject();
        const QString address = tab.value(QStringLiteral("address")).toString();
        if (!mayRestore(address)) {
            leftOutBeforeSelected += i < selected;
            continue;
        }
        const auto decoded = QByteArray::fromBase64Encoding(
                tab.value(QStringLiteral("history")).toString().toLatin1());
        QByteArray history = decoded ? *decoded : QByteArray();
        // Earlier runs kept the empty history of a tab killed before its first load
        // committed; that tab simply loads its address.
        if (HistoryStream::isEmpty(history))
            history.clear();
        if (!history.isEmpty() && !HistoryStream::isSound(history)) {
            history.clear();
            ++session.historiesDropped;
        }
        session.tabs.append({address, tab.value(QStringLiteral("title")).toString().left(MaxTitleChars),
                             history, qBound(25, tab.value(QStringLiteral("zoom")).toInt(100), 500)});
    }
    if (session.tabs.isEmpty())
        return std::nullopt;
    // With 4 selected in the file and two tabs left out before it, the result is 2. A stray number
    // is forced into range; the list holds at least one tab here.
    session.selected = qBound(0, selected - leftOutBeforeSelected, int(session.tabs.size()) - 1);
    return session;
}

StartRead readAtStart(const QString &path, bool afterNormalClose)
{
    UserFile::removeLeftovers(path);
    const UserFile::ReadResult read = UserFile::read(path, MaxBytes);
    StartRead result;
    if (read.status == UserFile::ReadStatus::Missing)
        return result;
    if (read.status == UserFile::ReadStatus::Read) {
        if (std::optional<Session> session = fromBytes(read.bytes)) {
            // Without the closing write of a normal close the flag is still false, and the tabs
            // come back. When they are not wanted, the result stays empty, but the file was
            // readable and is not moved aside.
            if (!session->closedNormally || afterNormalClose) {
                if (session->historiesDropped > 0)
                    result.message = Texts::tr("前回開いていたタブのうち %1 個は、戻る・進むの履歴を"
                                               "復元できませんでした。そのタブは表示していたページだけを開きます。")
                                             .arg(session->historiesDropped);
                // This must be read before the new start calls markRestoreUnsettled(): that writes
                // the same mark, and the start would then take its own for the last run's.
                result.offerOnly = lastRestoreUnsettled();
                result.session = std::move(session);
            }
            return result;
        }
    }
    // There, but no session we can read: it is kept for the user, and a new one begins.
    QString error;
    // Both a failed read and bytes that fromBytes() refuses end up here. An empty name back means
    // nothing was moved, and the message then gives the error instead.
    const QString aside = UserFile::keepUnreadable(path, read, &error);
    result.message = aside.isEmpty()
            ? Texts::tr("前回開いていたタブの記録 %1 を読めませんでした。%2").arg(path, error)
            : Texts::tr("前回開いていたタブの記録 %1 を読めませんでした。%2 に移して残しました。")
                      .arg(path, aside);
    return result;
}

QString unsettledMarkPath()
{
    return DataFolders::paths().product + QStringLiteral("/Session.restoring");
}

bool markRestoreUnsettled(QString *error)
{
    // Before the first restored page is asked for: a crash at once must find it.
    return UserFile::save(unsettledMarkPath(), QByteArrayLiteral("restoring\n"), error);
}

void markRestoreSettled()
{
    // Only a plain file is removed; a link or a folder of that name stays.
    const QFileInfo mark(unsettledMarkPath());
    if (mark.isFile() && !mark.isSymLink())
        QFile::remove(mark.filePath());
}

bool lastRestoreUnsettled()
{
    return QFileInfo(unsettledMarkPath()).isFile();
}

} // namespace SessionFile
