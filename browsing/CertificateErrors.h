#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

// What is wrong with a site's certificate, said so that a user can judge it, and the sites
// the user chose to visit in spite of it. The choice holds for the run only: it lives in
// memory and is never written anywhere.
struct CertificateProblem
{
    enum class Kind { Expired, NotYetValid, WrongHost, UnknownIssuer, Revoked, Other };
    Kind kind = Kind::Other;
    QString host;
    bool overridable = false;
    QDateTime effective; // the certificate's validity, when it is known
    QDateTime expiry;
    QString engineText; // the engine's own description, for the kinds we do not name
};

// The kind for the engine's error type (QWebEngineCertificateError::Type): a date error
// is told apart by the certificate's dates and the time now.
CertificateProblem::Kind certificateProblemKind(int engineType, const QDateTime &effective,
                                                const QDateTime &expiry, const QDateTime &now);

class QWebEngineCertificateError;
CertificateProblem certificateProblemOf(const QWebEngineCertificateError &error);

struct CertificateExplanation
{
    QString heading;
    QString text; // paragraphs separated by a blank line
};
CertificateExplanation explainCertificateProblem(const CertificateProblem &problem);

class CertificateExceptions
{
public:
    void allow(const QString &host) { m_hosts.insert(host.toLower()); }
    bool allows(const QString &host) const { return m_hosts.contains(host.toLower()); }

private:
    QSet<QString> m_hosts;
};
