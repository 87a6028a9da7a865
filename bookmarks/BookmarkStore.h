#pragma once

#include "bookmarks/BookmarkFile.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class IdleThread;

// The bookmark set of the run and its file: where it is read from at start, where it is
// saved, and the "BookMark" value that records the file last written. A file that was not
// read whole is copied aside before a save replaces it, so no save destroys bookmarks.
class BookmarkStore : public QObject
{
    Q_OBJECT
public:
    explicit BookmarkStore(QObject *parent = nullptr);
    ~BookmarkStore() override;

    // The path recorded in "BookMark" if a file exists there, else "BookMarks.html" in the
    // program's folder (given with its trailing separator).
    static QString startPath(const QString &programFolder);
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

    // Writes the whole set to path (created with its folders), then records path in
    // "BookMark". On failure the earlier file and the value stay as they were.
    bool save(const QString &path, QString *error = nullptr);
    // The copy made of a file not read whole, or of one a save replaced without having read
    // it; empty if none was needed.
    QString keptAsidePath() const { return m_keptAside; }

    const BookmarkItem &root();
    BookmarkItem *appendLink(const QString &title, const QString &address);
    void replace(std::unique_ptr<BookmarkItem> root);

signals:
    // The set was replaced or grew; items handed out before a replacement are gone.
    void changed();
    // A read begun by loadInBackground() is in; messages as load() answers them.
    void loaded(const QStringList &messages);
    // A save copied a file aside that had not been read (what to tell the user).
    void keptAside(const QString &message);

private:
    struct Read
    {
        BookmarkFile::ReadResult result;
        QString keptAside; // where a file not read whole was copied at once
        QString keepError; // why it could not be
    };
    // Reads the file and copies it aside if it was not read whole; any thread.
    static Read readAndKeepAside(const QString &path);
    // Takes a pending background read in, waiting for it if need be.
    void finishLoading();
    // Waits for a pending background read, if any, and drops it.
    void dropPendingRead();
    QStringList apply(const QString &path, Read read);
    bool keepAside(const QString &target, QString *error);

    std::unique_ptr<IdleThread> m_reader; // reads m_pendingPath into m_pendingResult
    QString m_pendingPath;
    Read m_pendingResult;

    std::unique_ptr<BookmarkItem> m_root;
    QString m_readPath;    // the file read at start, symbolic links resolved
    BookmarkFile::ReadStatus m_readStatus = BookmarkFile::ReadStatus::Missing;
    QString m_writtenPath; // the file this run wrote last: replacing it loses nothing
    QString m_keptAside;
    bool m_readKeptAside = false; // the file read was copied aside when it was read
};
