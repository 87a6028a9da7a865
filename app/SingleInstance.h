#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One running program per set of user files (settings store, bookmarks, the engine's
// profile). The first start takes a lock and listens on a local socket, both in the user's
// runtime folder; a later start hands its address to that program and ends without
// touching any file. Make it before anything writes the data folders or starts the engine.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Role {
        First,      // this process runs the browser; later starts come as openRequested
        HandedOver, // the running program took the address: this process ends
        Unanswered, // a program runs but did not take the address in time
        NoLock,     // the lock file cannot be made: this process must not run the browser
    };

    // name: from nameFor(). lockFile: the profile's lock ("Mistpane.lock" in the data
    // folder), so that two starts on one profile exclude each other whatever their runtime
    // folders; the running program's socket is then found through it. Without one, the
    // lock is beside the socket.
    explicit SingleInstance(const QString &name, const QString &lockFile = QString(),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    // The lock's and socket's name for the settings store and the data folder: in the
    // user's runtime folder, named after both paths, so that another HOME runs its own.
    // Without a usable runtime folder, in a folder of ours below the data folder, readable
    // by this user only. Empty, with error set, when there is no private place at all:
    // the program must not run then.
    static QString nameFor(const QString &storeFile, const QString &dataFolder,
                           QString *error = nullptr);

    // Takes the lock, or hands the address (empty: none) to the program that holds it,
    // trying until the time runs out. A program that is ending gives up the lock meanwhile.
    Role start(const QString &address, int timeoutMs = 30000);

    // From now on each address handed over comes as openRequested; those that came before
    // come now. Only in the first program.
    void deliver();
    // No more hand-overs: a later start waits until this process has ended.
    void stopListening();
    // The lock stays held until the process exits, after the engine has shut down; the
    // object may go before that.
    void keepLockUntilExit();

    QString socketName() const;
    QString lockFileName() const;
    // Where the program holding the lock listens: what it wrote beside its lock, else
    // socketName().
    QString holderSocketName() const;

    // Later starts' requests read whole and held until deliver().
    qsizetype waitingCount() const { return m_waiting.size(); }

    // Largest address handed over, in UTF-8 bytes.
    static constexpr qint64 MaxAddressBytes = 1 << 20;

signals:
    // A later start's address, empty when it had none. Set accepted to false when it
    // cannot be opened (the window is closing): the later start then waits for this
    // program to end. Connect directly.
    void openRequested(const QString &address, bool &accepted);

private:
    // The folder at path, made if need be, a folder owned by this user with no access for
    // others; empty with error set when it cannot be that.
    static QString privateFolder(const QString &path, QString *error);
    bool listen();
    bool handOver(const QString &address, int timeoutMs);
    void handleConnection();
    void readRequest(QLocalSocket *socket);
    void answer(QLocalSocket *socket, const QString &address);

    QString m_name;
    QString m_lockFile;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    bool m_delivering = false;
    // Requests complete before deliver(): answered then.
    QList<std::pair<QPointer<QLocalSocket>, QString>> m_waiting;
};
