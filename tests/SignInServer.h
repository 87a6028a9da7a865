#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QList>
#include <QString>

// A site on 127.0.0.1 that asks for HTTP basic credentials at /auth: "alice" with "s3cret"
// gets the page "Welcome", anything else the 401 with its page "Locked" and the realm
// "Mistpane test". Every request's Authorization header is kept, in order.
class SignInServer
{
public:
    SignInServer()
    {
        m_server.route(QStringLiteral("/auth"), [this](const QHttpServerRequest &request) {
            const QByteArray authorization = request.value("Authorization");
            m_authorizations.append(authorization);
            if (authorization == "Basic " + QByteArray("alice:s3cret").toBase64())
                return QHttpServerResponse("text/html", "<!DOCTYPE html><html><head><title>Welcome</title></head>"
                                                        "<body><p>Signed in</p></body></html>");
            QHttpServerResponse response("text/html",
                                         "<!DOCTYPE html><html><head><title>Locked</title></head>"
                                         "<body><p>Sign-in needed</p></body></html>",
                                         QHttpServerResponse::StatusCode::Unauthorized);
            response.setHeader("WWW-Authenticate", "Basic realm=\"Mistpane test\"");
            return response;
        });
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_port; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/auth").arg(m_port); }
    QList<QByteArray> authorizations() const { return m_authorizations; }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
    QList<QByteArray> m_authorizations;
};
