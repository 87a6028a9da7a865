#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class QWebEngineHistory;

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

    void remember(int position, const QString &address, const QWebEngineHistory &history);
    std::optional<Tab> takeLast();
    int count() const { return int(m_tabs.size()); }

private:
    QList<Tab> m_tabs;
};
