// The handlers of the views' engine events. Each event acts on the tab of the view that
// reports it (BrowserTabs): that tab's record, caption and command state; the window shows
// the selected tab's.
#include "app/MainUnit.h"

#include <QToolButton>

#include "browsing/AddressRules.h"
#include "browsing/BrowserTabs.h"
#include "browsing/ExternalLinks.h"
#include "browsing/TitleRules.h"

#include <QComboBox>
#include <QTabBar>

void TForm1::Chromium1LoadStart(TChromium *Sender, QWebEnginePage *, const ChromiumFrame &)
{
    m_tabs->loadStarted(Sender);
    if (m_popupNotice && Sender == m_blockedOpener)
        m_popupNotice->hide(); // it was the page before's
}

void TForm1::Chromium1LoadEnd(TChromium *Sender, QWebEnginePage *, const ChromiumFrame &frame,
                              int, bool &)
{
    m_tabs->loadEnded(Sender, frame.Url());
    followSiteZoom(Sender);
}

void TForm1::Chromium1LoadError(TChromium *Sender, QWebEnginePage *browser,
                                const ChromiumFrame &frame, int errorCode, const QString &,
                                QString &, bool &)
{
    // Handled as a load end; the error text and the error page stay the engine's. A load
    // that ended before it replaced the page (stopped, turned into a download, refused)
    // leaves that page shown, and the bar keeps its address.
    m_tabs->loadEnded(Sender, errorCode == TChromium::ErrAborted
                                      ? browser->url().toString(QUrl::FullyEncoded)
                                      : frame.Url());
}

void TForm1::Chromium1AddressChange(TChromium *Sender, QWebEnginePage *, const ChromiumFrame &,
                                    const QString &url)
{
    m_tabs->addressChanged(Sender, url);
    followSiteZoom(Sender);
}

void TForm1::Chromium1TitleChange(TChromium *Sender, QWebEnginePage *, const QString &title, bool &)
{
    m_tabs->titleChanged(Sender, title, ShortenTitle(200, title));
}

void TForm1::Chromium1StatusMessage(TChromium *Sender, QWebEnginePage *, const QString &value,
                                    TCefHandlerStatusType, bool &)
{
    m_tabs->statusChanged(Sender, value);
}

void TForm1::Chromium1BeforeBrowse(TChromium *, QWebEnginePage *, const ChromiumFrame &,
                                   const QUrl &, QWebEnginePage::NavigationType, bool, bool &)
{
    // Every navigation goes ahead.
}

void TForm1::askToOpenExternalLink(TChromium *, const QUrl &url)
{
    if (!m_closed)
        ExternalLinks::askAndOpen(this, url);
}

void TForm1::Chromium1BeforePopup(TChromium *Sender, QWebEnginePage *,
                                  QWebEngineNewWindowRequest::DestinationType, QString &url,
                                  QWebEngineNewWindowRequest *client, bool &Result)
{
    // Qt WebEngine asks for every pop-up (window.open, target="_blank", the context menu's
    // "open in new window") with the address it wants; window.open() without one comes
    // with none. The new tab opens the request itself, so the pop-up keeps window.opener.
    const TTabObject *current = tabObject(TabSet1->currentIndex());
    const PopupTarget target =
            popupTarget(url, current ? current->Status : QString(), Edit1->currentText());
    if (target.open)
        openTabRightOf(TabSet1->currentIndex(), target.address, client, Sender);
    Result = true; // the engine opens no window of its own
}

void TForm1::Chromium1AuthCredentials(TChromium *, QWebEnginePage *, bool, int, const QString &,
                                      const QString &, const QString &, QString &, QString &,
                                      bool &)
{
    // No credentials are given: the page shows what the server sends without them.
}

QString TForm1::ShortenTitle(int MaxWidth, const QString &Title) const
{
    const QFontMetrics metrics = TabSet1->fontMetrics();
    return shortenTitle([&metrics](const QString &text) { return metrics.horizontalAdvance(text); },
                        MaxWidth, Title);
}
