#include "platform/StoreFile.h"

#include "platform/SaveWorker.h"
#include "platform/UserFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(StoreFile)
};
} // namespace

StoreFile::StoreFile(const QString &fileName) : m_fileName(fileName) { }

QString StoreFile::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/Tessaloft/Mistpane.json");
}

QString StoreFile::load()
{
    // A replacement still on its way would land after this read.
    SaveWorker::shared().waitFor(m_fileName);
    m_content = StoreContent();
    m_changed = false;
    m_keptAside.clear();
    m_cannotSave.clear();
    // What a save killed at its rename left behind.
    UserFile::removeLeftovers(m_fileName);

    const UserFile::ReadResult read = UserFile::read(m_fileName, MaxBytes);
    QString reason = read.error;
    switch (read.status) {
    case UserFile::ReadStatus::Missing:
        m_state = State::Missing;
        return {};
    case UserFile::ReadStatus::NotRegular:
    case UserFile::ReadStatus::Failed:
        // A folder, FIFO or device (or a link to one) is left where it is, as it is.
        m_state = State::Unopenable;
        m_cannotSave = reason;
        qWarning("TRegistry: %s cannot be read (%s); it is not replaced", qPrintable(m_fileName),
                 qPrintable(reason));
        return Texts::tr("設定ファイル %1 を読み込めません（%2）。既定の設定を使い、"
                              "このファイルには保存しません。")
                .arg(m_fileName, reason);
    case UserFile::ReadStatus::Read:
        if (read.bytes.isEmpty()) {
            // A save cut short leaves nothing: never taken as an empty store.
            reason = Texts::tr("空のファイルです");
        } else if (std::optional<StoreContent> content = parseStore(read.bytes)) {
            m_content = std::move(*content);
            m_state = State::Readable;
            return {};
        } else {
            reason = Texts::tr("内容を読み取れません");
        }
        break;
    case UserFile::ReadStatus::TooLarge:
        break;
    }

    m_state = State::Unreadable;
    QString moveError;
    m_keptAside = UserFile::moveAside(m_fileName, QStringLiteral(".unreadable-"), &moveError);
    if (m_keptAside.isEmpty()) {
        m_cannotSave = moveError;
        qWarning("TRegistry: %s cannot be read (%s) nor kept aside (%s); nothing is written",
                 qPrintable(m_fileName), qPrintable(reason), qPrintable(moveError));
        return Texts::tr("設定ファイル %1 を読み込めません（%2）。別名で残すこともできない"
                              "ため（%3）、既定の設定を使い、このファイルには保存しません。")
                .arg(m_fileName, reason, moveError);
    }
    qWarning("TRegistry: %s cannot be read (%s); it is kept as %s and the defaults apply",
             qPrintable(m_fileName), qPrintable(reason), qPrintable(m_keptAside));
    return Texts::tr("設定ファイル %1 を読み込めませんでした（%2）。%3 として残し、"
                          "既定の設定を使います。")
            .arg(m_fileName, reason, m_keptAside);
}

bool StoreFile::valuesLost() const
{
    return m_state == State::Unreadable || m_state == State::Unopenable;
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
    m_changed = true;
}

bool StoreFile::endBatch(QString *error)
{
    if (m_batches == 0)
        return true;
    --m_batches;
    return commit(error);
}

bool StoreFile::commit(QString *error)
{
    if (!m_changed || m_batches > 0)
        return true;
    QString reason = m_cannotSave;
    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (reason.isEmpty() && !QDir().mkpath(folder))
        reason = Texts::tr("フォルダ %1 を作れません").arg(folder);
    if (!reason.isEmpty()) {
        qWarning("TRegistry: cannot write %s: %s; the file is left as it was",
                 qPrintable(m_fileName), qPrintable(reason));
        if (error)
            *error = reason;
        return false;
    }
    m_changed = false;
    // The content is shared with the snapshot until the next change copies it.
    const StoreContent snapshot = m_content;
    SaveWorker::shared().save(
            m_fileName, [snapshot] { return serializeStore(snapshot); },
            QCoreApplication::instance(), [this](const SaveWorker::Result &result) {
                // Told once a spell of failures (a full disk), not at every change meanwhile
                // (a zoom step a wheel notch). Marked before the telling, which may run a
                // message box's loop where the next failures arrive.
                const bool told = m_failing;
                m_failing = !result.ok;
                if (result.ok)
                    m_state = State::Readable;
                else if (!told && m_saveFailed)
                    m_saveFailed(result.error);
            });
    return true;
}

bool StoreFile::waitForSaves(QString *error)
{
    const SaveWorker::Result result = SaveWorker::shared().waitFor(m_fileName);
    if (!result.ok && error)
        *error = result.error;
    return result.ok;
}
