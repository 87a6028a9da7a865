#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

// An https server on 127.0.0.1 with a self-signed certificate made by openssl when it
// starts (for 127.0.0.1, valid from now for a day). Every request gets a small page titled
// "Secure page". error() is empty when it runs. Requests are counted by path: the engine
// asks for icons on its own schedule.
class HttpsServer : public QTcpServer
{
public:
    HttpsServer();
    QString error() const { return m_error; }
    QUrl url(const QString &path = QStringLiteral("/")) const;
    int requestCount(const QString &path = QStringLiteral("/")) const;
    int totalRequests() const { return int(m_requests.size()); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    QString m_error;
    QStringList m_requests; // paths, in the order they came
};
