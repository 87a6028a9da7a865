#pragma once

#include <QByteArray>

class QWebEngineHistory;

// A view's back/forward history as bytes (as QWebEngineHistory streams itself), for a tab
// closed or a session kept on disk, and back into a view.
namespace HistoryBytes {

QByteArray of(const QWebEngineHistory &history);
// Puts the history into a view's history, which loads its current entry; false when the
// bytes hold none.
bool restore(const QByteArray &bytes, QWebEngineHistory &history);

} // namespace HistoryBytes
