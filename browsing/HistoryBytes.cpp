#include "browsing/HistoryBytes.h"

#include "browsing/HistoryStream.h"
#include "platform/TChromium.h"

#include <QDataStream>
#include <algorithm>
#include <QIODevice>
#include <QWebEngineHistory>

namespace HistoryBytes {

QByteArray of(const QWebEngineHistory &history)
{
    // A page that has not committed its first load has nothing to keep.
    if (history.count() == 0)
        return QByteArray();
    // The engine keeps a typed address's password in its entries: such a history is not
    // kept, and the tab comes back from its address alone.
    const QList<QWebEngineHistoryItem> items = history.items();
    if (std::any_of(items.begin(), items.end(), [](const QWebEngineHistoryItem &item) {
            return !item.url().password().isEmpty() || !item.originalUrl().password().isEmpty();
        }))
        return QByteArray();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << history;
    return bytes;
}

bool restore(const QByteArray &bytes, QWebEngineHistory &history)
{
    // The engine trusts what it reads: a damaged history would end the program.
    if (bytes.isEmpty() || !HistoryStream::isSound(bytes))
        return false;
    QDataStream in(bytes);
    in >> history;
    return in.status() == QDataStream::Ok && history.count() > 0;
}

void showIn(TChromium *view, const QByteArray &bytes, const QString &address)
{
    if (!restore(bytes, *view->history()))
        view->Load(address);
}

} // namespace HistoryBytes
