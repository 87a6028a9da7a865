/*
 * Gives callers registry-style keys over one backend shared by the whole process, chosen at build
 * time: the native registry on Windows, a store file elsewhere. A TRegistry holds just the open
 * key's path and its flags, while the values live in the backend. Access runs in the order open,
 * read or write, close; writes go to the backend at once, and closing the key commits them. The
 * first use of the backend loads it, and what that load had to tell is held until reloadStore()
 * asks.
 */
#include "platform/TRegistry.h"

#include "platform/RegistryBackend.h"

#include <QDateTime>
#include <QFileInfo>

#include <memory>
#include <utility>

#ifdef Q_OS_WIN
#include "platform/NativeRegistry.h"
#else
#include "platform/StoreFile.h"
#endif

namespace {
// The store is read when first used, which may be before anyone can tell the user what that
// reading found. Read again, a file that reading kept aside would be found missing, and its
// notice and the lost values forgotten: when that reading has something to tell and the
// file is as it left it, the next reloadStore() is that reading, and tells it.
QString s_firstLoadNotice;
bool s_firstLoadUntold = false;

// Size and modification time as one text, to notice a change without reading the file. A missing
// file gives an empty text, so missing then and missing now compare as equal.
QString fileState()
{
    const QFileInfo file(RegistryBackend::location());
    return file.exists() ? QString::number(file.size()) + QLatin1Char(' ')
                    + file.lastModified().toString(Qt::ISODateWithMs)
                         : QString();
}
QString s_firstLoadFile;
} // namespace

RegistryBackend &RegistryBackend::shared()
{
    static const std::unique_ptr<RegistryBackend> store = [] {
#ifdef Q_OS_WIN
        std::unique_ptr<RegistryBackend> backend = std::make_unique<NativeRegistry>();
#else
        std::unique_ptr<RegistryBackend> backend =
                std::make_unique<StoreFile>(StoreFile::defaultFileName());
#endif
        // The state is taken after the load, since loading may itself move the file aside.
        s_firstLoadNotice = backend->load();
        s_firstLoadFile = fileState();
        s_firstLoadUntold = true;
        return backend;
    }();
    return *store;
}

QString RegistryBackend::location()
{
#ifdef Q_OS_WIN
    return NativeRegistry::rootName();
#else
    return StoreFile::defaultFileName();
#endif
}

TRegistry::TRegistry() : m_store(&RegistryBackend::shared()) { }

TRegistry::~TRegistry()
{
    closeKey();
}

QString TRegistry::storageLocation()
{
    return RegistryBackend::location();
}

QString TRegistry::reloadStore()
{
    // Fetched before the flag is tested: if this is the first use, the load happens here and sets
    // the flag.
    RegistryBackend &store = RegistryBackend::shared();
    // The exchange comes first so that the flag is cleared whatever the other tests say: only the
    // first call can answer with the kept notice.
    if (std::exchange(s_firstLoadUntold, false) && !s_firstLoadNotice.isEmpty()
        && fileState() == s_firstLoadFile)
        return std::exchange(s_firstLoadNotice, QString());
    return store.load();
}

bool TRegistry::storeValuesLost()
{
    return RegistryBackend::shared().valuesLost();
}

bool TRegistry::waitForSaves(QString *error)
{
    return RegistryBackend::shared().waitForSaves(error);
}

void TRegistry::onSaveFailed(std::function<void(const QString &)> handler)
{
    RegistryBackend::shared().onSaveFailed(std::move(handler));
}

bool TRegistry::openKeyReadOnly(const QString &key)
{
    const bool open = openKey(key, false);
    m_writable = false;
    return open;
}

bool TRegistry::openKey(const QString &key, bool canCreate)
{
    // Commits what was written under the previous key before m_key changes.
    closeKey();
    m_key = StoreContent::normalisedPath(key);
    // With canCreate a missing key counts as open, but nothing is stored for it until a value is
    // written.
    m_open = m_store->hasKey(m_key) || canCreate;
    m_writable = m_open;
    return m_open;
}

bool TRegistry::closeKey()
{
    m_error.clear();
    // A key without writes closes without a commit. The flags are reset even when the commit
    // fails, so a second close answers true and clears the error: read errorString() before
    // closing or opening again.
    const bool stored = !m_written || m_store->commit(&m_error);
    m_open = m_writable = m_written = false;
    m_key.clear();
    return stored;
}

QString TRegistry::path(const QString &name) const
{
    return m_key + QLatin1Char('/') + name;
}

bool TRegistry::valueExists(const QString &name) const
{
    return m_open && isValueName(name) && m_store->value(path(name)).has_value();
}

std::optional<qint32> TRegistry::readInteger(const QString &name) const
{
    if (!valueExists(name))
        return std::nullopt;
    const StoreValue value = *m_store->value(path(name));
    if (value.type != StoreValue::Type::Integer)
        return std::nullopt;
    return value.number;
}

std::optional<QString> TRegistry::readString(const QString &name) const
{
    if (!valueExists(name))
        return QString();
    const StoreValue value = *m_store->value(path(name));
    if (value.type != StoreValue::Type::Text && value.type != StoreValue::Type::ExpandableText)
        return std::nullopt;
    return value.string;
}

bool TRegistry::isValueName(const QString &name)
{
    // A value name is one part of a path; separators would reach into another key.
    return !name.isEmpty() && !name.contains(QLatin1Char('/'))
            && !name.contains(QLatin1Char('\\'));
}

bool TRegistry::canWrite(const QString &name) const
{
    // m_writable is set only on an open key, so m_open needs no test of its own.
    return m_writable && isValueName(name);
}

bool TRegistry::writeInteger(const QString &name, qint32 value)
{
    if (!canWrite(name))
        return false;
    m_store->setValue(path(name), StoreValue::integer(value));
    m_written = true;
    return true;
}

bool TRegistry::writeString(const QString &name, const QString &value)
{
    if (!canWrite(name))
        return false;
    m_store->setValue(path(name), StoreValue::text(value));
    m_written = true;
    return true;
}
