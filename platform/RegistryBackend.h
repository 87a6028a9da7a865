#pragma once

#include "platform/StoreContent.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Where TRegistry keeps its values: the store file on Linux, the registry on Windows.
// Paths are full value paths with "/" between the parts. The process has one store, read
// once (load) and kept in memory; every change is written whole (commit).
class RegistryBackend
{
public:
    virtual ~RegistryBackend() = default;

    // Reads the store again, dropping what memory held. Answers what the user must be
    // told about it (a file that could not be read and was kept aside), else nothing.
    virtual QString load() = 0;
    // The last load found values it could not read: what the store held is lost to this run.
    virtual bool valuesLost() const = 0;
    virtual bool hasKey(const QString &keyPath) const = 0;
    virtual std::optional<StoreValue> value(const QString &path) const = 0;
    // Seen by value() at once, stored by commit().
    virtual void setValue(const QString &path, const StoreValue &value) = 0;
    // Stores what was set since the last commit, on the save worker where there is one;
    // false (with the reason) when it cannot even be tried.
    virtual bool commit(QString *error = nullptr) = 0;
    // Waits for the stores begun so far; false (with the reason) when the last one failed.
    virtual bool waitForSaves(QString *error = nullptr)
    {
        Q_UNUSED(error);
        return true;
    }
    // Who is told (on the user-interface thread) when a store begun by commit() failed.
    virtual void onSaveFailed(std::function<void(const QString &)> handler) { Q_UNUSED(handler); }
    // Between these, commit() only collects and endBatch() stores once (RegistryBatch).
    virtual void beginBatch() { }
    virtual bool endBatch(QString *error = nullptr) { return commit(error); }

    // The process's store, loaded when first asked for.
    static RegistryBackend &shared();
    static QString location();
};
