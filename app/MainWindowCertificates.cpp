// Sites whose certificate the engine finds wanting: a page that says what is wrong, a way
// on where the engine allows one (for that certificate of the host and port, until the
// program ends), and the address bar's red lock while such a page shows.
#include "app/MainUnit.h"

#include "browsing/CertificateErrorPage.h"

#include <QTabBar>
#include <QTimer>

void TForm1::Chromium1CertificateError(TChromium *Sender, QWebEngineCertificateError error)
{
    const QUrl url = error.url();
    const QByteArray fingerprint = CertificateExceptions::fingerprintOf(error);
    if (error.isOverridable() && m_certificateExceptions.allows(url, fingerprint)) {
        error.acceptCertificate();
        return;
    }
    // Refused when this returns: the load fails, and this page covers what the engine shows.
    CertificateErrorPage *page = CertificateErrorPage::showOver(Sender, certificateProblemOf(error));
    const QPointer<TChromium> view(Sender);
    connect(page, &CertificateErrorPage::proceedRequested, this, [this, view, url, fingerprint] {
        m_certificateExceptions.allow(url, fingerprint);
        if (view)
            view->load(url);
    });
    connect(page, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, &TForm1::showInsecureMarker); });
    showInsecureMarker();
}

void TForm1::showInsecureMarker()
{
    const TChromium *view = GetChromium(TabSet1->currentIndex());
    const QUrl url = view ? view->url() : QUrl();
    Edit1->setInsecure(CertificateErrorPage::of(view)
                       || (url.scheme() == QLatin1String("https")
                           && m_certificateExceptions.hasAny(url)));
}
