#pragma once

#include <QByteArray>
#include <QString>

class QWebEngineHistory;
class TChromium;

// A view's back/forward history as bytes (as QWebEngineHistory streams itself), for a tab
// closed or a session kept on disk, and back into a view.
namespace HistoryBytes {

// Empty while the history holds no entry (a page before its first load commits), and when
// an entry holds a password.
QByteArray of(const QWebEngineHistory &history);
// Puts the history into a view's history, which loads its current entry; false when the
// bytes hold none, or none that is sound (HistoryStream::isSound).
bool restore(const QByteArray &bytes, QWebEngineHistory &history);
// Shows a tab's page in a new view: the history's current entry, or the address when the
// bytes hold no history.
void showIn(TChromium *view, const QByteArray &bytes, const QString &address);

} // namespace HistoryBytes
