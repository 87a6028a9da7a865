#include "bookmarks/BookmarkStore.h"

#include "app/SettingsKeys.h"
#include "app/Startup.h"
#include "platform/IdleThread.h"
#include "platform/TRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

BookmarkStore::BookmarkStore(QObject *parent)
    : QObject(parent), m_root(std::make_unique<BookmarkItem>())
{
    setObjectName(QStringLiteral("BookmarkStore"));
}

BookmarkStore::~BookmarkStore()
{
    dropPendingRead(); // the reader writes into this store
}

QString BookmarkStore::startPath(const QString &programFolder)
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    const QString recorded = registry.readString(SettingsKeys::BookMark).value_or(QString());
    if (!recorded.isEmpty() && QFileInfo(recorded).isFile())
        return recorded;
    return programFolder + QStringLiteral("BookMarks.html");
}

QString BookmarkStore::savePath()
{
    return Startup::dataFolders(Startup::applicationDataFolder()).product
            + QStringLiteral("/BookMarks.html");
}

QStringList BookmarkStore::load(const QString &path)
{
    dropPendingRead(); // overtaken by this read
    return apply(path, BookmarkFile::readFile(path));
}

void BookmarkStore::loadInBackground(const QString &path)
{
    dropPendingRead();
    m_pendingPath = path;
    m_reader = std::make_unique<IdleThread>([this] {
        m_pendingResult = BookmarkFile::readFile(m_pendingPath);
        // Posted events die with the store, whose destructor waits for this thread.
        QMetaObject::invokeMethod(this, &BookmarkStore::finishLoading, Qt::QueuedConnection);
    });
}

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
    m_reader.reset();
    const QStringList messages = apply(m_pendingPath, std::exchange(m_pendingResult, {}));
    m_pendingPath.clear();
    emit loaded(messages);
}

QStringList BookmarkStore::apply(const QString &path, BookmarkFile::ReadResult result)
{
    m_readPath = QFileInfo(path).canonicalFilePath();
    m_readStatus = result.status;
    if (result.status == BookmarkFile::ReadStatus::Unreadable)
        qWarning("BookmarkStore: %s could not be read: %s", qPrintable(path),
                 qPrintable(result.error));
    m_root = std::move(result.root);
    emit changed();
    return result.messages;
}

BookmarkFile::ReadStatus BookmarkStore::readStatus()
{
    finishLoading();
    return m_readStatus;
}

const BookmarkItem &BookmarkStore::root()
{
    finishLoading();
    return *m_root;
}

BookmarkItem *BookmarkStore::appendLink(const QString &title, const QString &address)
{
    finishLoading();
    BookmarkItem *item = m_root->append(BookmarkItem::createLink(title, address));
    emit changed();
    return item;
}

void BookmarkStore::replace(std::unique_ptr<BookmarkItem> root)
{
    finishLoading(); // a late read must not overwrite what the editor gave
    m_root = std::move(root);
    emit changed();
}

bool BookmarkStore::keepAside(const QString &target, QString *error)
{
    const QFileInfo info(target);
    if (!info.exists() || info.size() == 0)
        return true;
    const QString canonical = info.canonicalFilePath();
    if (canonical == m_writtenPath)
        return true;
    const bool readHere = canonical == m_readPath;
    if (readHere && m_readStatus == BookmarkFile::ReadStatus::Whole)
        return true;

    // Not read at all (another file was read at start), or read only in part.
    const QString suffix = readHere ? QStringLiteral(".unreadable-") : QStringLiteral(".previous-");
    const QString stem = target + suffix
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = stem;
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = stem + QStringLiteral("-%1").arg(n);
    QFile file(target);
    if (!file.copy(copy)) {
        if (error)
            *error = QStringLiteral("%1 を %2 に残せませんでした: %3")
                             .arg(target, copy, file.errorString());
        return false;
    }
    m_keptAside = copy;
    qWarning("BookmarkStore: %s holds bookmarks not read at start; kept as %s before saving over it",
             qPrintable(target), qPrintable(copy));
    return true;
}

bool BookmarkStore::save(const QString &path, QString *error)
{
    finishLoading();
    QString reason;
    const QString folder = QFileInfo(path).absolutePath();
    bool saved = QDir().mkpath(folder);
    if (!saved)
        reason = QStringLiteral("フォルダ %1 を作れません").arg(folder);
    saved = saved && keepAside(path, &reason) && BookmarkFile::save(*m_root, path, &reason);
    if (saved) {
        m_writtenPath = QFileInfo(path).canonicalFilePath();
        TRegistry registry;
        saved = registry.openKey(SettingsKeys::Settings, true)
                && registry.writeString(SettingsKeys::BookMark, path) && registry.closeKey();
        if (!saved)
            reason = QStringLiteral("設定に %1 を記録できません").arg(path);
    }
    if (!saved) {
        qWarning("BookmarkStore: saving %s failed: %s", qPrintable(path), qPrintable(reason));
        if (error)
            *error = reason;
    }
    return saved;
}
