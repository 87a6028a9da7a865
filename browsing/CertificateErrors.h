#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QUrl>

#include <algorithm>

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

// The certificates the user went on with: each for its host and port only, and only that
// certificate (its SHA-256 fingerprint); another certificate of the same site asks again.
class CertificateExceptions
{
public:
    void allow(const QUrl &site, const QByteArray &fingerprint) { m_allowed.insert(key(site, fingerprint)); }
    bool allows(const QUrl &site, const QByteArray &fingerprint) const
    {
        return !fingerprint.isEmpty() && m_allowed.contains(key(site, fingerprint));
    }
    // The user went on with some certificate of this host and port: what it shows is not
    // known to be the site's.
    bool hasAny(const QUrl &site) const
    {
        const QString prefix = siteKey(site);
        return std::any_of(m_allowed.cbegin(), m_allowed.cend(),
                           [&prefix](const QString &entry) { return entry.startsWith(prefix); });
    }

    // The fingerprint of the certificate the engine found wanting (the site's own, the
    // first of its chain); empty when the engine gave none.
    static QByteArray fingerprintOf(const QWebEngineCertificateError &error);

private:
    static QString siteKey(const QUrl &site)
    {
        return site.host().toLower() + QLatin1Char(':')
                + QString::number(site.port(site.scheme() == QLatin1String("http") ? 80 : 443))
                + QLatin1Char(' ');
    }
    static QString key(const QUrl &site, const QByteArray &fingerprint)
    {
        return siteKey(site) + QString::fromLatin1(fingerprint.toHex());
    }

    QSet<QString> m_allowed;
};
