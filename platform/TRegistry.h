#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

// Per-user settings store with the semantics of a registry key: a key is opened read-only
// or for writing, integers and texts keep their type, and a missing value reads as the
// registry reads it (integer: failure; text: empty). On Windows it is the registry itself
// (HKEY_CURRENT_USER), elsewhere one JSON file below the XDG config folder.
class TRegistry
{
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    // Key paths are absolute below the user's hive, separated by "/" or "\".
    bool openKeyReadOnly(const QString &key);
    bool openKey(const QString &key, bool canCreate);
    // Ends the access; false when what was written could not be stored.
    bool closeKey();

    // Fails (nullopt) when the value is missing or is not an integer.
    std::optional<qint32> readInteger(const QString &name) const;
    // Empty text when the value is missing; fails (nullopt) when it is not text.
    std::optional<QString> readString(const QString &name) const;
    bool valueExists(const QString &name) const;

    bool writeInteger(const QString &name, qint32 value);
    bool writeString(const QString &name, const QString &value);

    // The file that holds the store where it is not the registry (for diagnostics and tests).
    static QString storageLocation();

private:
    QString path(const QString &name) const;

    std::unique_ptr<QSettings> m_settings;
    QString m_key;
    bool m_writable = false;
};
