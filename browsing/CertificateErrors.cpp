/*
 * Turns the engine's certificate error into a plain record, and that record into the heading and
 * text the user reads. The record takes host, dates and description from the error first, because
 * a date error can be classified only once the dates are filled in. The wording step then works
 * from the record alone, without the engine's object. Dates and fingerprint both come from the
 * first certificate of the chain.
 */
#include "browsing/CertificateErrors.h"

#include <QCoreApplication>
#include <QSslCertificate>
#include <QWebEngineCertificateError>

namespace {
// This file's words, in the language of the run.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(CertificateErrors)
};

// Chromium's net errors, as QWebEngineCertificateError::Type gives them.
enum EngineType {
    CommonNameInvalid = -200,
    DateInvalid = -201,
    AuthorityInvalid = -202,
    Revoked = -206,
};

QString dateText(const QDateTime &date)
{
    // The pattern itself goes through translation, so each language can order the date its own
    // way.
    return date.toLocalTime().toString(Texts::tr("yyyy年M月d日 H:mm"));
}

} // namespace

CertificateProblem::Kind certificateProblemKind(int engineType, const QDateTime &effective,
                                                const QDateTime &expiry, const QDateTime &now)
{
    using Kind = CertificateProblem::Kind;
    switch (engineType) {
    case CommonNameInvalid:
        return Kind::WrongHost;
    case AuthorityInvalid:
        return Kind::UnknownIssuer;
    case Revoked:
        return Kind::Revoked;
    // One error number covers both ends of the validity period, so the dates decide. With validity
    // from 1 March to 1 June, 1 July gives Expired and 1 February gives NotYetValid. When neither
    // comparison holds, as with both dates unknown, the result falls back to Expired.
    case DateInvalid:
        if (expiry.isValid() && now > expiry)
            return Kind::Expired;
        return effective.isValid() && now < effective ? Kind::NotYetValid : Kind::Expired;
    default:
        return Kind::Other;
    }
}

CertificateProblem certificateProblemOf(const QWebEngineCertificateError &error)
{
    CertificateProblem problem;
    problem.host = error.url().host();
    problem.overridable = error.isOverridable();
    problem.engineText = error.description();
    const QList<QSslCertificate> chain = error.certificateChain();
    // With no chain both dates stay invalid, which the classification and the wording each check
    // for.
    if (!chain.isEmpty()) {
        problem.effective = chain.constFirst().effectiveDate();
        problem.expiry = chain.constFirst().expiryDate();
    }
    problem.kind = certificateProblemKind(int(error.type()), problem.effective, problem.expiry,
                                          QDateTime::currentDateTimeUtc());
    return problem;
}

QByteArray CertificateExceptions::fingerprintOf(const QWebEngineCertificateError &error)
{
    const QList<QSslCertificate> chain = error.certificateChain();
    // An empty result matches no stored exception, since CertificateExceptions::allows() turns an
    // empty fingerprint down.
    return chain.isEmpty() ? QByteArray() : chain.constFirst().digest(QCryptographicHash::Sha256);
}

CertificateExplanation explainCertificateProblem(const CertificateProblem &problem)
{
    using Kind = CertificateProblem::Kind;
    QString what;
    switch (problem.kind) {
    case Kind::Expired:
        // Host and date go into one arg() call, which fills both places in a single pass: a "%2"
        // inside the host would not be replaced.
        what = problem.expiry.isValid()
                ? Texts::tr("%1 の証明書は %2 に有効期限が切れています。")
                          .arg(problem.host, dateText(problem.expiry))
                : Texts::tr("%1 の証明書は有効期限が切れています。").arg(problem.host);
        what += Texts::tr("コンピューターの日付と時刻が正しいことも確かめてください。");
        break;
    case Kind::NotYetValid:
        what = problem.effective.isValid()
                ? Texts::tr("%1 の証明書はまだ有効ではありません（%2 から有効）。")
                          .arg(problem.host, dateText(problem.effective))
                : Texts::tr("%1 の証明書はまだ有効ではありません。").arg(problem.host);
        what += Texts::tr("コンピューターの日付と時刻が正しいことも確かめてください。");
        break;
    case Kind::WrongHost:
        what = Texts::tr("%1 が示した証明書は別の名前のサイトのものです。"
                              "別のサイトがなりすましているおそれがあります。")
                       .arg(problem.host);
        break;
    case Kind::UnknownIssuer:
        what = Texts::tr("%1 の証明書は信頼できる発行元のものではありません"
                              "（自己署名の証明書など）。")
                       .arg(problem.host);
        break;
    case Kind::Revoked:
        what = Texts::tr("%1 の証明書は発行元によって取り消されています。").arg(problem.host);
        break;
    case Kind::Other:
        what = Texts::tr("%1 の証明書を確かめられませんでした。").arg(problem.host);
        if (!problem.engineText.isEmpty())
            what += Texts::tr("（%1）").arg(problem.engineText);
        break;
    }
    QString text = what + Texts::tr("\n\n第三者がこのサイトとの通信を盗み見たり書き換えたり"
                                         "しているおそれがあります。パスワードやカード番号などを"
                                         "入力しないでください。");
    if (!problem.overridable)
        text += Texts::tr("\n\nこのサイトの設定では、この問題を無視して進むことはできません。");
    return {Texts::tr("このサイトへの接続は安全ではありません"), text};
}
