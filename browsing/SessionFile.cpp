#include "browsing/SessionFile.h"

#include "platform/DataFolders.h"
#include "platform/UserFile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SessionFile)
};
} // namespace

namespace SessionFile {

namespace {
constexpr int Version = 1;
}

QString path()
{
    return DataFolders::paths().product + QStringLiteral("/Session.json");
}

QByteArray toBytes(const Session &session)
{
    QJsonArray tabs;
    for (const SessionTab &tab : session.tabs) {
        tabs.append(QJsonObject{
                {QStringLiteral("address"), tab.address},
                {QStringLiteral("title"), tab.title},
                {QStringLiteral("zoom"), tab.zoom},
                {QStringLiteral("history"), QString::fromLatin1(tab.history.toBase64())},
        });
    }
    const QJsonObject root{
            {QStringLiteral("version"), Version},
            {QStringLiteral("closedNormally"), session.closedNormally},
            {QStringLiteral("selected"), session.selected},
            {QStringLiteral("tabs"), tabs},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<Session> fromBytes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("version")).toInt() != Version
        || !root.value(QStringLiteral("tabs")).isArray())
        return std::nullopt;
    Session session;
    session.closedNormally = root.value(QStringLiteral("closedNormally")).toBool();
    for (const QJsonValue &value : root.value(QStringLiteral("tabs")).toArray()) {
        const QJsonObject tab = value.toObject();
        const QString address = tab.value(QStringLiteral("address")).toString();
        if (address.isEmpty())
            continue;
        const auto history = QByteArray::fromBase64Encoding(
                tab.value(QStringLiteral("history")).toString().toLatin1());
        session.tabs.append({address, tab.value(QStringLiteral("title")).toString(),
                             history ? *history : QByteArray(),
                             qBound(25, tab.value(QStringLiteral("zoom")).toInt(100), 500)});
    }
    if (session.tabs.isEmpty())
        return std::nullopt;
    session.selected = qBound(0, root.value(QStringLiteral("selected")).toInt(), int(session.tabs.size()) - 1);
    return session;
}

StartRead readAtStart(const QString &path)
{
    UserFile::removeLeftovers(path);
    const UserFile::ReadResult read = UserFile::read(path, MaxBytes);
    StartRead result;
    if (read.status == UserFile::ReadStatus::Missing)
        return result;
    if (read.status == UserFile::ReadStatus::Read) {
        if (std::optional<Session> session = fromBytes(read.bytes)) {
            if (!session->closedNormally)
                result.session = std::move(session);
            return result;
        }
    }
    // There, but no session we can read: it is kept for the user, and a new one begins.
    QString error;
    const QString aside = UserFile::keepUnreadable(path, read, &error);
    result.message = aside.isEmpty()
            ? Texts::tr("前回開いていたタブの記録 %1 を読めませんでした。%2").arg(path, error)
            : Texts::tr("前回開いていたタブの記録 %1 を読めませんでした。%2 に移して残しました。")
                      .arg(path, aside);
    return result;
}

} // namespace SessionFile
