/*
 * Stores an address list as numbered text values and reads it back; both directions share one
 * limit through the two count conversions.
 */
#include "app/AddressHistory.h"

#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"

#include <algorithm>

namespace AddressHistory {

int entriesToRead(std::optional<qint32> count)
{
    if (!count || *count < 0)
        return 0;
    // A count of 4 means five entries; comparing before adding keeps the largest qint32 from
    // overflowing.
    return *count >= MaxEntries ? MaxEntries : *count + 1;
}

qint32 countToWrite(qsizetype items)
{
    // An empty list gives -1, which reads back as no entries.
    return static_cast<qint32>(std::min<qsizetype>(items, MaxEntries) - 1);
}

QStringList read(const TRegistry &key)
{
    QStringList entries;
    const int n = entriesToRead(key.readInteger(SettingsKeys::HistoryCount));
    for (int i = 0; i < n; ++i) {
        if (const std::optional<QString> entry = key.readString(QString::number(i)))
            entries.append(*entry);
    }
    return entries;
}

void write(TRegistry &key, const QStringList &items)
{
    const qint32 last = countToWrite(items.size());
    for (qint32 i = last; i >= 0; --i)
        key.writeString(QString::number(i), items.at(i));
    key.writeInteger(SettingsKeys::HistoryCount, last);
}

} // namespace AddressHistory
