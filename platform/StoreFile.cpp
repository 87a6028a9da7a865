#include "platform/StoreFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

StoreFile::Changes *StoreFile::s_batch = nullptr;

StoreFile::StoreFile(const QString &fileName) : m_fileName(fileName) { }

void StoreFile::beginBatch()
{
    Q_ASSERT(!s_batch);
    s_batch = new Changes;
}

bool StoreFile::endBatch()
{
    if (!s_batch)
        return true;
    StoreFile file(defaultFileName());
    file.m_pending = std::move(*s_batch);
    delete s_batch;
    s_batch = nullptr;
    return file.commit();
}

QString StoreFile::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/Tessaloft/Mistpane.json");
}

StoreFile::State StoreFile::read()
{
    m_content = StoreContent();
    QFile file(m_fileName);
    if (!file.exists())
        return State::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return State::Unopenable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return State::Unopenable;
    std::optional<StoreContent> content = parseStore(bytes);
    if (!content)
        return State::Unreadable;
    m_content = std::move(*content);
    return State::Readable;
}

void StoreFile::load()
{
    m_state = read();
    for (const auto &[path, value] : std::as_const(m_pending))
        m_content.setValue(path, value);
}

bool StoreFile::hasKey(const QString &keyPath) const
{
    return m_content.hasKey(keyPath);
}

std::optional<StoreValue> StoreFile::value(const QString &path) const
{
    const StoreValue *found = m_content.value(path);
    return found ? std::optional<StoreValue>(*found) : std::nullopt;
}

void StoreFile::setValue(const QString &path, const StoreValue &value)
{
    m_content.setValue(path, value);
    m_pending.append({path, value});
}

bool StoreFile::keepAside()
{
    const QString stem = m_fileName + QStringLiteral(".unreadable-")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(m_fileName, aside)) {
        qWarning("TRegistry: %s cannot be read and cannot be kept aside as %s; it is left as it "
                 "is and nothing is written",
                 qPrintable(m_fileName), qPrintable(aside));
        return false;
    }
    qWarning("TRegistry: %s cannot be read; it is kept as %s and the defaults apply",
             qPrintable(m_fileName), qPrintable(aside));
    return true;
}

bool StoreFile::commit()
{
    if (m_pending.isEmpty())
        return true;
    if (s_batch && m_fileName == defaultFileName()) {
        s_batch->append(m_pending);
        m_pending.clear();
        return true;
    }
    // Write over what the file holds now, not what it held when the key was opened.
    load();
    m_pending.clear();
    if (m_state == State::Unopenable) {
        qWarning("TRegistry: %s exists but cannot be read; it is not replaced",
                 qPrintable(m_fileName));
        return false;
    }
    if (m_state == State::Unreadable && !keepAside())
        return false;

    const QFileInfo info(m_fileName);
    if (!QDir().mkpath(info.absolutePath())) {
        qWarning("TRegistry: cannot create the folder %s", qPrintable(info.absolutePath()));
        return false;
    }
    const bool created = !info.exists();
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("TRegistry: cannot write %s: %s", qPrintable(m_fileName),
                 qPrintable(file.errorString()));
        return false;
    }
    // The history is the user's own; a new file is readable by its owner only (an existing
    // one keeps its permissions).
    if (created)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = serializeStore(m_content);
    const bool written = file.write(bytes) == bytes.size();
    const QString writeError = file.errorString();
    if (!written)
        file.cancelWriting();
    if (!written || !file.commit()) {
        qWarning("TRegistry: cannot write %s: %s; the file is left as it was",
                 qPrintable(m_fileName), qPrintable(written ? file.errorString() : writeError));
        return false;
    }
    m_state = State::Readable;
    return true;
}
