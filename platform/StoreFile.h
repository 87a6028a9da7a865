#pragma once

#include "platform/RegistryBackend.h"

#include <functional>

// The settings store as one JSON file (see StoreContent), held in memory once read and
// replaced whole and atomically on every commit, by the save worker from a snapshot. A file that cannot be read
// (not JSON, empty, too large) gives an empty store and is renamed aside when it is read,
// so nothing replaces it; one that cannot be opened (no permission) or is no regular file
// (a folder, FIFO or device) is never replaced.
class StoreFile : public RegistryBackend
{
public:
    enum class State { Missing, Readable, Unreadable, Unopenable };

    explicit StoreFile(const QString &fileName);

    // $XDG_CONFIG_HOME/Tessaloft/Mistpane.json
    static QString defaultFileName();
    // A settings file larger than this is not read: it is not one this program wrote.
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;

    QString load() override;
    bool valuesLost() const override;
    bool hasKey(const QString &keyPath) const override;
    std::optional<StoreValue> value(const QString &path) const override;
    void setValue(const QString &path, const StoreValue &value) override;
    bool commit(QString *error = nullptr) override;
    bool waitForSaves(QString *error = nullptr) override;
    void onSaveFailed(std::function<void(const QString &)> handler) override
    {
        m_saveFailed = std::move(handler);
    }

    // Batches nest; without one open, endBatch() does nothing.
    void beginBatch() override { ++m_batches; }
    bool endBatch(QString *error = nullptr) override;

    State state() const { return m_state; }
    QString fileName() const { return m_fileName; }
    // Where the unreadable file went at the last load; empty if nowhere.
    QString keptAsidePath() const { return m_keptAside; }

private:
    QString m_fileName;
    State m_state = State::Missing;
    StoreContent m_content;
    QString m_keptAside;
    bool m_failing = false; // the last save failed: the user has been told
    QString m_cannotSave; // why no save may replace the file, empty when saves may
    bool m_changed = false;
    std::function<void(const QString &)> m_saveFailed;
    int m_batches = 0;
};
