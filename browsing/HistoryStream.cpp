/*
 * Reads a streamed history field by field and throws the values away, so that damage shows as a
 * failed QDataStream status here and not in the engine. Both functions start with the same three
 * numbers (version, count, current index); isSound() goes on through the entries, while isEmpty()
 * wants nothing after them.
 */
#include "browsing/HistoryStream.h"

#include "platform/PageAddresses.h"

#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QUrl>

namespace HistoryStream {

bool isSound(const QByteArray &bytes)
{
    QDataStream in(bytes);
    qint32 version = 0;
    qint32 count = 0;
    qint32 current = 0;
    in >> version >> count >> current;
    // Judged before the loop relies on count: with 3 entries, current may be 0 to 2, and 3 is
    // refused.
    if (in.status() != QDataStream::Ok || version < 3 || version > 4 || count < 1
        || count > MaxEntries || current < 0 || current >= count)
        return false;
    // The fields of one entry, in the engine's order (Qt WebEngine 6.4, stream versions 3
    // and 4). QDataStream stops at the end of the bytes whatever a length says.
    for (qint32 i = 0; i < count; ++i) {
        QUrl url, referrer, originalUrl, iconUrl;
        QString title;
        QByteArray pageState;
        qint32 transition = 0, referrerPolicy = 0;
        bool hasPostData = false, overridingUserAgent = false;
        qint64 timestamp = 0;
        qint32 httpStatus = 0;
        in >> url >> title >> pageState >> transition >> hasPostData >> referrer >> referrerPolicy
                >> originalUrl >> overridingUserAgent >> timestamp >> httpStatus;
        // Version 3 has no such field; reading one there would eat into the next entry.
        if (version >= 4)
            in >> iconUrl;
        if (in.status() != QDataStream::Ok || PageAddresses::isEngineInternal(url)
            || PageAddresses::isEngineInternal(originalUrl))
            return false;
    }
    return in.atEnd();
}

bool isEmpty(const QByteArray &bytes)
{
    QDataStream in(bytes);
    qint32 version = 0;
    qint32 count = -1;
    qint32 current = 0;
    in >> version >> count >> current;
    return in.status() == QDataStream::Ok && version >= 3 && version <= 4 && count == 0
            && current == -1 && in.atEnd();
}

} // namespace HistoryStream
