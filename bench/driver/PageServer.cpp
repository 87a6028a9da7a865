/*
 * Serves the benchmark's pages on the loopback address and reports requests with the time they
 * arrived on the driver's clock. handleConnection gathers bytes per socket in m_pending until the
 * header is whole, then handleRequest picks the answer by path and, for some paths, emits
 * reported. Each answer closes its connection. The exception to answering at once is /next: its
 * socket is kept in m_heldNext until answerNext is called, which lets the driver decide when the
 * opener page goes on.
 */
#include "PageServer.h"

#include <QTcpSocket>
#include <QUrl>

namespace {

// Every page reports with a fetch that no cache may answer; the report's arrival, not the
// page's own clock, is what is measured.
const char *const PageHtml = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>ベンチマーク</title></head>
<body onload="fetch('/loaded?%1', {cache: 'no-store'})">
<h1>ベンチマークのページ</h1><p>%2</p></body></html>
)html";

// The page asks /next before each cycle and once more at the end, so two cycles ask for n = 0, 1
// and 2, and the last answer opens nothing. Every cycle waits for its pop-up to close and reports
// /closed before the next begins. The wait is set up before the click that opens the pop-up; until
// then popup is null, which does not count as closed.
const char *const OpenerHtml = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>ポップアップ</title>
<script>
const cycles = %2;
let popup = null;
let waiting = null;
function whenClosed() {
    return new Promise(resolve => {
        waiting = () => {
            if (popup && popup.closed) { waiting = null; popup = null; resolve(); }
        };
    });
}
// Hidden pages have their timers slowed; polling resumes at full speed once this page is
// shown again, which is what closing the pop-up's tab does.
setInterval(() => { if (waiting) waiting(); }, 10);
document.addEventListener('visibilitychange', () => { if (waiting) waiting(); });
// Each pop-up is opened by a click in the page, as a user would: a browser lets a page
// open pop-ups without the user only once. A click that comes before the page is ready
// still counts: the user's activation lasts some seconds.
let pending = null;
let clicked = false;
function openOnClick(open) {
    if (clicked) { clicked = false; open(); } else { pending = open; }
}
document.addEventListener('click', () => {
    if (pending) { const open = pending; pending = null; open(); } else { clicked = true; }
});
async function cycle(n) {
    await (await fetch('/next?n=' + n, {cache: 'no-store'})).text();
    if (n >= cycles)
        return;
    const closed = whenClosed();
    openOnClick(() => { popup = window.open('/popup?n=' + n); });
    await closed;
    await fetch('/closed?n=' + n, {cache: 'no-store'});
    cycle(n + 1);
}
window.onload = () => { fetch('/loaded?%1', {cache: 'no-store'}); cycle(0); };
</script></head>
<body><h1>ポップアップを開くページ</h1></body></html>
)html";

// The length has to be counted in bytes, so the body comes already encoded; counted in characters,
// the Japanese text would be cut short.
QByteArray response(const QByteArray &status, const QByteArray &type, const QByteArray &body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type
            + "\r\nCache-Control: no-store\r\nConnection: close\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray html(const QString &text)
{
    return response("200 OK", "text/html; charset=utf-8", text.toUtf8());
}

} // namespace

PageServer::PageServer(const QElapsedTimer &clock, QObject *parent)
    : QObject(parent), m_clock(clock)
{
    // Without a port, listen takes a free one chosen by the system, so addresses must come from
    // url(). A server that cannot listen ends the program.
    connect(&m_server, &QTcpServer::newConnection, this, &PageServer::handleConnection);
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("PageServer: cannot listen on 127.0.0.1: %s", qPrintable(m_server.errorString()));
}

PageServer::~PageServer()
{
    // Connections still open go while the bookkeeping they update exists.
    qDeleteAll(m_server.findChildren<QTcpSocket *>());
}

QString PageServer::url(const QString &pathAndQuery) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(pathAndQuery);
}

void PageServer::handleConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // By the time destroyed is emitted the socket part is gone, so the pointer serves only as
        // a key and for comparison. Clearing m_heldNext keeps answerNext from writing to a deleted
        // socket when the page went away while waiting.
        connect(socket, &QObject::destroyed, this, [this, socket] {
            m_pending.remove(socket);
            if (m_heldNext == socket)
                m_heldNext = nullptr;
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            QByteArray &buffer = m_pending[socket];
            buffer += socket->readAll();
            // A header may come in pieces; until its blank line arrives the bytes stay in
            // m_pending.
            const int end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
            // The buffer is a reference into m_pending, so it is emptied before handleRequest runs
            // whatever is connected to reported. A malformed request line gives an empty target,
            // which ends as 404.
            buffer.clear();
            handleRequest(socket, requestLine.value(1));
        });
    }
}

void PageServer::handleRequest(QTcpSocket *socket, const QByteArray &target)
{
    // Taken first, so that parsing and building the answer do not count in the measured time.
    const qint64 at = m_clock.nsecsElapsed();
    const QUrl url(QString::fromLatin1(target));
    const QString path = url.path();
    const QUrlQuery query(url);

    QByteArray answer;
    if (path == QLatin1String("/page")) {
        emit reported(path, query, at);
        // A numbered page (n) is one of many distinct pages, and says which one it is.
        const QString n = query.queryItemValue(QStringLiteral("n"));
        // Both values go in with one call. For run=3 and n=7 the page fetches /loaded?run=3&n=7,
        // which tells the driver which page has loaded.
        answer = html(QString::fromUtf8(PageHtml)
                              .arg(QStringLiteral("run=") + query.queryItemValue(QStringLiteral("run"))
                                           + (n.isEmpty() ? QString() : QStringLiteral("&n=") + n),
                                   n.isEmpty() ? QStringLiteral("このページは読み込みを報告します。")
                                               : QStringLiteral("%1 番目のページです。").arg(n)));
    } else if (path == QLatin1String("/popup")) {
        answer = html(QString::fromUtf8(PageHtml)
                              .arg(QStringLiteral("popup=") + query.queryItemValue(QStringLiteral("n")),
                                   QStringLiteral("ポップアップです。")));
    } else if (path == QLatin1String("/opener")) {
        bool ok = false;
        const int cycles = query.queryItemValue(QStringLiteral("cycles")).toInt(&ok);
        // The first arg fills %1 and the second %2, whatever their order in the text. A missing or
        // unreadable count becomes 0, and the page then asks /next once and stops.
        answer = html(QString::fromUtf8(OpenerHtml)
                              .arg(QStringLiteral("run=") + query.queryItemValue(QStringLiteral("run")))
                              .arg(ok ? cycles : 0));
    } else if (path == QLatin1String("/next")) {
        // Kept before the report, so that a slot called directly by reported can already use
        // answerNext. There is room for one request, which is enough for one opener, as it waits
        // for each answer.
        m_heldNext = socket;
        emit reported(path, query, at);
        return;
    } else if (path == QLatin1String("/loaded") || path == QLatin1String("/closed")) {
        answer = response("204 No Content", "text/plain", QByteArray());
        socket->write(answer);
        socket->disconnectFromHost();
        emit reported(path, query, at);
        return;
    } else {
        answer = response("404 Not Found", "text/plain", "not found");
    }
    socket->write(answer);
    socket->disconnectFromHost();
}

void PageServer::answerNext()
{
    // Does nothing if no request is held, so a second call for the same request is harmless.
    if (!m_heldNext)
        return;
    QTcpSocket *socket = m_heldNext;
    m_heldNext = nullptr;
    socket->write(response("200 OK", "text/plain", "next"));
    socket->disconnectFromHost();
}
