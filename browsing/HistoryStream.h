#pragma once

#include <QByteArray>

// A tab's back/forward history as Qt WebEngine streams it (QDataStream << QWebEngineHistory),
// checked before the engine reads it back: the engine trusts the stream, and a count of -1
// or a count beyond the bytes ends the whole program (std::length_error in reserve()).
namespace HistoryStream {

// More than Chromium ever keeps for one tab (50 entries).
constexpr int MaxEntries = 1000;

// Whether bytes hold a history the engine may read: a stream version it reads (3 or 4),
// between 1 and MaxEntries entries, the current index among them, every entry whole
// within the bytes and nothing after the last, and no entry on an engine page that ends
// or hangs the program (PageAddresses::isEngineInternal).
bool isSound(const QByteArray &bytes);
// Whether bytes hold a history without a single entry, as the engine streams a page that
// has not committed its first load yet: nothing to restore, and nothing damaged either.
bool isEmpty(const QByteArray &bytes);

} // namespace HistoryStream
