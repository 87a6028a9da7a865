#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QTcpServer>
#include <QUrlQuery>

class QTcpSocket;

// The pages of the benchmark, served on 127.0.0.1, and the reports the pages send back.
//   /page?run=ID       a plain page that reports /loaded?run=ID when its load event fires
//   /opener?run=ID&cycles=N
//                      reports like /page, then N times: asks /next?n=K, opens /popup?n=K
//                      with window.open, waits until the pop-up is closed, reports /closed?n=K
//   /popup?n=K         reports /loaded?popup=K when loaded
// A request for /next is held until answerNext() is called. Reports carry the time they
// arrived on the clock the driver starts its processes by.
class PageServer : public QObject
{
    Q_OBJECT
public:
    explicit PageServer(const QElapsedTimer &clock, QObject *parent = nullptr);
    ~PageServer() override;
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString &pathAndQuery) const;

    // Answers the held /next request of the opener, letting it open the next pop-up.
    void answerNext();

signals:
    // path is /loaded, /next, /closed, or /page when that page is asked for.
    void reported(const QString &path, const QUrlQuery &query, qint64 atNs);

private:
    void handleConnection();
    void handleRequest(QTcpSocket *socket, const QByteArray &target);

    QTcpServer m_server;
    const QElapsedTimer &m_clock;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QTcpSocket *m_heldNext = nullptr;
};
