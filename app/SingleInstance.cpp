#include "app/SingleInstance.h"

#include "platform/UserFile.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// A request is the address's length in UTF-8 bytes (4 bytes, big-endian) and the address;
// the answer is one byte, Accepted, once the running program has opened it.
namespace {

constexpr char Accepted = 'K';
constexpr int HeaderBytes = 4;
// A connection that sends nothing (or is never answered) does not stay open.
constexpr int IdleConnectionMs = 90000;

QByteArray request(const QString &address)
{
    const QByteArray payload = address.toUtf8();
    QByteArray header(HeaderBytes, Qt::Uninitialized);
    qToBigEndian(quint32(payload.size()), header.data());
    return header + payload;
}

std::unique_ptr<QLockFile> &lockHeldUntilExit()
{
    // Destroyed after main() has returned, when the application and the engine are gone.
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

} // namespace

SingleInstance::SingleInstance(const QString &name, const QString &lockFile, QObject *parent)
    : QObject(parent), m_name(name), m_lockFile(lockFile)
{
}

SingleInstance::~SingleInstance()
{
    stopListening();
}

QString SingleInstance::nameFor(const QString &storeFile, const QString &dataFolder,
                                QString *error)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Qt gives none when $XDG_RUNTIME_DIR is unset and its stand-in in /tmp is not this
    // user's: another user could then take the lock, or none would be taken.
    if (folder.isEmpty())
        folder = privateFolder(dataFolder + QStringLiteral("/run"), error);
    if (folder.isEmpty())
        return {};
    const QString files = QFileInfo(storeFile).absoluteFilePath() + QLatin1Char('\n')
            + QFileInfo(dataFolder).absoluteFilePath();
    const QByteArray key =
            QCryptographicHash::hash(files.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return folder + QStringLiteral("/mistpane-") + QString::fromLatin1(key);
}

QString SingleInstance::privateFolder(const QString &path, QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = tr("Mistpane のロックを置く自分専用のフォルダがありません: %1（%2）")
                             .arg(path, reason);
        return QString();
    };
    constexpr QFile::Permissions OwnerOnly =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
            | QFile::WriteUser | QFile::ExeUser;
    if (!QFileInfo::exists(path)) {
        if (!QDir().mkpath(path))
            return fail(tr("作成できません"));
        QFile::setPermissions(path, OwnerOnly);
    }
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return fail(tr("フォルダではありません"));
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::geteuid())
        return fail(tr("所有者が違います"));
#endif
    if (info.permissions() != OwnerOnly && !QFile::setPermissions(path, OwnerOnly))
        return fail(tr("ほかのユーザーが読み書きできます"));
    return info.absoluteFilePath();
}

QString SingleInstance::socketName() const
{
#ifdef Q_OS_WIN
    return QFileInfo(m_name).fileName(); // a pipe name, not a path
#else
    return m_name + QStringLiteral(".socket");
#endif
}

QString SingleInstance::lockFileName() const
{
    return m_lockFile.isEmpty() ? m_name + QStringLiteral(".lock") : m_lockFile;
}

namespace {
QString socketNoteOf(const QString &lockFile)
{
    return lockFile + QStringLiteral(".socket");
}
} // namespace

QString SingleInstance::holderSocketName() const
{
    if (m_lockFile.isEmpty())
        return socketName();
    const UserFile::ReadResult note = UserFile::read(socketNoteOf(m_lockFile), 4096);
    const QString written = QString::fromUtf8(note.bytes).trimmed();
    return note.status == UserFile::ReadStatus::Read && !written.isEmpty() ? written : socketName();
}

