#include "browsing/BrowserTabs.h"

#include "browsing/FindBar.h"
#include "browsing/HistoryBytes.h"
#include "browsing/PrintJob.h"
#include "browsing/TabStrip.h"
#include "browsing/ZoomLevels.h"
#include "platform/TChromium.h"
#include "resources/ImageList.h"

#include <QPrinter>
#include <QStackedWidget>
#include <QTabBar>
#include <QWebEngineHistory>
#include <QWebEngineScript>

BrowserTabs::BrowserTabs(TabStrip *strip, QStackedWidget *views, FindBar *findBar,
                         const ImageList *pictures, QObject *parent)
    : QObject(parent), m_strip(strip), m_views(views), m_findBar(findBar), m_pictures(pictures)
{
    setObjectName(QStringLiteral("BrowserTabs"));
    // A tab dragged along the strip takes its view, record and state with it.
    connect(strip, &QTabBar::tabMoved, this, &BrowserTabs::moved);
    connect(strip, &QTabBar::currentChanged, this, [this](int index) {
        bool allowChange = true;
        TabSet1Change(m_strip, index, allowChange);
    });
    m_clock.start();
}

BrowserTabs::~BrowserTabs()
{
    // clear() takes the views out of the stack, so the stack must still exist here while any tab
    // has a view.
    clear();
}

int BrowserTabs::current() const
{
    return m_strip->currentIndex();
}

void BrowserTabs::moved(int from, int to)
{
    // The strip has already moved its own tab when it reports this; only m_tabs has to catch up.
    // The stack is left alone, because views are shown by widget and not by index.
    if (!isValid(from) || !isValid(to) || from == to)
        return;
    std::unique_ptr<BrowserTab> tab = std::move(m_tabs[size_t(from)]);
    m_tabs.erase(m_tabs.begin() + from);
    // The target index counts after the removal, so it needs no correction. Moving 1 to 3 in A B C
    // D leaves A C D, and inserting at 3 gives A C D B; positions 1 to 3 are then renumbered.
    m_tabs.insert(m_tabs.begin() + to, std::move(tab));
    renumber(qMin(from, to));
    // The pictures belong to the positions, not to the tabs.
    for (int i = qMin(from, to); i <= qMax(from, to); ++i)
        setIcon(i);
    emit changed();
}

// Reads the tab's stored position, so it must run after renumber() and once the strip has the tab.
void BrowserTabs::setToolTip(const BrowserTab *tab)
{
    const TTabObject &record = tab->record();
    const QString tip = record.Title.isEmpty() ? record.URL : record.Title + QLatin1Char('\n') + record.URL;
    m_strip->setTabToolTip(tab->position(), tip);
}

int BrowserTabs::insertTab(int position, std::unique_ptr<BrowserTab> tab, const QString &caption)
{
    position = qBound(0, position, count());
    tab->setHiddenSince(now());
    BrowserTab *inserted = tab.get();
    m_tabs.insert(m_tabs.begin() + position, std::move(tab));
    renumber(position);
    // The strip announces a selection only for its first tab; the tab is complete by then.
    m_strip->insertTab(position, QString());
    setCaption(position, caption);
    setToolTip(inserted);
    setIcon(position);
    setIcon(int(m_pictures->count())); // the tab pushed past the last picture loses it
    emit changed();
    emit countChanged(count());
    return position;
}

int BrowserTabs::CreateChromium(int Index)
{
    auto tab = std::make_unique<BrowserTab>(this);
    if (m_makeView)
        addView(tab.get(), m_makeView(), qBound(0, Index, count()));
    return insertTab(Index, std::move(tab), QStringLiteral("New Page"));
}

int BrowserTabs::insertRestored(int position, const QString &address, const QString &title,
                                const QString &caption, const QByteArray &history, int zoom)
{
    auto tab = std::make_unique<BrowserTab>(this);
    tab->record().URL = address;
    tab->record().Title = title;
    tab->keepHistory(history);
    tab->setZoom(zoom);
    return insertTab(position, std::move(tab), caption);
}

int BrowserTabs::openRightOf(int position, const QString &address, QWebEngineNewWindowRequest *popup,
                             TChromium *opener)
{
    const int q = CreateChromium(position + 1);
    BrowserTab *made = tab(q);
    // The record holds the address before the tab is selected, so that the address bar
    // shows it at once rather than staying blank until the page commits.
    made->record().URL = address;
    made->setOpener(opener, popup != nullptr);
    select(q);
    if (popup)
        made->view()->openPopup(popup, address);
    else
        made->view()->Load(address);
    return q;
}

