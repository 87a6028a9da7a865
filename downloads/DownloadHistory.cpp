/*
 * Keeps the list of downloads, newest first, and mirrors it to a JSON file. readAtStart() fills
 * the list and gives out ids; after that add(), progress(), end() and remove() find entries by id,
 * change them in memory and emit a signal, and all but progress() hand the whole list to the
 * shared save worker. writeNow() waits for that worker. With an empty path everything works in
 * memory only and nothing is read or written. The free functions turn an entry into the words
 * shown for it.
 */
#include "downloads/DownloadHistory.h"

#include "downloads/DownloadRules.h"
#include "platform/DataFolders.h"
#include "platform/SaveWorker.h"
#include "platform/UserFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    // Gives the free functions a tr() of their own, whose translations are looked up under the
    // name DownloadHistory.
    Q_DECLARE_TR_FUNCTIONS(DownloadHistory)
};

constexpr int Version = 1;

// Indexed by the numeric value of State, so the order must follow the enumerators. The words also
// go into the file: if one is respelled, entries saved with the old word are skipped on reading.
const char *const StateNames[] = {"running", "done", "cancelled", "failed"};

QString stateName(DownloadEntry::State state)
{
    return QLatin1String(StateNames[int(state)]);
}

std::optional<DownloadEntry::State> stateNamed(const QString &name)
{
    for (int i = 0; i < 4; ++i) {
        if (name == QLatin1String(StateNames[i]))
            return DownloadEntry::State(i);
    }
    return std::nullopt;
}

// In units of 1024, as the completion dialog counts: "512 バイト", "293 KB", "1.9 MB".
QString bytesText(qint64 bytes)
{
    constexpr qint64 Kilo = 1024;
    if (bytes < Kilo)
        return Texts::tr("%1 バイト").arg(bytes);
    if (bytes < Kilo * Kilo)
        return completedSizeText(bytes);
    // Divided as double to keep the decimal: 1572864 bytes give "1.5 MB".
    if (bytes < Kilo * Kilo * Kilo)
        return QStringLiteral("%1 MB").arg(double(bytes) / (Kilo * Kilo), 0, 'f', 1);
    return QStringLiteral("%1 GB").arg(double(bytes) / (Kilo * Kilo * Kilo), 0, 'f', 1);
}

QString reasonText(int reason)
{
    // Dropped and Unfinished are this program's own reasons; other numbers are passed on to
    // interruptReasonText().
    switch (reason) {
    case DownloadEntry::Dropped:
        return Texts::tr("ダウンロードが打ち切られました");
    case DownloadEntry::Unfinished:
        return Texts::tr("プログラムが終わる前に完了しませんでした");
    default:
        return interruptReasonText(reason);
    }
}

} // namespace

QString DownloadEntry::name() const
{
    return QFileInfo(path).fileName();
}

QString downloadStateText(const DownloadEntry &entry)
{
    switch (entry.state) {
    case DownloadEntry::State::Running:
        if (entry.size > 0) {
            // Clamped because more may arrive than was announced: 300 bytes of 200 would give 150
            // %, and show as 100 %.
            const qint64 percent = std::clamp<qint64>(entry.received * 100 / entry.size, 0, 100);
            return Texts::tr("ダウンロード中 %1% (%2 / %3)")
                    .arg(percent)
                    .arg(bytesText(entry.received), bytesText(entry.size));
        }
        return Texts::tr("ダウンロード中 (%1)").arg(bytesText(entry.received));
    case DownloadEntry::State::Done:
        return Texts::tr("完了");
    case DownloadEntry::State::Cancelled:
        return Texts::tr("中止");
    case DownloadEntry::State::Failed:
        return Texts::tr("失敗: %1").arg(reasonText(entry.reason));
    }
    return QString();
}

