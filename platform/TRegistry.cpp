#include "platform/TRegistry.h"

#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <limits>

namespace {

QString normalisedKey(QString key)
{
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (key.startsWith(QLatin1Char('/')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

#ifndef Q_OS_WIN
// The file keeps one flat object of full value paths, so that a key and a value may share
// a name as they can in a registry. Numbers are the integers, strings the texts; any other
// JSON value reads as "not of the asked type".
bool readJson(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray content = device.readAll();
    if (content.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // Start from the defaults, but keep the unreadable file aside: the next write
        // replaces it.
        if (auto *file = qobject_cast<QFile *>(&device)) {
            const QString aside = file->fileName() + QStringLiteral(".unreadable-")
                    + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
            QFile::copy(file->fileName(), aside);
            qWarning("TRegistry: %s is not readable (%s); kept as %s", qPrintable(file->fileName()),
                     qPrintable(error.errorString()), qPrintable(aside));
        }
        return true;
    }
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        if (value.isDouble()) {
            const double d = value.toDouble();
            if (d == static_cast<qint64>(d) && d >= std::numeric_limits<qint32>::min()
                && d <= std::numeric_limits<qint32>::max())
                map.insert(it.key(), static_cast<qint32>(d));
            else
                map.insert(it.key(), d);
        } else {
            map.insert(it.key(), value.toVariant());
        }
    }
    return true;
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return device.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format jsonFormat()
{
    static const QSettings::Format format =
            QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}
#endif

std::unique_ptr<QSettings> openStore()
{
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER"),
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(jsonFormat(), QSettings::UserScope,
                                       QStringLiteral("Tessaloft"), QStringLiteral("Mistpane"));
#endif
}

} // namespace

TRegistry::TRegistry() : m_settings(openStore()) { }

TRegistry::~TRegistry()
{
    closeKey();
}

QString TRegistry::storageLocation()
{
    return openStore()->fileName();
}

bool TRegistry::openKeyReadOnly(const QString &key)
{
    closeKey();
    m_key = normalisedKey(key);
    m_writable = false;
    m_settings->sync(); // pick up what another process wrote meanwhile
    m_settings->beginGroup(m_key);
    const bool exists = !m_settings->allKeys().isEmpty();
    m_settings->endGroup();
    return exists;
}

bool TRegistry::openKey(const QString &key, bool canCreate)
{
    const bool exists = openKeyReadOnly(key);
    m_writable = exists || canCreate;
    return m_writable;
}

bool TRegistry::closeKey()
{
    bool stored = true;
    if (m_writable) {
        m_settings->sync();
        stored = m_settings->status() == QSettings::NoError;
    }
    m_writable = false;
    m_key.clear();
    return stored;
}

QString TRegistry::path(const QString &name) const
{
    return m_key.isEmpty() ? name : m_key + QLatin1Char('/') + name;
}

bool TRegistry::valueExists(const QString &name) const
{
    return m_settings->contains(path(name));
}

std::optional<qint32> TRegistry::readInteger(const QString &name) const
{
    const QVariant value = m_settings->value(path(name));
    switch (value.metaType().id()) {
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::UInt: // a registry DWORD may come back unsigned
        return static_cast<qint32>(value.toUInt());
    default:
        return std::nullopt;
    }
}

std::optional<QString> TRegistry::readString(const QString &name) const
{
    const QVariant value = m_settings->value(path(name));
    if (!value.isValid())
        return QString();
    if (value.metaType().id() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

bool TRegistry::writeInteger(const QString &name, qint32 value)
{
    if (!m_writable)
        return false;
    m_settings->setValue(path(name), value);
    return true;
}

bool TRegistry::writeString(const QString &name, const QString &value)
{
    if (!m_writable)
        return false;
    m_settings->setValue(path(name), value);
    return true;
}
