#pragma once

#include "bookmarks/BookmarkExchange.h"
#include "platform/UserFile.h"

#include <QObject>
#include <memory>

class BookmarkStore;
class QThread;

// Bookmarks brought in from and taken out to other browsers, in the exchange format
// (BookmarkExchange). A file is read and parsed on a thread of its own and written on the
// save worker, so that a large one holds the window up for neither; one import at a time.
class BookmarkTransfer : public QObject
{
    Q_OBJECT
public:
    explicit BookmarkTransfer(BookmarkStore *store, QObject *parent = nullptr);
    ~BookmarkTransfer() override; // waits for a read under way

    // Larger files are no export of bookmarks: not read.
    static constexpr qint64 MaxImportBytes = 256 * 1024 * 1024;

    bool importing() const { return m_busy; }
    // Everything the file holds goes into a new folder of that name at the end of the set,
    // which is then saved; finished() says how many entries came, and how many were left out.
    void importFile(const QString &path, const QString &folderName);
    // The whole set; finished() says how many entries went, or why none did.
    void exportFile(const QString &path);

signals:
    void finished(bool ok, const QString &message);

private:
    void importRead(const QString &path);

    BookmarkStore *m_store;
    bool m_busy = false;
    QThread *m_reader = nullptr;
    // Filled by the reader; read here once it has finished.
    UserFile::ReadResult m_file;
    BookmarkExchange::Imported m_imported;
};