// A finished download may truly have size 0, so there only a negative size counts as unknown and
// falls back to the bytes received. In the other states 0 counts as unknown as well.
QString downloadSizeText(const DownloadEntry &entry)
{
    if (entry.state == DownloadEntry::State::Done)
        return bytesText(entry.size >= 0 ? entry.size : entry.received);
    if (entry.size > 0)
        return bytesText(entry.size);
    return entry.received > 0 ? bytesText(entry.received) : Texts::tr("不明");
}

DownloadHistory::DownloadHistory(const QString &path, QObject *parent)
    : QObject(parent), m_path(path)
{
    setObjectName(QStringLiteral("DownloadHistory"));
}

QString DownloadHistory::defaultPath()
{
    return DataFolders::paths().product + QStringLiteral("/Downloads.json");
}

// Returns an empty text when the list was read or there is no file yet, otherwise a message for
// the user. Ids are not stored but given out afresh in list order, so they hold for one run only,
// and a lower id does not mean an older download.
QString DownloadHistory::readAtStart()
{
    if (m_path.isEmpty())
        return QString();
    UserFile::removeLeftovers(m_path);
    const UserFile::ReadResult read = UserFile::read(m_path, MaxBytes);
    if (read.status == UserFile::ReadStatus::Missing)
        return QString();
    if (read.status == UserFile::ReadStatus::Read) {
        if (std::optional<QList<DownloadEntry>> entries = fromBytes(read.bytes)) {
            m_entries = *entries;
            for (DownloadEntry &entry : m_entries)
                entry.id = m_nextId++;
            return QString();
        }
    }
    // There, but no list we can read: it is kept for the user, and a new one begins.
    QString error;
    const QString aside = UserFile::keepUnreadable(m_path, read, &error);
    return aside.isEmpty()
            ? Texts::tr("ダウンロードの一覧 %1 を読めませんでした。%2").arg(m_path, error)
            : Texts::tr("ダウンロードの一覧 %1 を読めませんでした。%2 に移して残しました。")
                      .arg(m_path, aside);
}

// Hands out a copy: later progress does not show in it, and changing it does not change the list.
std::optional<DownloadEntry> DownloadHistory::entry(quint64 id) const
{
    const int index = indexOf(id);
    return index < 0 ? std::nullopt : std::optional(m_entries.at(index));
}

quint64 DownloadHistory::add(const QString &path, const QString &address, qint64 size)
{
    DownloadEntry entry;
    entry.id = m_nextId++;
    entry.path = path;
    entry.address = address;
    entry.size = size;
    entry.started = QDateTime::currentDateTimeUtc();
    m_entries.prepend(entry);
    // The list is trimmed before any signal goes out, so a receiver of added() already sees it
    // without the dropped entries, whose removed() signals follow.
    const QList<quint64> dropped = trim();
    emit added(entry.id);
    for (quint64 id : dropped)
        emit removed(id);
    save();
    return entry.id;
}

// Not saved, as progress comes often; the bytes received reach the file with the next change that
// is saved. A size of 0 or less leaves the known size in place.
void DownloadHistory::progress(quint64 id, qint64 received, qint64 size)
{
    const int index = indexOf(id);
    if (index < 0 || !m_entries[index].isRunning())
        return;
    m_entries[index].received = received;
    if (size > 0)
        m_entries[index].size = size;
    emit changed(id);
}

void DownloadHistory::end(quint64 id, DownloadEntry::State state, int reason)
{
    const int index = indexOf(id);
    // Only the first end counts: once the entry has left Running, a later call cannot overwrite
    // its state or reason.
    if (index < 0 || !m_entries[index].isRunning() || state == DownloadEntry::State::Running)
        return;
    m_entries[index].state = state;
    m_entries[index].reason = reason;
    emit changed(id);
    save();
}

void DownloadHistory::remove(quint64 id)
{
    const int index = indexOf(id);
    // A running download cannot be taken off the list; it has to end first.
    if (index < 0 || m_entries[index].isRunning())
        return;
    m_entries.removeAt(index);
    emit removed(id);
    save();
}

