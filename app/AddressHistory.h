#pragma once

#include <QStringList>
#include <optional>

class TRegistry;

// The address bar's drop-down history in the store's "History" key: the entries as text
// values "0", "1", ... and "count", the position of the last one (-1 when empty).
namespace AddressHistory {

inline constexpr int MaxEntries = 100;

// How many positions to read for a stored "count": none when it is missing, not an integer
// or negative, and never more than MaxEntries.
int entriesToRead(std::optional<qint32> count);
// The "count" that goes with a list of that many items: only the first MaxEntries are kept.
qint32 countToWrite(qsizetype items);

// Reads from an open history key: entries in stored order, a missing one as empty text; an
// entry that is not text is skipped.
QStringList read(const TRegistry &key);
// Writes into a key opened for writing: entries from the last kept one down to "0", then
// "count". Values above "count" left from an earlier run stay and are never read.
void write(TRegistry &key, const QStringList &items);

} // namespace AddressHistory
