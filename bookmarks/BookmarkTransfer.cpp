/*
 * Brings a bookmark file in as a new folder and writes the set out to a chosen file, reporting
 * both through finished(). An import has two halves: a thread fills m_file and m_imported, then
 * importRead() takes them over, adds the folder to the store and starts a save. An export needs no
 * thread here, as it gives a snapshot to the save worker. m_busy admits one import at a time and
 * does not hold back exports.
 */
#include "bookmarks/BookmarkTransfer.h"

#include "bookmarks/BookmarkStore.h"
#include "platform/SaveWorker.h"

#include <QFileInfo>
#include <QThread>
#include <vector>

namespace {

struct Counts
{
    int links = 0;
    int folders = 0;
    int separators = 0;
};

// Uses a list of its own instead of recursion, so deep nesting costs no call stack. It visits
// entries back to front, which does not matter for totals: a link beside a folder of two links and
// a separator gives 3 links, 1 folder, 1 separator.
Counts countOf(const QList<const BookmarkItem *> &entries)
{
    Counts counts;
    std::vector<const BookmarkItem *> left(entries.begin(), entries.end());
    while (!left.empty()) {
        const BookmarkItem *item = left.back();
        left.pop_back();
        switch (item->kind()) {
        case BookmarkItem::Kind::Link:
            ++counts.links;
            break;
        case BookmarkItem::Kind::Separator:
            ++counts.separators;
            break;
        case BookmarkItem::Kind::Folder:
            ++counts.folders;
            for (qsizetype i = 0; i < item->count(); ++i)
                left.push_back(item->child(i));
            break;
        }
    }
    return counts;
}

} // namespace

BookmarkTransfer::BookmarkTransfer(BookmarkStore *store, QObject *parent) : QObject(parent), m_store(store)
{
}

BookmarkTransfer::~BookmarkTransfer()
{
    // Set only while an import is under way. The thread writes into members of this object, so it
    // must end before they are destroyed.
    if (m_reader) {
        m_reader->wait();
        delete m_reader;
    }
}

void BookmarkTransfer::importFile(const QString &path, const QString &folderName)
{
    // A second request is dropped without a finished() signal; callers can ask importing() first.
    if (m_busy)
        return;
    m_busy = true;
    m_reader = QThread::create([this, path, folderName] {
        m_file = UserFile::read(path, MaxImportBytes);
        if (m_file.status == UserFile::ReadStatus::Read)
            m_imported = BookmarkExchange::read(m_file.bytes, folderName);
        // Frees the raw bytes, up to 256 MiB, as soon as they are parsed.
        m_file.bytes.clear();
    });
    // Connected before the start, so that even a very short read cannot end unnoticed. With this
    // object as context, importRead() runs in its thread and not in the reader.
    connect(m_reader, &QThread::finished, this, [this, path] { importRead(path); });
    m_reader->start();
}

void BookmarkTransfer::importRead(const QString &path)
{
    // finished() comes from the thread just before it ends: it must have ended to go.
    m_reader->wait();
    delete std::exchange(m_reader, nullptr);
    // The reader, the flag and both results are reset before any finished() goes out, so a
    // receiver may start the next import at once.
    m_busy = false;
    const UserFile::ReadResult file = std::exchange(m_file, {});
    BookmarkExchange::Imported imported = std::exchange(m_imported, {});
    switch (file.status) {
    case UserFile::ReadStatus::Read:
        break;
    case UserFile::ReadStatus::Missing:
        emit finished(false, tr("%1 はありません。").arg(path));
        return;
    case UserFile::ReadStatus::NotRegular:
        emit finished(false, tr("%1 はファイルではありません。").arg(path));
        return;
    case UserFile::ReadStatus::TooLarge:
        emit finished(false, tr("%1 は大きすぎてブックマークのファイルではありません。").arg(path));
        return;
    case UserFile::ReadStatus::Failed:
        emit finished(false, tr("%1 を読めませんでした: %2").arg(path, file.error));
        return;
    }
    QString skipped;
    if (imported.skipped > 0)
        skipped = tr("http、https、file 以外のアドレス %1 件は読み込みませんでした。").arg(imported.skipped);
    // Separators alone do not count: a file with nothing else leaves the set unchanged.
    if (imported.links == 0 && imported.folders == 0) {
        emit finished(false, tr("%1 にブックマークはありませんでした。").arg(path) + skipped);
        return;
    }
    // Copied first, because the next call moves the folder away.
    const QString folderName = imported.folder->caption;
    m_store->appendFolder(std::move(imported.folder));
    // Follows the append, so that the snapshot holds the new folder. The message below tells of
    // the import only; the store's own signals tell how the save went.
    m_store->saveInBackground(BookmarkStore::savePath());
    // The folder name goes in last, so a "%2" inside it is not taken for a place to fill.
    emit finished(true, tr("ブックマーク %1 件（フォルダー %2 個、区切り線 %3 本）をフォルダー「%4」に読み込みました。")
                                .arg(imported.links)
                                .arg(imported.folders)
                                .arg(imported.separators)
                                .arg(folderName)
                        + skipped);
}

void BookmarkTransfer::exportFile(const QString &path)
{
    // Our own file is the set's, which its next save would write over.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(BookmarkStore::savePath()).absoluteFilePath()) {
        emit finished(false, tr("%1 はこのブラウザーのブックマークのファイルです。別のファイルを選んでください。").arg(path));
        return;
    }
    BookmarkStore::Snapshot taken = m_store->snapshot();
    // Counted before the snapshot moves into the job, so the message gives what was written even
    // if the set changes meanwhile.
    const Counts counts = countOf(taken.entries);
    SaveWorker::shared().save(
            path, [taken = std::move(taken)] { return BookmarkExchange::write(taken.entries); }, this,
            [this, path, counts](const SaveWorker::Result &result) {
                if (!result.ok) {
                    emit finished(false, tr("%1 に書き出せませんでした: %2").arg(path, result.error));
                    return;
                }
                emit finished(true, tr("ブックマーク %1 件（フォルダー %2 個、区切り線 %3 本）を %4 に書き出しました。")
                                            .arg(counts.links)
                                            .arg(counts.folders)
                                            .arg(counts.separators)
                                            .arg(path));
            });
}
