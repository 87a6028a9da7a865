#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The tabs closed last, newest first, for opening them again: where each stood, its
// address and its back/forward history.
class ClosedTabs
{
public:
    struct Tab
    {
        int position = 0;
        QString address;
        QByteArray history; // as QWebEngineHistory streams it
    };
    static constexpr int Kept = 10;

    // history: as HistoryBytes makes it.
    void remember(int position, const QString &address, const QByteArray &history);
    std::optional<Tab> takeLast();
    int count() const { return int(m_tabs.size()); }

private:
    QList<Tab> m_tabs;
};
