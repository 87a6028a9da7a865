// The tab commands, the tab switch, and the window's side of the selected tab.
#include "app/MainUnit.h"

#include "app/CommandLine.h"
#include "browsing/AddressRules.h"
#include "browsing/BrowserTabs.h"
#include "browsing/FindBar.h"
#include "browsing/SessionKeeper.h"
#include "browsing/TabLifecycle.h"
#include "browsing/TabStripMouse.h"

#include <QAction>
#include <QStatusBar>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>

void TForm1::createTabs()
{
    m_tabs = new BrowserTabs(TabSet1, m_viewArea, ImageList3, this);
    m_tabs->setViewMaker([this] { return new TChromium(m_profile, nullptr); });
    // The open tabs are kept on disk for a crash; the ones left alone are made cheap.
    m_session = new SessionKeeper(m_tabs, SessionFile::path(), this);
    connect(m_tabs, &BrowserTabs::changed, m_session, &SessionKeeper::changed);
    connect(m_session, &SessionKeeper::saveFailed, this, [this](const QString &error) {
        StatusBar1->showMessage(tr("開いているタブの記録を保存できませんでした: ") + error);
    });
    m_lifecycle = new TabLifecycle(m_tabs, TabLifecycle::Rules(), this);
    connect(TabSet1, &QTabBar::currentChanged, this, [this](int index) {
        bool allowChange = true;
        TabSet1Change(TabSet1, index, allowChange);
    });
    // Every view's events, once for all tabs.
    connect(m_tabs, &BrowserTabs::OnLoadError, this, &TForm1::Chromium1LoadError);
    connect(m_tabs, &BrowserTabs::OnLoadEnd, this, &TForm1::Chromium1LoadEnd);
    connect(m_tabs, &BrowserTabs::OnLoadStart, this, &TForm1::Chromium1LoadStart);
    connect(m_tabs, &BrowserTabs::OnTitleChange, this, &TForm1::Chromium1TitleChange);
    connect(m_tabs, &BrowserTabs::OnStatusMessage, this, &TForm1::Chromium1StatusMessage);
    connect(m_tabs, &BrowserTabs::OnAddressChange, this, &TForm1::Chromium1AddressChange);
    connect(m_tabs, &BrowserTabs::OnBeforeBrowse, this, &TForm1::Chromium1BeforeBrowse);
    connect(m_tabs, &BrowserTabs::OnBeforePopup, this, &TForm1::Chromium1BeforePopup);
    connect(m_tabs, &BrowserTabs::OnAuthCredentials, this, &TForm1::Chromium1AuthCredentials);
    connect(m_tabs, &BrowserTabs::OnGetDownloadHandler, this, &TForm1::Chromium1GetDownloadHandler);
    // Queued: the question is not asked from within the engine's call.
    connect(m_tabs, &BrowserTabs::externalLinkClicked, this, &TForm1::askToOpenExternalLink,
            Qt::QueuedConnection);
    connect(m_tabs, &BrowserTabs::zoomStepRequested, this, &TForm1::zoomStep);
    connect(m_tabs, &BrowserTabs::fullScreenRequested, this, &TForm1::pageFullScreenRequested);
    // window.close() of a pop-up closes its tab, once the page's call is over.
    connect(m_tabs, &BrowserTabs::closeRequested, this, [this](TChromium *view) {
        const BrowserTab *tab = m_tabs->tabOf(view);
        if (tab && tab->openedByPage)
            closeTab(tab->position());
    }, Qt::QueuedConnection);
    connect(m_tabs, &BrowserTabs::popupBlocked, this, &TForm1::showBlockedPopup);
    connect(m_tabs, &BrowserTabs::certificateError, this, &TForm1::Chromium1CertificateError);
    connect(m_tabs, &BrowserTabs::selectedAddress, this, &TForm1::showInsecureMarker);
    // The tab's close button and a middle click close that tab.
    connect(TabSet1, &QTabBar::tabCloseRequested, this, &TForm1::closeTab);
    connect(new TabStripMouse(TabSet1), &TabStripMouse::middleClicked, this, &TForm1::closeTab);
    // What the window shows of the selected tab.
    connect(m_tabs, &BrowserTabs::selectedCommandState, this, &TForm1::showCommandState);
    connect(m_tabs, &BrowserTabs::selectedAddress, Edit1, &AddressBar::showAddress);
    connect(m_tabs, &BrowserTabs::selectedHistory, this, [this](bool back, bool forward) {
        BackAction1->setEnabled(back);
        ForwardAction1->setEnabled(forward);
    });
    connect(m_tabs, &BrowserTabs::selectedStatus, StatusBar1,
            [this](const QString &status) { StatusBar1->showMessage(status); });
}

