#pragma once

#include "bookmarks/BookmarkFile.h"
#include "bookmarks/BookmarkLink.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class IdleThread;

// The bookmark set of the run and its file: where it is read from at start and where it is
// saved. A file that was not read whole is copied aside before a save replaces it, so no
// save destroys bookmarks. Saves run on the save worker from a snapshot taken here: the
// set's entries are never changed once in it (a change adds at the top level or replaces
// the whole set), so a snapshot is the list of top-level entries and a share of the tree.
// Where the file was saved is for the window to record (saved()).
class BookmarkStore : public QObject
{
    Q_OBJECT
public:
    explicit BookmarkStore(QObject *parent = nullptr);
    ~BookmarkStore() override;

    // Which file to read at the start: the path recorded in the settings if a file exists
    // there, else "BookMarks.html" in the program's folder (given with its trailing
    // separator). When the settings could not be read (valuesLost), the recorded path is
    // lost with them: the file this program saves is the user's, if it is there.
    static QString startPath(const QString &recorded, const QString &programFolder,
                             bool valuesLost);
    // Where the set is always saved: the product folder of the application-data folder.
    static QString savePath();
    // Removes what saves killed at their rename left beside savePath(). At the start only.
    static void removeLeftovers();

    // Replaces the set with the entries of the file; answers the messages to show the user.
    // A file not read whole (or empty) is copied aside at once as ".unreadable-<date-time>".
    QStringList load(const QString &path);
    // The same, with the file read on a worker thread that runs only while the processor
    // has nothing else to do, so that a large set holds up neither the window nor the
    // first page; loaded() hands over the messages. Until the read is in, whatever reads,
    // changes or saves the set first waits for it, so nothing ever sees or saves the set
    // the file is about to replace.
    void loadInBackground(const QString &path);
    BookmarkFile::ReadStatus readStatus();

    // Writes the whole set to path (created with its folders) on the save worker; saved()
    // or saveFailed() tells how it went. On failure the earlier file stays as it was.
    void saveInBackground(const QString &path);
    // The same, waiting until the file is written (at close, and for tests).
    bool save(const QString &path, QString *error = nullptr);
    // The copy made of a file not read whole, or of one a save replaced without having read
    // it; empty if none was needed.
    QString keptAsidePath() const { return m_keptAside; }

    const BookmarkItem &root();
    // Every link of the set, at every depth, in menu order.
    QList<BookmarkLink> links();
    BookmarkItem *appendLink(const QString &title, const QString &address);
    // A whole folder (an import) at the end of the top level.
    BookmarkItem *appendFolder(std::unique_ptr<BookmarkItem> folder);

    // The top-level entries as they stand now, alive with the tree they hang in: any
    // thread may read them while the set goes on changing.
    struct Snapshot
    {
        std::shared_ptr<const BookmarkItem> tree;
        QList<const BookmarkItem *> entries;
    };
    Snapshot snapshot();
    void replace(std::unique_ptr<BookmarkItem> root);

signals:
    // The set was replaced or grew; items handed out before a replacement are gone.
    void changed();
    // A read begun by loadInBackground() is in; messages as load() answers them.
    void loaded(const QStringList &messages);
    // A save copied a file aside that had not been read (what to tell the user).
    void keptAside(const QString &message);
    // A save of the set is in the file at path, or could not be written (why).
    void saved(const QString &path);
    void saveFailed(const QString &error);

private:
    struct Read
    {
        BookmarkFile::ReadResult result;
        QString keptAside; // where a file not read whole was copied at once
        QString keepError; // why it could not be
    };
    // Reads the file and copies it aside if it was not read whole; any thread.
    static Read readAndKeepAside(const QString &path);
    // Copies aside what must be kept, makes the folder, and queues the save; false (with
    // the reason) when the save cannot even be queued.
    bool queueSave(const QString &path, bool tellWhenDone, QString *error);
    // Takes a pending background read in, waiting for it if need be.
    void finishLoading();
    // Waits for a pending background read, if any, and drops it.
    void dropPendingRead();
    QStringList apply(const QString &path, Read read);
    bool keepAside(const QString &target, QString *error);

    std::unique_ptr<IdleThread> m_reader; // reads m_pendingPath into m_pendingResult
    QString m_pendingPath;
    Read m_pendingResult;

    std::shared_ptr<BookmarkItem> m_root; // shared with saves still running
    QString m_readPath;    // the file read at start, symbolic links resolved
    BookmarkFile::ReadStatus m_readStatus = BookmarkFile::ReadStatus::Missing;
    QString m_writtenPath; // the file this run wrote last: replacing it loses nothing
    QString m_keptAside;
    bool m_readKeptAside = false; // the file read was copied aside when it was read
};
