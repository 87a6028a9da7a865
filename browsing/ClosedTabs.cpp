#include "browsing/ClosedTabs.h"

#include "browsing/HistoryBytes.h"

void ClosedTabs::remember(int position, const QString &address, const QWebEngineHistory &history)
{
    m_tabs.prepend({position, address, HistoryBytes::of(history)});
    if (m_tabs.size() > Kept)
        m_tabs.removeLast();
}

std::optional<ClosedTabs::Tab> ClosedTabs::takeLast()
{
    if (m_tabs.isEmpty())
        return std::nullopt;
    return m_tabs.takeFirst();
}