QList<TChromium *> TForm1::TabControlList() const
{
    return m_tabs->views();
}

int TForm1::CreateChromium(int Index)
{
    return m_tabs->insert(Index, new TChromium(m_profile, nullptr), QStringLiteral("New Page"));
}

void TForm1::FreeChromium(int Index)
{
    // The view, its record and its tab item go together, so that no position is ever
    // left without the other two.
    m_tabs->remove(Index);
}

TChromium *TForm1::GetChromium(int cnt) const
{
    return m_tabs->view(cnt);
}

TTabObject *TForm1::tabObject(int position) const
{
    return m_tabs->record(position);
}

QString TForm1::tabCaption(int position) const
{
    return m_tabs->caption(position);
}

void TForm1::showCommandState(const TabCommandState &state)
{
    BrowseAction1->setEnabled(state.browse);
    CancelAction1->setEnabled(state.cancel);
    ReloadAction1->setEnabled(state.reload);
    Edit1->setEnabled(state.addressBar);
}

void TForm1::AddTabAction1Execute(QObject *)
{
    openTabRightOf(commandTab(), homePageForNewTabs(), nullptr);
    SelectAddressAction1Execute(this);
}

int TForm1::commandTab() const
{
    return m_tabs->isValid(m_menuTab) ? m_menuTab : TabSet1->currentIndex();
}

void TForm1::openTabRightOf(int position, const QString &address, QWebEngineNewWindowRequest *popup,
                            TChromium *opener)
{
    const int q = CreateChromium(position + 1);
    // The record holds the address before the tab is selected, so that the address bar
    // shows it at once rather than staying blank until the page commits.
    tabObject(q)->URL = address;
    m_tabs->select(q);
    TChromium *view = GetChromium(q);
    m_tabs->tab(q)->openedByPage = popup != nullptr;
    m_tabs->tab(q)->opener = opener;
    if (popup)
        view->openPopup(popup, address);
    else
        view->Load(address);
    TabCloseAction1->setEnabled(true);
}

void TForm1::openFromAnotherStart(const QString &handed, bool &accepted)
{
    accepted = !m_closed;
    if (m_closed)
        return;
    // Anyone of this user may write to the socket: what comes is held to the command
    // line's own rule, so no script, data or other local file opens this way.
    const QString address = startAddressFromCommandLine({handed}, QString());
    if (address.isEmpty())
        AddTabAction1Execute(this);
    else
        openTabRightOf(TabSet1->currentIndex(), address, nullptr);
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void TForm1::TabCloseAction1Execute(QObject *)
{
    closeTab(commandTab());
}

void TForm1::TabSet1Change(QObject *, int NewTab, bool &AllowChange)
{
    AllowChange = true;
    // The bar shows the chosen tab's address, even over what was being typed.
    Edit1->lineEdit()->setModified(false);
    m_tabs->showSelected(NewTab);
    // A blocked pop-up is told for the tab that asked for it only.
    if (m_popupNotice)
        m_popupNotice->hide();
    // The find bar shows as it was left for this tab; the zoom is this tab's.
    if (TChromium *view = GetChromium(NewTab))
        m_findBar->setPage(view->Browser());
    showZoom();
}