SingleInstance::Role SingleInstance::start(const QString &address, int timeoutMs)
{
    Q_ASSERT(!m_name.isEmpty());
    QDir().mkpath(QFileInfo(lockFileName()).absolutePath());
    m_lock = std::make_unique<QLockFile>(lockFileName());
    // Stale only when its process is gone, however long a run lasts.
    m_lock->setStaleLockTime(0);
    QString handed = address;
    if (handed.toUtf8().size() > MaxAddressBytes) {
        qWarning("SingleInstance: the address is too long to hand over; the start page opens");
        handed.clear();
    }

    const QDeadlineTimer deadline(timeoutMs);
    forever {
        if (m_lock->tryLock(0)) {
            listen();
            if (!m_lockFile.isEmpty()) {
                // A later start with another runtime folder finds the socket here.
                QString error;
                if (!UserFile::save(socketNoteOf(m_lockFile), socketName().toUtf8(), &error))
                    qWarning("SingleInstance: cannot note the socket beside the lock (%s)",
                             qPrintable(error));
            }
            return Role::First;
        }
        if (m_lock->error() != QLockFile::LockFailedError) {
            // Running without it would let two programs spoil one set of files.
            qWarning("SingleInstance: cannot take %s", qPrintable(lockFileName()));
            m_lock.reset();
            return Role::NoLock;
        }
        if (handOver(handed, int(deadline.remainingTime())))
            return Role::HandedOver;
        if (deadline.hasExpired())
            return Role::Unanswered;
        // The holder is starting (not listening yet) or ending (no longer listening).
        QThread::msleep(100);
    }
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket left there is one of a run that did not end cleanly.
    QLocalServer::removeServer(socketName());
    if (!m_server->listen(socketName())) {
        qWarning("SingleInstance: cannot listen on %s: %s", qPrintable(socketName()),
                 qPrintable(m_server->errorString()));
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::handleConnection);
    return true;
}

bool SingleInstance::handOver(const QString &address, int timeoutMs)
{
    const QDeadlineTimer deadline(qMax(timeoutMs, 1));
    QLocalSocket socket;
    socket.connectToServer(holderSocketName());
    if (!socket.waitForConnected(int(qMin<qint64>(deadline.remainingTime(), 2000))))
        return false;
    socket.write(request(address));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    // The running program answers once it has opened the address, which may take until
    // its window exists.
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.read(1) == QByteArray(1, Accepted);
}

void SingleInstance::handleConnection()
{
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket *socket = m_server->nextPendingConnection();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        QTimer::singleShot(IdleConnectionMs, socket, [socket] { socket->abort(); });
        readRequest(socket);
    }
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    if (socket->property("complete").toBool() || socket->bytesAvailable() < HeaderBytes)
        return;
    const QByteArray header = socket->peek(HeaderBytes);
    const quint32 length = qFromBigEndian<quint32>(header.constData());
    if (length > MaxAddressBytes) {
        qWarning("SingleInstance: a request of %u bytes is refused", length);
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < HeaderBytes + qint64(length))
        return;
    socket->setProperty("complete", true);
    socket->read(HeaderBytes);
    const QString address = QString::fromUtf8(socket->read(length));
    if (m_delivering)
        answer(socket, address);
    else
        m_waiting.append({socket, address});
}

void SingleInstance::answer(QLocalSocket *socket, const QString &address)
{
    bool accepted = true;
    emit openRequested(address, accepted);
    if (!accepted) {
        // The later start tries again and takes over once this process has ended.
        socket->abort();
        stopListening();
        return;
    }
    socket->write(QByteArray(1, Accepted));
    socket->flush();
    socket->disconnectFromServer();
}

void SingleInstance::deliver()
{
    m_delivering = true;
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto &[socket, address] : waiting) {
        // A socket may have gone while its request waited.
        if (socket && m_server && socket->state() == QLocalSocket::ConnectedState)
            answer(socket, address);
    }
}

void SingleInstance::stopListening()
{
    if (!m_server)
        return;
    m_server->close();
    m_server->deleteLater();
    m_server = nullptr;
    if (!m_lockFile.isEmpty() && m_lock && m_lock->isLocked())
        QFile::remove(socketNoteOf(m_lockFile));
}

void SingleInstance::keepLockUntilExit()
{
    if (m_lock && m_lock->isLocked())
        lockHeldUntilExit() = std::move(m_lock);
}
