#pragma once

class QString;

// While a batch lives, keys closed after writing keep their values back, and the batch
// stores them all at once: the store file is replaced (and flushed to disk) once instead
// of once per key. One batch at a time, on the user-interface thread; the registry on
// Windows is written key by key as before.
class RegistryBatch
{
public:
    RegistryBatch();
    ~RegistryBatch(); // stores what commit() has not
    RegistryBatch(const RegistryBatch &) = delete;
    RegistryBatch &operator=(const RegistryBatch &) = delete;

    // False (with the reason) when the values written within the batch could not be stored.
    bool commit(QString *error = nullptr);

private:
    bool m_committed = false;
};
