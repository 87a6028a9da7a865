#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// One download as the list shows it and keeps it: never the file's contents.
struct DownloadEntry
{
    enum class State { Running, Done, Cancelled, Failed };

    quint64 id = 0; // unique in the list
    QString path;    // where it is saved
    QString address; // where it came from
    qint64 size = -1; // announced; -1 when unknown
    qint64 received = 0;
    State state = State::Running;
    // Why it failed: the engine's interrupt reason (QWebEngineDownloadRequest), or one of
    // ours below; words only when shown, so that the file is the same in every language.
    int reason = 0;
    static constexpr int Dropped = -1;    // the engine dropped the download
    static constexpr int Unfinished = -2; // running when the program ended
    QDateTime started;

    QString name() const;
    bool isRunning() const { return state == State::Running; }
    bool operator==(const DownloadEntry &) const = default;
};

// "ダウンロード中 45% (900 KB / 2.0 MB)", "完了", "中止", "失敗: <the reason in words>".
QString downloadStateText(const DownloadEntry &entry);
// The size, or what has come of it while the download runs: "2.0 MB", "512 バイト".
QString downloadSizeText(const DownloadEntry &entry);

// The downloads of this run and of earlier ones, newest first, at most MaxEntries (the
// oldest ended ones go first; a running one never goes). It is kept on disk in a file of
// ours, written off the user-interface thread whenever an entry begins, ends or goes.
class DownloadHistory : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxEntries = 100;
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;

    // path: the file it is kept in; empty keeps it in memory only.
    explicit DownloadHistory(const QString &path, QObject *parent = nullptr);

    // "Downloads.json" in the data folder.
    static QString defaultPath();

    // Reads what earlier runs left. A file that is there but cannot be read is moved aside
    // ("<name>.unreadable-<date>-<time>"); the answer is then a message for the user.
    QString readAtStart();

    QList<DownloadEntry> entries() const { return m_entries; }
    std::optional<DownloadEntry> entry(quint64 id) const;

    // A new running download, at the top; answers its id.
    quint64 add(const QString &path, const QString &address, qint64 size);
    void progress(quint64 id, qint64 received, qint64 size);
    void end(quint64 id, DownloadEntry::State state, int reason = 0);
    // Removes an ended entry (a running one stays).
    void remove(quint64 id);

    // Waits until every change is written; false (with the reason) when the last write
    // failed.
    bool writeNow(QString *error = nullptr);

    static QByteArray toBytes(const QList<DownloadEntry> &entries);
    // Nothing when the bytes are no list of ours. A download that was running when the
    // file was written did not end with that run: it is read as failed.
    static std::optional<QList<DownloadEntry>> fromBytes(const QByteArray &bytes);

signals:
    void added(quint64 id);
    void changed(quint64 id);
    void removed(quint64 id);
    // A write failed; the file on disk stays as it was (the reason).
    void saveFailed(const QString &error);

private:
    int indexOf(quint64 id) const;
    // Drops the oldest ended entries beyond MaxEntries; answers their ids.
    QList<quint64> trim();
    void save();

    QString m_path;
    QList<DownloadEntry> m_entries;
    quint64 m_nextId = 1;
};
