#pragma once

#include "platform/RegistryBackend.h"

#include <QList>
#include <QPair>

// The settings store as one JSON file (see StoreContent). The file is replaced whole and
// atomically; a file that cannot be read gives an empty store and is renamed aside before
// anything replaces it.
class StoreFile : public RegistryBackend
{
public:
    enum class State { Missing, Readable, Unreadable, Unopenable };

    explicit StoreFile(const QString &fileName);

    // $XDG_CONFIG_HOME/Tessaloft/Mistpane.json
    static QString defaultFileName();

    void load() override;
    bool hasKey(const QString &keyPath) const override;
    std::optional<StoreValue> value(const QString &path) const override;
    void setValue(const QString &path, const StoreValue &value) override;
    // Applies the values set since the last commit to what the file holds now.
    bool commit() override;

    // Between these, commit() hands its values to the batch; endBatch() stores them in the
    // default file (see RegistryBatch). Without a batch open, endBatch() does nothing.
    static void beginBatch();
    static bool endBatch();

    State state() const { return m_state; }
    QString fileName() const { return m_fileName; }

private:
    State read();
    bool keepAside();

    QString m_fileName;
    State m_state = State::Missing;
    StoreContent m_content;
    using Changes = QList<QPair<QString, StoreValue>>;
    Changes m_pending;
    static Changes *s_batch;
};
