#pragma once

#include <QString>
#include <functional>
#include <optional>

class RegistryBackend;

// Per-user settings store with the semantics of a registry key: a key is opened read-only
// or for writing, integers and texts keep their type, and a missing value reads as the
// registry reads it (integer: failure; text: empty). Key and value names compare without
// regard to case. On Windows it is the registry itself (HKEY_CURRENT_USER), elsewhere one
// JSON file below the XDG config folder (StoreFile), read once into memory and replaced
// whole and atomically when a key written to is closed.
class TRegistry
{
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    // Key paths are absolute below the user's hive, separated by "/" or "\". Both answer
    // whether the key is open; a key that is not open reads as missing.
    bool openKeyReadOnly(const QString &key);
    bool openKey(const QString &key, bool canCreate);
    // Ends the access; false when what was written cannot be stored (errorString()). The
    // store is replaced on the save worker: waitForSaves() tells how that went.
    bool closeKey();
    QString errorString() const { return m_error; }

    // Fails (nullopt) when the value is missing or is not an integer.
    std::optional<qint32> readInteger(const QString &name) const;
    // Empty text when the value is missing; fails (nullopt) when it is not text. An
    // expandable text is returned as it is stored.
    std::optional<QString> readString(const QString &name) const;
    bool valueExists(const QString &name) const;

    // False on a key opened read-only or not open.
    bool writeInteger(const QString &name, qint32 value);
    bool writeString(const QString &name, const QString &value);

    // The file that holds the store where it is not the registry (for messages and tests).
    static QString storageLocation();
    // Reads the store again, at the start of a run; answers what the user must be told
    // (a file that could not be read and was kept aside), else nothing.
    static QString reloadStore();
    // The store found at the last read could not be read: its values are lost to this run.
    static bool storeValuesLost();
    // closeKey() begins the store's replacement on the save worker: this waits for every
    // replacement begun so far; false (with the reason) when the last one failed.
    static bool waitForSaves(QString *error = nullptr);
    // Who is told, with the reason, when a replacement begun by closeKey() failed.
    static void onSaveFailed(std::function<void(const QString &)> handler);

private:
    QString path(const QString &name) const;
    static bool isValueName(const QString &name);
    bool canWrite(const QString &name) const;

    RegistryBackend *m_store;
    QString m_key;
    QString m_error;
    bool m_open = false;
    bool m_writable = false;
    bool m_written = false;
};
