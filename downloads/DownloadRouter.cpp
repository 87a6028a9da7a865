/*
 * Hands each download request of the profile to the view of its page, or to its own signal when
 * there is no such view, and cancels what comes back unanswered. A receiver that wants the
 * download has to settle the request during the signal; follow then creates the handler and files
 * it under the request id. That id lets a restarted request find its running handler again, and
 * the entry goes when the handler reports its end.
 */
#include "downloads/DownloadRouter.h"

#include "downloads/TCefStreamDownloadHandler.h"
#include "platform/TChromium.h"

#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

DownloadRouter::DownloadRouter(QWebEngineProfile *profile, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DownloadRouter"));
    // Direct: the request must be answered before the signal returns.
    connect(profile, &QWebEngineProfile::downloadRequested, this, &DownloadRouter::handleRequest,
            Qt::DirectConnection);
}

void DownloadRouter::handleRequest(QWebEngineDownloadRequest *request)
{
    // A page save starts accepted, to a path of the engine's; it is left to the engine.
    if (request->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;

    // A finished or destroyed handler does not match, so its id can start a new download.
    if (TCefStreamDownloadHandler *handler = m_handlers.value(request->id());
        handler && handler->isRunning()) {
        handler->follow(request); // a restart of a download we follow
        return;
    }

    auto *view = qobject_cast<TChromium *>(QWebEngineView::forPage(request->page()));
    if (view) {
        view->raiseDownload(request);
    } else {
        bool result = false;
        emit OnGetDownloadHandler(nullptr, request->page(), request->mimeType(),
                                  request->suggestedFileName(), request->totalBytes(), request,
                                  result);
    }
    // Accepting or cancelling moves the request out of this state; the value left in result plays
    // no part.
    if (request->state() == QWebEngineDownloadRequest::DownloadRequested) {
        qWarning("DownloadRouter: nobody took the download of %s; it is cancelled",
                 qPrintable(request->url().toString()));
        request->cancel();
    }
}

// The handler returned is deleted through deleteLater after it emits ended, so a caller must not
// keep the bare pointer beyond that.
TCefStreamDownloadHandler *DownloadRouter::follow(QWebEngineDownloadRequest *request,
                                                  const QString &FileName, qint64 Size,
                                                  TProgressDlg *progressDialog, QWidget *owner,
                                                  QStatusBar *statusBar)
{
    const quint32 id = request->id();
    auto *handler = new TCefStreamDownloadHandler(request, FileName, Size, progressDialog, owner,
                                                  statusBar, this);
    m_handlers.insert(id, handler);
    connect(handler, &TCefStreamDownloadHandler::ended, this, [this, id, handler] {
        // Only the handler's own entry is removed: a newer handler under the same id would have
        // replaced it in the hash.
        if (m_handlers.value(id) == handler)
            m_handlers.remove(id);
        handler->deleteLater();
    });
    return handler;
}

QList<TCefStreamDownloadHandler *> DownloadRouter::running() const
{
    QList<TCefStreamDownloadHandler *> handlers;
    // Between stopping and ended a handler can still be in the hash, hence the check of isRunning.
    for (const auto &handler : m_handlers)
        if (handler && handler->isRunning())
            handlers.append(handler);
    return handlers;
}

void DownloadRouter::cancelAll()
{
    // The values are copied because a handler's end removes it from m_handlers, possibly while
    // this loop runs.
    const auto handlers = m_handlers.values();
    for (const auto &handler : handlers)
        if (handler)
            handler->cancelQuietly();
}