void BrowserTabs::addView(BrowserTab *tab, TChromium *view, int position)
{
    tab->setView(view);
    m_byView.insert(view, tab);
    m_views->insertWidget(position, view);
    connectView(tab, view);
}

void BrowserTabs::makeView(BrowserTab *tab)
{
    if (tab->view() || !m_makeView)
        return;
    const int zoom = tab->zoom();
    const QByteArray history = tab->keptHistory();
    tab->keepHistory(QByteArray());
    addView(tab, m_makeView(), m_views->count());
    showKept(tab, history, tab->record().URL, zoom);
}

void BrowserTabs::showKept(BrowserTab *tab, const QByteArray &history, const QString &address, int zoom)
{
    if (HistoryBytes::restore(history, *tab->view()->history())) {
        // The kept scroll position is in the zoomed page's size; see correctKeptScroll.
        tab->comeBackAtNormalZoom(zoom);
    } else {
        tab->setZoom(zoom);
        tab->view()->Load(address);
    }
    // The tab may have been selected before it had its page (the restore of a start).
    if (isSelected(tab))
        emit selectedZoom(zoom);
}

void BrowserTabs::dropView(BrowserTab *tab)
{
    TChromium *view = tab->view();
    if (!view)
        return;
    endFullScreenOf(tab);
    if (m_findBar && tab == m_shown)
        tab->setFindState(m_findBar->state());
    m_byView.remove(view);
    m_views->removeWidget(view);
    tab->releaseView();
}

void BrowserTabs::discard(int position)
{
    BrowserTab *found = tab(position);
    if (!found || !found->view() || found->view()->isHeld() || position == current())
        return;
    // The engine swaps the page out: its renderer, and all it drew, go; the view and the
    // page's history stay, and chosen again it loads the history's current entry. A kept
    // view comes back quicker than a new one (bench/), and a hidden one holds little.
    endFullScreenOf(found);
    found->dropCertificatePage();
    const int zoom = found->zoom();
    found->view()->Browser()->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
    // Not before it is swapped out: a live page laid out at 100 % could keep its position so.
    found->comeBackAtNormalZoom(zoom);
    setDimmed(position, true);
}

void BrowserTabs::close(int position)
{
    if (count() <= 1 || !isValid(position))
        return; // the last tab is never closed
    const BrowserTab *closing = tab(position);
    m_closedTabs.remember(position, closing->record().URL, closing->history());
    // The strip selects the next tab, which brings back its commands, address and history.
    FreeChromium(position);
}

void BrowserTabs::reopen()
{
    const std::optional<ClosedTabs::Tab> closed = m_closedTabs.takeLast();
    if (!closed)
        return;
    // As a restored tab: selected, it gets its view with the history.
    select(insertRestored(closed->position, closed->address, QString(), QStringLiteral("New Page"),
                          closed->history));
}

void BrowserTabs::FreeChromium(int Index)
{
    if (!isValid(Index))
        return;
    const int position = Index;
    std::unique_ptr<BrowserTab> tab = std::move(m_tabs[size_t(position)]);
    m_tabs.erase(m_tabs.begin() + position);
    renumber(position);
    dropView(tab.get());
    if (m_shown == tab.get())
        m_shown = nullptr;
    tab.reset();
    m_strip->removeTab(position);
    setIcon(int(m_pictures->count()) - 1); // a tab moved back onto the last picture
    emit changed();
    emit countChanged(count());
}

void BrowserTabs::clear()
{
    // Each position's record goes before its view; every page goes before the profile.
    endFullScreenOf(m_shown);
    m_shown = nullptr;
    for (std::unique_ptr<BrowserTab> &tab : m_tabs) {
        TChromium *view = tab->view();
        tab->setView(nullptr);
        tab.reset();
        if (view) {
            m_views->removeWidget(view);
            delete view;
        }
    }
    m_tabs.clear();
    m_byView.clear();
}

// Must follow each change to m_tabs, with the lowest position affected; tabs before it keep their
// numbers.
void BrowserTabs::renumber(int from)
{
    for (int i = from; i < count(); ++i)
        m_tabs[size_t(i)]->setPosition(i);
}

BrowserTab *BrowserTabs::tab(int position) const
{
    return isValid(position) ? m_tabs[size_t(position)].get() : nullptr;
}

// Gives null for a view that was discarded or removed, which is how the report handlers below
// ignore it.
BrowserTab *BrowserTabs::tabOf(const TChromium *view) const
{
    return m_byView.value(view, nullptr);
}

int BrowserTabs::positionOf(const TChromium *view) const
{
    const BrowserTab *found = tabOf(view);
    return found ? found->position() : -1;
}