bool DownloadHistory::writeNow(QString *error)
{
    if (m_path.isEmpty())
        return true;
    // Every change was handed to the save worker as it came: waiting for it is enough, and
    // a run that changed nothing writes nothing.
    const SaveWorker::Result result = SaveWorker::shared().waitFor(m_path);
    if (error)
        *error = result.error;
    return result.ok;
}

int DownloadHistory::indexOf(quint64 id) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id == id)
            return i;
    }
    return -1;
}

QList<quint64> DownloadHistory::trim()
{
    QList<quint64> dropped;
    // Goes from the oldest entry to the newest and passes over running ones, so the list may stay
    // above MaxEntries while too many are running. Taking out entry i shifts only entries already
    // looked at, so none is skipped.
    for (int i = m_entries.size() - 1; i >= 0 && m_entries.size() > MaxEntries; --i) {
        if (!m_entries[i].isRunning())
            dropped.append(m_entries.takeAt(i).id);
    }
    return dropped;
}

void DownloadHistory::save()
{
    if (m_path.isEmpty())
        return;
    // The lambda holds its own copy of the list, so changes made after this call do not reach what
    // it writes. The copy is cheap, since QList shares its data until one side changes.
    SaveWorker::shared().save(
            m_path, [entries = m_entries] { return toBytes(entries); }, this,
            [this](const SaveWorker::Result &result) {
                if (!result.ok)
                    emit saveFailed(result.error);
            });
}

QByteArray DownloadHistory::toBytes(const QList<DownloadEntry> &entries)
{
    QJsonArray list;
    for (const DownloadEntry &entry : entries) {
        // Sizes are stored as doubles, which are exact up to 2^53 bytes.
        list.append(QJsonObject{
                {QStringLiteral("path"), entry.path},
                {QStringLiteral("address"), entry.address},
                {QStringLiteral("size"), double(entry.size)},
                {QStringLiteral("received"), double(entry.received)},
                {QStringLiteral("state"), stateName(entry.state)},
                {QStringLiteral("reason"), entry.reason},
                {QStringLiteral("started"), entry.started.toString(Qt::ISODate)},
        });
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), Version},
                                     {QStringLiteral("downloads"), list}})
            .toJson();
}

// Gives nothing when the file as a whole is not a list of this version; a missing version reads as
// 0 and is refused too. A single bad entry costs only itself.
std::optional<QList<DownloadEntry>> DownloadHistory::fromBytes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("version")).toInt() != Version
        || !root.value(QStringLiteral("downloads")).isArray())
        return std::nullopt;
    QList<DownloadEntry> entries;
    for (const QJsonValue &value : root.value(QStringLiteral("downloads")).toArray()) {
        const QJsonObject object = value.toObject();
        DownloadEntry entry;
        entry.path = object.value(QStringLiteral("path")).toString();
        const std::optional<DownloadEntry::State> state =
                stateNamed(object.value(QStringLiteral("state")).toString());
        if (entry.path.isEmpty() || !state)
            continue; // an entry we cannot show; the others still can
        entry.address = object.value(QStringLiteral("address")).toString();
        // A missing or non-numeric size becomes -1, which is shown as unknown, not as an empty
        // file.
        entry.size = qint64(object.value(QStringLiteral("size")).toDouble(-1));
        entry.received = std::max<qint64>(0, qint64(object.value(QStringLiteral("received")).toDouble()));
        entry.state = *state;
        entry.reason = object.value(QStringLiteral("reason")).toInt();
        entry.started = QDateTime::fromString(object.value(QStringLiteral("started")).toString(),
                                              Qt::ISODate);
        // An entry saved as running belongs to an earlier run, so no download is left to end it.
        // Left as Running, it could not be removed or trimmed.
        if (entry.state == DownloadEntry::State::Running) {
            entry.state = DownloadEntry::State::Failed;
            entry.reason = DownloadEntry::Unfinished;
        }
        entries.append(entry);
        // Entries are stored newest first, so stopping here leaves out the oldest.
        if (entries.size() == DownloadHistory::MaxEntries)
            break;
    }
    return entries;
}
