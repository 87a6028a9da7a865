/*
 * Serves one fixed page over TLS to tests, with a key and certificate made afresh by the openssl
 * tool. The constructor does all the setup and stops at the first failure with m_error set, so a
 * test has to look at error() before it uses url(). After that each connection lives on its own in
 * incomingConnection(): it is encrypted, answered once and closed, and its path is kept for the
 * counts. It all runs in the event loop of the server's thread, so a test must keep that loop
 * turning.
 */
#include "tests/HttpsServer.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>

HttpsServer::HttpsServer()
{
    // The folder goes away when the constructor ends, so the key and the certificate are read into
    // memory before that.
    QTemporaryDir folder;
    const QString key = folder.filePath(QStringLiteral("key.pem"));
    const QString certificate = folder.filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), certificate, QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // A program that could not be started also ends here, since waitForFinished() then returns
    // false.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        m_error = QStringLiteral("openssl made no certificate: ") + openssl.errorString()
                + QString::fromLocal8Bit(openssl.readAllStandardError());
        return;
    }
    QFile keyFile(key);
    QFile certificateFile(certificate);
    if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read what openssl made");
        return;
    }
    m_key = QSslKey(&keyFile, QSsl::Rsa);
    m_certificate = QSslCertificate(&certificateFile);
    // Files that were read but not understood give null objects, which would otherwise show up
    // much later as failed handshakes.
    if (m_key.isNull() || m_certificate.isNull() || !QSslSocket::supportsSsl()) {
        m_error = QStringLiteral("no TLS here");
        return;
    }
    // Port 0 lets the system pick a free one, so tests can run side by side; url() asks
    // serverPort() for it.
    if (!listen(QHostAddress::LocalHost, 0))
        m_error = errorString();
}

int HttpsServer::requestCount(const QString &path) const
{
    return int(m_requests.count(path));
}

QUrl HttpsServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

// Takes the bare descriptor in place of the base class, which would wrap it in an unencrypted
// QTcpSocket.
void HttpsServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    // The browser may drop the connection when it refuses the certificate.
    connect(socket, &QSslSocket::errorOccurred, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
        // A request can arrive in pieces, so what has come so far is kept on the socket until the
        // blank line that ends the headers.
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
            return;
        // Bytes that arrive after the answer must neither count as another request nor be answered
        // again.
        socket->setProperty("answered", true);
        // "GET /path HTTP/1.1"
        m_requests.append(QString::fromLatin1(request.left(request.indexOf("\r\n")).split(' ').value(1)));
        const QByteArray body = "<!DOCTYPE html><title>Secure page</title><p>secure content</p>";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                      "Connection: close\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Closes once the pending bytes are written; the disconnected signal then deletes the
        // socket.
        socket->disconnectFromHost();
    });
    // Comes last, when the handlers are in place; readyRead then delivers the decrypted text.
    socket->startServerEncryption();
}
