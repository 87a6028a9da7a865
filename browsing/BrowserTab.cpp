#include "browsing/BrowserTab.h"

#include "browsing/CertificateErrorPage.h"
#include "browsing/HistoryBytes.h"
#include "browsing/PrintJob.h"
#include "browsing/ZoomLevels.h"
#include "platform/TChromium.h"

#include <QWebEngineHistory>

BrowserTab::BrowserTab(QObject *parent) : QObject(parent) { }

BrowserTab::~BrowserTab()
{
    releaseView();
}

void BrowserTab::setView(TChromium *view)
{
    m_view = view;
}

void BrowserTab::dropCertificatePage()
{
    // Not deleted at once: the user's click on it may be what takes the tab.
    if (m_certificatePage) {
        m_certificatePage->hide();
        m_certificatePage->deleteLater();
        m_certificatePage = nullptr;
    }
}

void BrowserTab::releaseView()
{
    dropCertificatePage();
    m_fillsScreen = false;
    if (!m_view)
        return;
    m_history = HistoryBytes::of(*m_view->history());
    m_zoom = zoom();
    m_keptZoom = 0; // the next view comes back as a kept page of its own
    // The view may be the sender of the event being handled; its print job goes with it.
    m_view->hide();
    m_view->deleteWhenFree();
    m_view = nullptr;
}

QByteArray BrowserTab::history() const
{
    return m_view ? HistoryBytes::of(*m_view->history()) : m_history;
}

void BrowserTab::setOpener(TChromium *opener, bool openedByPage)
{
    m_opener = opener;
    m_openedByPage = openedByPage;
}

TChromium *BrowserTab::opener() const
{
    return m_opener;
}

CertificateErrorPage *BrowserTab::certificatePage() const
{
    return m_certificatePage;
}

PrintJob *BrowserTab::printJob() const
{
    return m_printJob;
}

void BrowserTab::setPrintJob(PrintJob *job)
{
    m_printJob = job;
}

int BrowserTab::zoom() const
{
    if (!m_view || m_keptZoom != 0)
        return m_zoom;
    return ZoomLevels::percentOf(m_view->zoomFactor());
}

void BrowserTab::setZoom(int percent)
{
    m_zoom = percent;
    if (m_view && m_keptZoom == 0 && ZoomLevels::percentOf(m_view->zoomFactor()) != percent)
        m_view->setZoomFactor(percent / 100.0);
}

void BrowserTab::comeBackAtNormalZoom(int percent)
{
    m_zoom = percent;
    if (percent == ZoomLevels::Normal)
        return;
    m_keptZoom = percent;
    if (m_view)
        m_view->setZoomFactor(1.0);
}

void BrowserTab::finishComingBack()
{
    if (std::exchange(m_keptZoom, 0) != 0)
        setZoom(m_zoom);
}

void BrowserTab::setCertificatePage(CertificateErrorPage *page)
{
    if (m_certificatePage != page)
        delete m_certificatePage;
    m_certificatePage = page;
}
