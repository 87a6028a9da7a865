// The tab commands, the tab switch and the command state that follows the selected tab.
#include "app/MainUnit.h"

#include "app/CommandLine.h"
#include "browsing/AddressRules.h"
#include "browsing/TTabObject.h"
#include "browsing/TabModel.h"

#include <QAction>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QWebEngineHistory>

QList<TChromium *> TForm1::TabControlList() const
{
    return m_tabs->views();
}

int TForm1::CreateChromium(int Index)
{
    auto *view = new TChromium(m_profile, m_viewArea);
    connect(view, &TChromium::OnLoadError, this, &TForm1::Chromium1LoadError);
    connect(view, &TChromium::OnLoadEnd, this, &TForm1::Chromium1LoadEnd);
    connect(view, &TChromium::OnLoadStart, this, &TForm1::Chromium1LoadStart);
    connect(view, &TChromium::OnTitleChange, this, &TForm1::Chromium1TitleChange);
    connect(view, &TChromium::OnStatusMessage, this, &TForm1::Chromium1StatusMessage);
    connect(view, &TChromium::OnAddressChange, this, &TForm1::Chromium1AddressChange);
    connect(view, &TChromium::OnBeforeBrowse, this, &TForm1::Chromium1BeforeBrowse);
    connect(view, &TChromium::OnBeforePopup, this, &TForm1::Chromium1BeforePopup);
    connect(view, &TChromium::OnAuthCredentials, this, &TForm1::Chromium1AuthCredentials);
    connect(view, &TChromium::OnGetDownloadHandler, this, &TForm1::Chromium1GetDownloadHandler);
    // Queued: the question is not asked from within the engine's call.
    connect(view, &TChromium::externalLinkClicked, this, &TForm1::askToOpenExternalLink,
            Qt::QueuedConnection);
    return m_tabs->insert(Index, view, QStringLiteral("New Page"));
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

int TForm1::tabPositionOf(const TChromium *view) const
{
    return m_tabs->positionOf(view);
}

TabCommandState TForm1::tabState(int position) const
{
    return m_tabs->isValid(position) ? m_tabs->state(position) : TabCommandState();
}

void TForm1::setTabState(int position, const TabCommandState &state)
{
    if (!m_tabs->isValid(position))
        return;
    m_tabs->state(position) = state;
    if (position == TabSet1->currentIndex())
        showCommandState(state);
}

void TForm1::showCommandState(const TabCommandState &state)
{
    BrowseAction1->setEnabled(state.browse);
    CancelAction1->setEnabled(state.cancel);
    ReloadAction1->setEnabled(state.reload);
    Edit1->setEnabled(state.addressBar);
}

void TForm1::refreshBackForward(QWebEnginePage *browser)
{
    BackAction1->setEnabled(browser && browser->history()->canGoBack());
    ForwardAction1->setEnabled(browser && browser->history()->canGoForward());
}

void TForm1::setAddressBarText(const QString &text)
{
    Edit1->setEditText(text);
}

void TForm1::AddTabAction1Execute(QObject *)
{
    QString home = readStoredHomePage().value_or(QString());
    if (home.isEmpty())
        home = FixedAddresses::DefaultStartURL;
    openTabRightOf(commandTab(), home, nullptr);
}

int TForm1::commandTab() const
{
    return m_tabs->isValid(m_menuTab) ? m_menuTab : TabSet1->currentIndex();
}

void TForm1::openTabRightOfSelected(const QString &address, QWebEngineNewWindowRequest *popup)
{
    openTabRightOf(TabSet1->currentIndex(), address, popup);
}

void TForm1::openTabRightOf(int position, const QString &address, QWebEngineNewWindowRequest *popup)
{
    const int q = CreateChromium(position + 1);
    // The record holds the address before the tab is selected, so that the address bar
    // shows it at once rather than staying blank until the page commits.
    tabObject(q)->URL = address;
    m_tabs->select(q);
    TChromium *view = GetChromium(q);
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
        openTabRightOfSelected(address, nullptr);
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void TForm1::TabCloseAction1Execute(QObject *)
{
    const int i = commandTab();
    if (TabSet1->count() <= 1 || i < 0)
        return; // the last tab is never closed
    // The strip selects the next tab, which brings back its commands, address and history.
    FreeChromium(i);
    if (TabSet1->count() == 1)
        TabCloseAction1->setEnabled(false);
}

void TForm1::TabSet1Change(QObject *, int NewTab, bool &AllowChange)
{
    AllowChange = true;
    if (!m_tabs->isValid(NewTab))
        return;
    m_tabs->show(NewTab);
    const TTabObject *record = tabObject(NewTab);
    showCommandState(m_tabs->state(NewTab));
    setAddressBarText(record->URL);
    refreshBackForward(GetChromium(NewTab)->Browser());
    StatusBar1->showMessage(record->Status);
}