TChromium *BrowserTabs::GetChromium(int cnt) const
{
    const BrowserTab *found = tab(cnt);
    return found ? found->view() : nullptr;
}

TTabObject *BrowserTabs::record(int position) const
{
    BrowserTab *found = tab(position);
    return found ? &found->record() : nullptr;
}

QList<TChromium *> BrowserTabs::TabControlList() const
{
    QList<TChromium *> list;
    list.reserve(count());
    for (const auto &tab : m_tabs) {
        if (tab->view())
            list.append(tab->view());
    }
    return list;
}

void BrowserTabs::select(int position)
{
    // Only asks the strip, which emits nothing if the tab is already current.
    m_strip->setCurrentIndex(position);
}

void BrowserTabs::scrollToSelected()
{
    m_strip->scrollToCurrent();
}

void BrowserTabs::setDimmed(int position, bool dimmed)
{
    // An invalid colour gives the tab back the strip's normal text colour.
    m_strip->setTabTextColor(position, dimmed ? m_strip->palette().color(QPalette::Disabled, QPalette::WindowText)
                                              : QColor());
}

QString BrowserTabs::caption(int position) const
{
    // "&" is doubled on the tab so that it shows rather than marking an access key.
    return m_strip->tabText(position).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void BrowserTabs::setCaption(int position, const QString &caption)
{
    // The counterpart of caption(): "R&D" is stored as "R&&D" and read back as "R&D".
    m_strip->setTabText(position, QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

QString BrowserTabs::ShortenTitle(int MaxWidth, const QString &Title) const
{
    return m_strip->shortenedCaption(MaxWidth, Title);
}

void BrowserTabs::setIcon(int position)
{
    // A tab shows the picture at its own position: tabs after the last picture show none.
    if (position < 0 || position >= m_strip->count())
        return;
    m_strip->setTabIcon(position, position < m_pictures->count()
                                          ? QIcon(m_pictures->picture(position))
                                          : QIcon());
}

// Compares positions, so the answer holds only while m_tabs is numbered in step with the strip. A
// null tab is not selected.
bool BrowserTabs::isSelected(const BrowserTab *tab) const
{
    return tab && tab->position() == current();
}

// A background tab's state is stored silently and announced by showSelected() later.
void BrowserTabs::setState(BrowserTab *tab, const TabCommandState &state)
{
    tab->state() = state;
    if (isSelected(tab))
        emit selectedCommandState(state);
}

// Does not check the selection itself: call it only for the selected tab. A tab without a view can
// go neither back nor forward.
void BrowserTabs::tellHistory(const BrowserTab *tab)
{
    if (!tab->view()) {
        emit selectedHistory(false, false);
        return;
    }
    const QWebEngineHistory *history = tab->view()->Browser()->history();
    emit selectedHistory(history->canGoBack(), history->canGoForward());
}

void BrowserTabs::loadBookmark(int position, const QString &address)
{
    BrowserTab *found = tab(position);
    if (!found || !found->view())
        return;
    found->markBookmarkNavigation();
    found->view()->Load(address);
}

void BrowserTabs::browseStarted(int position)
{
    // The tab waits before the load is asked for, so that whatever the load reports comes
    // after.
    if (BrowserTab *found = tab(position)) {
        // Start from the stored state and change only what this step decides. After a typed
        // address all but cancel is off; loadStarted() turns reload on again, and the address bar
        // stays off until loadEnded() or stopped().
        TabCommandState state = found->state();
        state.cancel = true;
        state.browse = false;
        state.reload = false;
        state.addressBar = false;
        setState(found, state);
    }
}

void BrowserTabs::reloadStarted(int position)
{
    if (BrowserTab *found = tab(position)) {
        TabCommandState state = found->state();
        // Off until loadStarted() or loadEnded() turns it on again.
        state.reload = false;
        setState(found, state);
    }
}

void BrowserTabs::stopped(int position)
{
    if (BrowserTab *found = tab(position)) {
        TabCommandState state = found->state();
        state.cancel = false;
        state.browse = true;
        state.addressBar = true;
        setState(found, state);
    }
}

void BrowserTabs::zoomStep(int position, int direction)
{
    BrowserTab *stepped = tab(position);
    TChromium *view = stepped ? stepped->view() : nullptr;
    if (!view)
        return;
    const int percent = direction == 0 ? ZoomLevels::Normal
                                       : ZoomLevels::step(stepped->zoom(), direction);
    stepped->setZoom(percent);
    const QString site = ZoomLevels::siteOf(view->url());
    ZoomLevels::store(site, percent);
    // Other tabs of the same site follow, as the engine keeps one level per site.
    for (const auto &other : m_tabs) {
        if (other.get() != stepped && other->view() && ZoomLevels::siteOf(other->view()->url()) == site)
            other->setZoom(percent);
    }
    if (isSelected(stepped))
        emit selectedZoom(percent);
    emit changed();
}

void BrowserTabs::correctKeptScroll(BrowserTab *tab)
{
    // The engine keeps a page's scroll position in the zoomed page's size and puts it back
    // at a layout after the page has loaded, at whatever zoom the page has by then: a new
    // page gets its zoom a moment after it commits, so which one is a race. A kept page
    // therefore comes back at 100 % and stays so until this script, whose reading of the
    // position lays the page out (putting the position back, at 100 %), has moved to the
    // same place at 100 %; only then does the zoom go to the page, which keeps that
    // place. Once a document: a second load end of the same page corrects nothing. A
    // position near the end of a page zoomed in may have been cut to 100 %'s end, and
    // comes back nearer the top.
    const int kept = tab->keptZoom();
    if (kept == 0)
        return;
    tab->view()->page()->runJavaScript(
            QStringLiteral("if (!window.keptScrollCorrected) {"
                           "    window.keptScrollCorrected = true;"
                           "    window.scrollTo({left: window.scrollX / %1, top: window.scrollY / %1,"
                           "                     behavior: 'instant'});"
                           "}").arg(kept / 100.0),
            QWebEngineScript::ApplicationWorld,
            [tab = QPointer(tab), view = QPointer(tab->view())](const QVariant &) {
                if (tab && view && tab->view() == view)
                    tab->finishComingBack();
            });
}

void BrowserTabs::followSiteZoom(BrowserTab *tab)
{
    if (tab->keptZoom() != 0)
        return; // a kept page gets its zoom once its position is corrected
    const int percent = ZoomLevels::storedFor(ZoomLevels::siteOf(tab->view()->url()));
    tab->setZoom(percent);
    if (isSelected(tab))
        emit selectedZoom(percent);
}

void BrowserTabs::FindAction1Execute()
{
    if (selected() && selected()->view())
        m_findBar->openBar();
}

void BrowserTabs::findAgain(bool backward)
{
    if (selected() && selected()->view())
        m_findBar->find(backward);
}

bool BrowserTabs::pageFillsScreen() const
{
    return std::any_of(m_tabs.cbegin(), m_tabs.cend(),
                       [](const auto &tab) { return tab->fillsScreen(); });
}

void BrowserTabs::exitPageFullScreen()
{
    for (const auto &tab : m_tabs)
        endFullScreenOf(tab.get());
}

void BrowserTabs::endFullScreenOf(BrowserTab *tab)
{
    if (!tab || !tab->fillsScreen())
        return;
    tab->setFillsScreen(false);
    // The page hears that it left; the window gives its bars back at once.
    if (tab->view())
        tab->view()->Browser()->triggerAction(QWebEnginePage::ExitFullScreen);
    emit pageFullScreenChanged(false);
}

bool BrowserTabs::print(int position, std::unique_ptr<QPrinter> printer, std::function<void(bool)> done)
{
    BrowserTab *printed = tab(position);
    if (!printed || !printed->view() || printed->printJob())
        return false;
    auto *job = new PrintJob(printed->view(), std::move(printer));
    printed->setPrintJob(job);
    connect(job, &PrintJob::finished, this, std::move(done));
    return true;
}

void BrowserTabs::TabSet1Change(QObject *, int NewTab, bool &AllowChange)
{
    AllowChange = true;
    BrowserTab *found = tab(NewTab);
    if (!found)
        return;
    if (m_shown && m_shown != found) {
        m_shown->setHiddenSince(now());
        // A page left for another tab leaves the screen too; its find bar stays its own.
        endFullScreenOf(m_shown);
        if (m_shown->view())
            m_shown->setFindState(m_findBar->state());
    }
    m_shown = found;
    found->setHiddenSince(0);
    makeView(found);
    // A frozen page comes back before it shows.
    found->view()->Browser()->setLifecycleState(QWebEnginePage::LifecycleState::Active);
    setDimmed(NewTab, false);
    m_views->setCurrentWidget(found->view());
    m_findBar->setPage(found->view()->Browser(), found->findState());
    emit selectedChanged(NewTab);
    emit selectedCommandState(found->state());
    emit selectedAddress(found->record().URL);
    emit selectedTitle(found->record().Title);
    tellHistory(found);
    emit selectedStatus(found->record().Status);
    emit selectedZoom(found->zoom());
    tellInsecure();
    emit changed();
}
