/*
 * Keeps the bookmark tree of the run and moves it between file and memory. A background read
 * leaves its result in the pending members; finishLoading(), reached by the posted call or by the
 * first method that needs the set, joins the reader and passes the result to apply(). The pending
 * members have no lock, so they may be touched only after that join. Changes act on m_root and end
 * with changed(). Saves pass through queueSave(), which first sees to the target's old content and
 * then gives the save worker a snapshot.
 */
#include "bookmarks/BookmarkStore.h"

#include "platform/DataFolders.h"

#include "platform/IdleThread.h"
#include "platform/SaveWorker.h"
#include "platform/UserFile.h"

#include <QDir>
#include <QFileInfo>

#include <utility>
#include <vector>

BookmarkStore::BookmarkStore(QObject *parent)
    : QObject(parent), m_root(std::make_shared<BookmarkItem>())
{
    setObjectName(QStringLiteral("BookmarkStore"));
}

BookmarkStore::~BookmarkStore()
{
    dropPendingRead(); // the reader writes into this store
}

QString BookmarkStore::startPath(const QString &recorded, const QString &programFolder,
                                 bool valuesLost)
{
    if (valuesLost && QFileInfo(savePath()).isFile())
        return savePath();
    if (!recorded.isEmpty() && QFileInfo(recorded).isFile())
        return recorded;
    // Returned without a check that it exists; a missing file is left for the read to deal with.
    return programFolder + QStringLiteral("BookMarks.html");
}

QString BookmarkStore::savePath()
{
    return DataFolders::paths().product
            + QStringLiteral("/BookMarks.html");
}

// Touches no member, so it can run on the reader thread. keepError stays empty when no copy was
// tried, which lets apply() tell "not needed" from "failed".
BookmarkStore::Read BookmarkStore::readAndKeepAside(const QString &path)
{
    Read read{BookmarkFile::readFile(path), {}, {}};
    using BookmarkFile::ReadStatus;
    const ReadStatus status = read.result.status;
    // What could not be read is copied aside now, before anything can replace it. A FIFO
    // or device is not copied (that could block); no save replaces it either.
    if (status == ReadStatus::Partial || status == ReadStatus::Empty
        || (status == ReadStatus::Unreadable && QFileInfo(path).isFile()))
        read.keptAside = UserFile::copyAside(path, QStringLiteral(".unreadable-"), &read.keepError);
    return read;
}

void BookmarkStore::removeLeftovers()
{
    UserFile::removeLeftovers(savePath());
}

QStringList BookmarkStore::load(const QString &path)
{
    dropPendingRead(); // overtaken by this read
    return apply(path, readAndKeepAside(path));
}

void BookmarkStore::loadInBackground(const QString &path)
{
    dropPendingRead();
    // Set before the thread is made, which reads it without a lock.
    m_pendingPath = path;
    m_reader = std::make_unique<IdleThread>([this] {
        m_pendingResult = readAndKeepAside(m_pendingPath);
        // Posted events die with the store, whose destructor waits for this thread.
        QMetaObject::invokeMethod(this, &BookmarkStore::finishLoading, Qt::QueuedConnection);
    });
}

// A finishLoading() call the reader has already posted may still arrive afterwards; if no new read
// has begun, it finds m_reader null and does nothing.
void BookmarkStore::dropPendingRead()
{
    if (!m_reader)
        return;
    m_reader->join();
    m_reader.reset();
    m_pendingResult = {};
    m_pendingPath.clear();
}

void BookmarkStore::finishLoading()
{
    if (!m_reader)
        return; // taken in already, by whatever needed the set first
    m_reader->join();
    // Reset before apply(), whose changed() may lead a receiver back through root() into this
    // method; the inner call then returns at once instead of joining again.
    m_reader.reset();
    const QStringList messages = apply(m_pendingPath, std::exchange(m_pendingResult, {}));
    m_pendingPath.clear();
    emit loaded(messages);
}

