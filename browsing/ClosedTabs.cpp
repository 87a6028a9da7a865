/*
 * A bounded stack: remembering an eleventh tab drops the oldest, and taking one back removes it
 * here.
 */
#include "browsing/ClosedTabs.h"

void ClosedTabs::remember(int position, const QString &address, const QByteArray &history)
{
    m_tabs.prepend({position, address, history});
    if (m_tabs.size() > Kept)
        m_tabs.removeLast();
}

std::optional<ClosedTabs::Tab> ClosedTabs::takeLast()
{
    if (m_tabs.isEmpty())
        return std::nullopt;
    return m_tabs.takeFirst();
}
