// The handlers of the views' engine events. Each event acts on the tab of the view that
// reports it: that tab's record, caption and command state. The shared commands, the
// address bar, back and forward and the status bar show the selected tab only, so an event
// of a background tab changes them when that tab is selected again.
#include "app/MainUnit.h"

#include "browsing/AddressRules.h"
#include "browsing/TTabObject.h"
#include "browsing/TabModel.h"
#include "browsing/TitleRules.h"
#include "platform/ExternalHandler.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabBar>

void TForm1::Chromium1LoadStart(TChromium *Sender, QWebEnginePage *, const ChromiumFrame &)
{
    const int i = tabPositionOf(Sender);
    if (i < 0)
        return;
    TabCommandState state = tabState(i);
    state.cancel = true;
    state.browse = false;
    state.reload = true;
    setTabState(i, state);
}

void TForm1::Chromium1LoadEnd(TChromium *Sender, QWebEnginePage *browser,
                              const ChromiumFrame &frame, int, bool &)
{
    const int i = tabPositionOf(Sender);
    if (i < 0)
        return;
    TabCommandState state = tabState(i);
    state.addressBar = true;
    state.cancel = false;
    state.browse = true;
    state.reload = true;
    setTabState(i, state);
    if (i != TabSet1->currentIndex())
        return;
    refreshBackForward(browser);
    setAddressBarText(frame.Url());
}

void TForm1::Chromium1LoadError(TChromium *Sender, QWebEnginePage *browser,
                                const ChromiumFrame &frame, int errorCode, const QString &,
                                QString &, bool &Result)
{
    // Handled as a load end; the error text and the error page stay the engine's. A load
    // that ended before it replaced the page (stopped, turned into a download, refused)
    // leaves that page shown, and the bar keeps its address.
    ChromiumFrame shown = frame;
    if (errorCode == TChromium::ErrAborted)
        shown.url = browser->url();
    Chromium1LoadEnd(Sender, browser, shown, 0, Result);
}

void TForm1::Chromium1AddressChange(TChromium *Sender, QWebEnginePage *browser,
                                    const ChromiumFrame &, const QString &url)
{
    const int i = tabPositionOf(Sender);
    if (i < 0)
        return;
    tabObject(i)->URL = url;
    if (i != TabSet1->currentIndex())
        return;
    refreshBackForward(browser);
    setAddressBarText(url);
}

void TForm1::Chromium1TitleChange(TChromium *Sender, QWebEnginePage *browser, const QString &title,
                                  bool &)
{
    const int i = tabPositionOf(Sender);
    if (i < 0)
        return;
    tabObject(i)->Title = title;
    m_tabs->setCaption(i, ShortenTitle(200, title));
    if (i == TabSet1->currentIndex())
        refreshBackForward(browser);
}

void TForm1::Chromium1StatusMessage(TChromium *Sender, QWebEnginePage *browser,
                                    const QString &value, TCefHandlerStatusType, bool &)
{
    const int i = tabPositionOf(Sender);
    if (i < 0)
        return;
    tabObject(i)->Status = value;
    if (i != TabSet1->currentIndex())
        return;
    refreshBackForward(browser);
    StatusBar1->showMessage(value); // an empty text clears the bar
}

void TForm1::Chromium1BeforeBrowse(TChromium *, QWebEnginePage *, const ChromiumFrame &,
                                   const QUrl &, QWebEnginePage::NavigationType, bool, bool &)
{
    // Every navigation goes ahead.
}

void TForm1::askToOpenExternalLink(TChromium *, const QUrl &url)
{
    if (m_closed)
        return;
    const QString address = url.toString(QUrl::FullyEncoded);
    const QString program = ExternalHandler::programFor(url.scheme());
    if (program.isEmpty()) {
        QMessageBox::information(this, QStringLiteral("Mistpane"),
                                 QStringLiteral("「%1:」のリンクを開くプログラムがありません。\n%2")
                                         .arg(url.scheme(), address.left(300)));
        return;
    }
    QMessageBox question(QMessageBox::Question, QStringLiteral("Mistpane"),
                         QStringLiteral("「%1:」のリンクを %2 で開きますか？\n%3")
                                 .arg(url.scheme(), program, address.left(300)),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName(QStringLiteral("ExternalLinkQuestion"));
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() == QMessageBox::Yes && !m_closed)
        QDesktopServices::openUrl(url);
}

void TForm1::Chromium1BeforePopup(TChromium *, QWebEnginePage *,
                                  QWebEngineNewWindowRequest::DestinationType, QString &url,
                                  QWebEngineNewWindowRequest *client, bool &Result)
{
    // Qt WebEngine asks for every pop-up (window.open, target="_blank", the context menu's
    // "open in new window") with the address it wants; window.open() without one comes
    // with none. The new tab opens the request itself, so the pop-up keeps window.opener.
    QString address = url;
    bool open = true;
    if (address.isEmpty()) {
        const TTabObject *current = tabObject(TabSet1->currentIndex());
        address = current ? current->Status : QString();
        open = isFullAddress(Edit1->currentText());
    }
    if (open)
        openTabRightOfSelected(address, client);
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
