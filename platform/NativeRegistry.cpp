/*
 * Keeps stored values in the registry through one QSettings object opened at the user's root, so
 * the paths callers pass are used as they stand. Writes go into that object at once, where reads
 * see them; commit() flushes them and reports a failure.
 */
#include "platform/NativeRegistry.h"

#include <QCoreApplication>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(NativeRegistry)
};
} // namespace

NativeRegistry::NativeRegistry() : m_settings(rootName(), QSettings::NativeFormat) { }

QString NativeRegistry::rootName()
{
    return QStringLiteral("HKEY_CURRENT_USER");
}

QString NativeRegistry::load()
{
    m_settings.sync();
    return {};
}

bool NativeRegistry::hasKey(const QString &keyPath) const
{
    // The group must be closed again, or later paths would resolve below it. A key with neither
    // values nor subkeys counts as absent.
    m_settings.beginGroup(keyPath);
    const bool exists = !m_settings.childKeys().isEmpty() || !m_settings.childGroups().isEmpty();
    m_settings.endGroup();
    return exists;
}

std::optional<StoreValue> NativeRegistry::value(const QString &path) const
{
    const QVariant stored = m_settings.value(path);
    if (!stored.isValid())
        return std::nullopt;
    switch (stored.metaType().id()) {
    case QMetaType::Int:
        return StoreValue::integer(stored.toInt());
    case QMetaType::UInt: // a DWORD may come back unsigned
        // The same 32 bits read as signed: 4294967295 becomes -1.
        return StoreValue::integer(static_cast<qint32>(stored.toUInt()));
    case QMetaType::QString: // REG_SZ and REG_EXPAND_SZ, unexpanded
        return StoreValue::text(stored.toString());
    default:
        // Present but of no usable type, unlike the nullopt of a missing value.
        return StoreValue(); // another registry type
    }
}

void NativeRegistry::setValue(const QString &path, const StoreValue &value)
{
    if (value.type == StoreValue::Type::Integer)
        m_settings.setValue(path, value.number);
    else
        m_settings.setValue(path, value.string);
    m_pending = true;
}

bool NativeRegistry::commit(QString *error)
{
    if (!m_pending)
        return true;
    m_pending = false;
    m_settings.sync();
    if (m_settings.status() == QSettings::NoError)
        return true;
    if (error)
        *error = Texts::tr("レジストリに書き込めません");
    return false;
}