// Takes a finished read in as the new set. The members are all in place before changed() goes out,
// so a receiver that asks the store sees the new tree and its status together.
QStringList BookmarkStore::apply(const QString &path, Read read)
{
    BookmarkFile::ReadResult &result = read.result;
    // Empty when the file does not exist, and then equal to no existing target in keepAside().
    m_readPath = QFileInfo(path).canonicalFilePath();
    m_readStatus = result.status;
    m_keptAside = read.keptAside;
    m_readKeptAside = !read.keptAside.isEmpty();
    // The former tree is destroyed here unless a snapshot still shares it.
    m_root = std::shared_ptr<BookmarkItem>(std::move(result.root));
    // The file's fate first: the reader's own messages may be many.
    QStringList messages;
    using BookmarkFile::ReadStatus;
    if (result.status == ReadStatus::Unreadable) {
        qWarning("BookmarkStore: %s could not be read: %s", qPrintable(path),
                 qPrintable(result.error));
        messages.append(tr("ブックマークファイル %1 を読み込めませんでした（%2）。")
                                .arg(path, result.error));
    } else if (result.status == ReadStatus::Empty) {
        messages.append(tr("ブックマークファイル %1 は空でした。").arg(path));
    } else if (result.status == ReadStatus::Partial) {
        messages.append(tr("ブックマークファイル %1 の一部を読み込めませんでした。"
                                       "読み込めた項目だけを表示します。")
                                .arg(path));
    }
    if (!read.keptAside.isEmpty())
        messages.append(tr("元のファイルは %1 として残しました。").arg(read.keptAside));
    else if (!read.keepError.isEmpty())
        messages.append(tr("元のファイルを別名で残せませんでした（%1）。このファイルに"
                                       "は保存しません。")
                                .arg(read.keepError));
    messages += result.messages;
    emit changed();
    return messages;
}

// Without the wait, a call during the first background read would answer Missing, the member's
// initial value.
BookmarkFile::ReadStatus BookmarkStore::readStatus()
{
    finishLoading();
    return m_readStatus;
}

// Walks depth first, with a stack of folders and the index of the next child in each. A link A, a
// folder holding B, and a link C give A, B, C.
QList<BookmarkLink> BookmarkStore::links()
{
    QList<BookmarkLink> found;
    // Without recursion: a set may be thousands of folders deep.
    std::vector<std::pair<const BookmarkItem *, qsizetype>> path{{&root(), 0}};
    while (!path.empty()) {
        auto &[folder, next] = path.back();
        if (next >= folder->count()) {
            path.pop_back();
            continue;
        }
        // The index moves on before a folder is pushed: emplace_back() may reallocate the stack,
        // after which folder and next refer to nothing.
        const BookmarkItem *item = folder->child(next++);
        switch (item->kind()) {
        case BookmarkItem::Kind::Link:
            found.append({item->hint, item->caption});
            break;
        case BookmarkItem::Kind::Folder:
            path.emplace_back(item, 0);
            break;
        case BookmarkItem::Kind::Separator:
            break;
        }
    }
    return found;
}

const BookmarkItem &BookmarkStore::root()
{
    finishLoading();
    return *m_root;
}

// The item returned belongs to the tree and lasts until the set is replaced, so callers must not
// delete or keep it beyond that.
BookmarkItem *BookmarkStore::appendLink(const QString &title, const QString &address)
{
    finishLoading();
    BookmarkItem *item = m_root->append(BookmarkItem::createLink(title, address));
    emit changed();
    return item;
}

BookmarkItem *BookmarkStore::appendFolder(std::unique_ptr<BookmarkItem> folder)
{
    finishLoading();
    BookmarkItem *item = m_root->append(std::move(folder));
    emit changed();
    return item;
}

// The entry list fixes what a save writes, and the shared tree keeps those entries alive. A
// snapshot of three entries still lists three after a fourth is appended, and outlives a
// replace().
BookmarkStore::Snapshot BookmarkStore::snapshot()
{
    finishLoading();
    return {m_root, m_root->children()};
}

