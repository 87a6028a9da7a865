#include "downloads/DownloadManager.h"

#include "downloads/DownloadHistory.h"
#include "downloads/DownloadMessages.h"
#include "downloads/DownloadRules.h"
#include "downloads/TCefStreamDownloadHandler.h"
#include "downloads/TProgressDlg.h"
#include "downloads/TSaveDialog.h"
#include "platform/TChromium.h"

#include <QFileInfo>
#include <QStatusBar>
#include <QToolButton>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

// The history is a child and goes with this object. The save dialog and the window are kept as
// plain pointers, so they must live as long as start can be called.
DownloadManager::DownloadManager(QWebEngineProfile *profile, TSaveDialog *saveDialog,
                                 QWidget *window, QStatusBar *statusBar,
                                 const QString &historyPath, QObject *parent)
    : QObject(parent),
      m_saveDialog(saveDialog),
      m_window(window),
      m_statusBar(statusBar),
      m_history(new DownloadHistory(historyPath, this))
{
    setObjectName(QStringLiteral("DownloadManager"));
    // Direct: the request must be answered before the signal returns.
    connect(profile, &QWebEngineProfile::downloadRequested, this, &DownloadManager::handleRequest,
            Qt::DirectConnection);
}

void DownloadManager::handleRequest(QWebEngineDownloadRequest *request)
{
    // A page save starts accepted, to a path of the engine's; it is left to the engine.
    if (request->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;

    if (TCefStreamDownloadHandler *handler = m_handlers.value(request->id());
        handler && handler->isRunning()) {
        handler->follow(request); // a restart of a download we follow
        return;
    }

    auto *view = qobject_cast<TChromium *>(QWebEngineView::forPage(request->page()));
    if (view && !view->takeDownloadPermission()) {
        // One more download the page started by itself: not asked about, but told.
        request->cancel();
        showBlocked(view);
        return;
    }
    {
        // Asking runs a loop of its own inside the engine's call.
        const TChromium::Hold held(view);
        bool result = false;
        Chromium1GetDownloadHandler(view, request->page(), request->mimeType(),
                                    request->suggestedFileName(), request->totalBytes(), request,
                                    result);
    }
    if (request->state() == QWebEngineDownloadRequest::DownloadRequested) {
        qWarning("DownloadManager: nobody took the download of %s; it is cancelled",
                 qPrintable(request->url().toString(QUrl::FullyEncoded)));
        request->cancel();
    }
}

void DownloadManager::Chromium1GetDownloadHandler(TChromium *, QWebEnginePage *, const QString &,
                                                  const QString &fileName, qint64 contentLength,
                                                  QWebEngineDownloadRequest *handler, bool &Result)
{
    Result = true; // answered, whether or not the user saves
    start(handler, fileName, contentLength);
}

void DownloadManager::showBlocked(TChromium *view)
{
    // The caller has already cancelled the request, so without a status bar only the notice is
    // left out.
    if (!m_statusBar)
        return;
    if (!m_blockedNotice) {
        m_blockedNotice = new QToolButton(m_statusBar);
        m_blockedNotice->setObjectName(QStringLiteral("DownloadsBlocked1"));
        m_blockedNotice->setAutoRaise(true);
        m_blockedNotice->setText(tr("このページが続けてダウンロードしようとしたのを止めました — クリックで許可"));
        // The view may have closed since the notice appeared; the guarded pointer is then null and
        // the click only hides the button.
        connect(m_blockedNotice, &QToolButton::clicked, this, [this] {
            m_blockedNotice->hide();
            if (m_blockedView)
                m_blockedView->allowDownloads();
        });
        // Permanent: a status text meanwhile (a hovered link) must not hide it from the user.
        m_statusBar->addPermanentWidget(m_blockedNotice);
    }
    // One button serves all views: a later block replaces both the view and the address, so a
    // click allows the latest one only.
    m_blockedView = view;
    m_blockedNotice->setToolTip(view->url().toString(QUrl::FullyEncoded).left(500));
    m_blockedNotice->show();
}

void DownloadManager::setSaveChoice(const QString &folder, bool askWhere)
{
    m_folder = folder;
    m_askWhere = askWhere;
}

void DownloadManager::start(QWebEngineDownloadRequest *request, const QString &fileName,
                            qint64 contentLength)
{
    // Two downloads never write one file: a name a running download has is not proposed,
    // and one chosen anyway (no file there yet, so nobody was asked about replacing it)
    // becomes a free one.
    const auto runningTarget = [this](const QString &path) {
        const QString target = QFileInfo(path).absoluteFilePath();
        for (const TCefStreamDownloadHandler *handler : running())
            if (QFileInfo(handler->fileName()).absoluteFilePath() == target)
                return true;
        return false;
    };
    const auto taken = [&runningTarget](const QString &path) {
        return runningTarget(path) || QFileInfo::exists(path)
                || QFileInfo::exists(partialFilePath(path));
    };
    QString path;
    if (m_askWhere) {
        QString proposed = proposedSavePath(fileName, saveFolder(m_saveDialog->lastFolder(), m_folder));
        if (runningTarget(proposed))
            proposed = freeDownloadPath(proposed, taken);
        m_saveDialog->setFileName(proposed);
        if (!m_saveDialog->Execute()) {
            request->cancel();
            return;
        }
        path = m_saveDialog->fileName();
        if (runningTarget(path))
            path = freeDownloadPath(path, taken);
    } else {
        // Nobody is asked about replacing a file, so none is replaced. A chosen folder that
        // has gone is told below rather than made again somewhere the user did not look.
        const QString folder = m_folder.isEmpty() ? saveFolder(QString()) : m_folder;
        path = freeDownloadPath(proposedSavePath(fileName, folder), taken);
    }
    if (const QString problem = saveTargetProblem(path); !problem.isEmpty()) {
        request->cancel();
        showDownloadFailure(m_window, path, problem);
        return;
    }
    TProgressDlg *dialog = TProgressDlg::showForDownload(m_window, fileName, contentLength);
    emit progressDialogShown(dialog);
    follow(request, path, contentLength, dialog);
}

void DownloadManager::follow(QWebEngineDownloadRequest *request, const QString &FileName,
                             qint64 Size, TProgressDlg *progressDialog)
{
    const quint32 id = request->id();
    auto *handler = new TCefStreamDownloadHandler(request, FileName, Size, progressDialog,
                                                  m_window, m_statusBar, this);
    m_handlers.insert(id, handler);
    const quint64 entry = m_history->add(FileName, request->url().toString(QUrl::FullyEncoded), Size);
    m_handlerOfEntry.insert(entry, handler);
    connect(handler, &TCefStreamDownloadHandler::progressed, m_history,
            [this, entry](qint64 received, qint64 size) { m_history->progress(entry, received, size); });
    // The entry leaves m_handlerOfEntry once its outcome is recorded, so a later cancel for it
    // finds nothing. The handler itself stays in m_handlers until ended.
    connect(handler, &TCefStreamDownloadHandler::concluded, m_history,
            [this, entry](DownloadEntry::State state, int reason) {
                m_history->end(entry, state, reason);
                m_handlerOfEntry.remove(entry);
            });
    connect(handler, &TCefStreamDownloadHandler::progressDialogReleased, this,
            &DownloadManager::progressDialogReleased);
    connect(handler, &TCefStreamDownloadHandler::ended, this, [this, id, handler] {
        // Another handler may have been inserted under the same id meanwhile; removing by id alone
        // would drop that one. The deletion is deferred because the handler is still emitting this
        // signal.
        if (m_handlers.value(id) == handler)
            m_handlers.remove(id);
        handler->deleteLater();
    });
}

QList<TCefStreamDownloadHandler *> DownloadManager::running() const
{
    QList<TCefStreamDownloadHandler *> handlers;
    for (const auto &handler : m_handlers)
        if (handler && handler->isRunning())
            handlers.append(handler);
    return handlers;
}

void DownloadManager::cancel(quint64 entryId)
{
    if (TCefStreamDownloadHandler *handler = m_handlerOfEntry.value(entryId))
        handler->cancel();
}

void DownloadManager::cancelAll()
{
    // Works on a copy: a handler that ends during its cancel is removed from m_handlers, which
    // must not change under the loop.
    const auto handlers = m_handlers.values();
    for (const auto &handler : handlers)
        if (handler)
            handler->cancelQuietly();
}
