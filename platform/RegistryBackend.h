#pragma once

#include "platform/StoreContent.h"

#include <QString>
#include <memory>
#include <optional>

// Where TRegistry keeps its values: the store file on Linux, the registry on Windows.
// Paths are full value paths with "/" between the parts.
class RegistryBackend
{
public:
    virtual ~RegistryBackend() = default;

    // Takes a fresh look at the store, so that what another process wrote is seen.
    virtual void load() = 0;
    virtual bool hasKey(const QString &keyPath) const = 0;
    virtual std::optional<StoreValue> value(const QString &path) const = 0;
    // Seen by value() at once, stored by commit().
    virtual void setValue(const QString &path, const StoreValue &value) = 0;
    // False when the values set since the last commit could not be stored.
    virtual bool commit() = 0;

    static std::unique_ptr<RegistryBackend> create();
    static QString location();
};