// Receivers of changed() must drop pointers into the old tree without following them, as it may
// already be destroyed.
void BookmarkStore::replace(std::unique_ptr<BookmarkItem> root)
{
    finishLoading(); // a late read must not overwrite what the editor gave
    m_root = std::shared_ptr<BookmarkItem>(std::move(root));
    emit changed();
}

// Decides whether replacing target would lose bookmarks; true means the save may go on. If the
// program's own file was read whole at start and the target is another, non-empty file, that
// target is first copied with ".previous-" in its name. The next save to it finds it in
// m_writtenPath and makes no copy, once the earlier save has succeeded.
bool BookmarkStore::keepAside(const QString &target, QString *error)
{
    const QFileInfo info(target);
    // Nothing there, or not a file: UserFile::save refuses to replace the latter.
    if (!info.isFile())
        return true;
    const QString canonical = info.canonicalFilePath();
    if (canonical == m_writtenPath)
        return true;
    const bool readHere = canonical == m_readPath;
    // Its content is in the set already, or in the copy made when it was read.
    if (readHere && (m_readStatus == BookmarkFile::ReadStatus::Whole || m_readKeptAside))
        return true;
    // An unread file of zero bytes holds nothing to keep.
    if (!readHere && info.size() == 0)
        return true;

    // Not read at all (another file was read at start), or read only in part.
    const QString suffix = readHere ? QStringLiteral(".unreadable-") : QStringLiteral(".previous-");
    QString copyError;
    const QString copy = UserFile::copyAside(target, suffix, &copyError);
    // No copy, no save: the caller gives up, and the old file stays in place.
    if (copy.isEmpty()) {
        if (error)
            *error = tr("%1 を別名で残せませんでした: %2").arg(target, copyError);
        return false;
    }
    m_keptAside = copy;
    qWarning("BookmarkStore: %s holds bookmarks not read at start; kept as %s before saving over it",
             qPrintable(target), qPrintable(copy));
    emit keptAside(tr("以前のブックマークファイルを %1 として残しました。").arg(copy));
    return true;
}

// error must not be null, as the folder check writes to it directly; both callers pass a local
// string.
bool BookmarkStore::queueSave(const QString &path, bool tellWhenDone, QString *error)
{
    // Comes before keepAside(), which judges the target by the path and status of the read.
    finishLoading();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = tr("フォルダ %1 を作れません").arg(folder);
        return false;
    }
    if (!keepAside(path, error))
        return false;
    // The snapshot is taken now, on the calling thread, while the text is produced later by the
    // worker. Changes made in between go into the next save.
    const auto produce = [taken = snapshot()] { return BookmarkFile::write(taken.entries); };
    // save() waits for the result itself and emits saved() on its own, so it needs no callback.
    if (!tellWhenDone) {
        SaveWorker::shared().save(path, produce);
        return true;
    }
    SaveWorker::shared().save(
            path, produce, this, [this, path](const SaveWorker::Result &result) {
                if (result.ok) {
                    // Recorded only after success, since the path of a new file cannot be resolved
                    // until the file exists, and a failed save leaves the old content unprotected
                    // by this run's writing.
                    m_writtenPath = QFileInfo(path).canonicalFilePath();
                    emit saved(path);
                } else {
                    emit saveFailed(result.error);
                }
            });
    return true;
}

void BookmarkStore::saveInBackground(const QString &path)
{
    QString error;
    if (!queueSave(path, true, &error)) {
        qWarning("BookmarkStore: saving %s failed: %s", qPrintable(path), qPrintable(error));
        emit saveFailed(error);
    }
}

bool BookmarkStore::save(const QString &path, QString *error)
{
    QString reason;
    if (!queueSave(path, false, &reason)) {
        qWarning("BookmarkStore: saving %s failed: %s", qPrintable(path), qPrintable(reason));
        if (error)
            *error = reason;
        return false;
    }
    // Blocks the caller until the worker is done with this path.
    const SaveWorker::Result result = SaveWorker::shared().waitFor(path);
    if (!result.ok) {
        if (error)
            *error = result.error;
        return false;
    }
    m_writtenPath = QFileInfo(path).canonicalFilePath();
    emit saved(path);
    return true;
}
