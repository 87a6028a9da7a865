#include "browsing/ClosedTabs.h"

#include <QDataStream>
#include <QIODevice>
#include <QWebEngineHistory>

void ClosedTabs::remember(int position, const QString &address, const QWebEngineHistory &history)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << history;
    m_tabs.prepend({position, address, bytes});
    if (m_tabs.size() > Kept)
        m_tabs.removeLast();
}

std::optional<ClosedTabs::Tab> ClosedTabs::takeLast()
{
    if (m_tabs.isEmpty())
        return std::nullopt;
    return m_tabs.takeFirst();
}

bool ClosedTabs::restore(const QByteArray &bytes, QWebEngineHistory &history)
{
    if (bytes.isEmpty())
        return false;
    QDataStream in(bytes);
    in >> history;
    return in.status() == QDataStream::Ok && history.count() > 0;
}
