/*
 * Keeps the list of tabs in step with a tab strip and a stack of browser views. A tab's index in
 * m_tabs equals its strip position and its stored position, while a view is found through m_byView
 * or by its widget, since the stack's order may differ. Changes are made in m_tabs and renumbered
 * before the strip hears of them, because the strip can announce a selection at once. Reports from
 * a view are stored in its tab whether or not it is selected, but the selected... signals go out
 * for the selected tab alone; showSelected() replays the stored values when another tab comes
 * forward.
 */
#include "browsing/BrowserTabs.h"

#include "browsing/HistoryBytes.h"
#include "resources/ImageList.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QWebEngineHistory>

BrowserTabs::BrowserTabs(QTabBar *strip, QStackedWidget *views, const ImageList *pictures,
                         QObject *parent)
    : QObject(parent), m_strip(strip), m_views(views), m_pictures(pictures)
{
    setObjectName(QStringLiteral("BrowserTabs"));
    // A tab dragged along the strip takes its view, record and state with it.
    connect(strip, &QTabBar::tabMoved, this, &BrowserTabs::moved);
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

// Call this once per view, as a second call would deliver each event twice. discard() and remove()
// undo it with view->disconnect().
void BrowserTabs::connectView(TChromium *view)
{
    connect(view, &TChromium::OnLoadError, this, &BrowserTabs::OnLoadError);
    connect(view, &TChromium::OnLoadEnd, this, &BrowserTabs::OnLoadEnd);
    connect(view, &TChromium::OnLoadStart, this, &BrowserTabs::OnLoadStart);
    connect(view, &TChromium::OnTitleChange, this, &BrowserTabs::OnTitleChange);
    connect(view, &TChromium::OnStatusMessage, this, &BrowserTabs::OnStatusMessage);
    connect(view, &TChromium::OnAddressChange, this, &BrowserTabs::OnAddressChange);
    connect(view, &TChromium::OnBeforeBrowse, this, &BrowserTabs::OnBeforeBrowse);
    connect(view, &TChromium::OnBeforePopup, this, &BrowserTabs::OnBeforePopup);
    connect(view, &TChromium::OnAuthCredentials, this, &BrowserTabs::OnAuthCredentials);
    connect(view, &TChromium::OnGetDownloadHandler, this, &BrowserTabs::OnGetDownloadHandler);
    connect(view, &TChromium::externalLinkClicked, this, &BrowserTabs::externalLinkClicked);
    connect(view, &TChromium::zoomStepRequested, this, &BrowserTabs::zoomStepRequested);
    connect(view, &TChromium::fullScreenRequested, this, &BrowserTabs::fullScreenRequested);
    connect(view, &TChromium::closeRequested, this, &BrowserTabs::closeRequested);
    connect(view, &TChromium::popupBlocked, this, &BrowserTabs::popupBlocked);
    connect(view, &TChromium::certificateError, this, &BrowserTabs::certificateError);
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

int BrowserTabs::insert(int position, TChromium *view, const QString &caption)
{
    // An out-of-range position is clamped: -1 inserts at the front and anything above count()
    // appends. Callers must go on with the returned position, not the one they passed.
    position = qBound(0, position, count());
    auto tab = std::make_unique<BrowserTab>(nullptr);
    // A new tab counts as hidden from now on; showSelected() sets this to 0 if the tab is shown.
    tab->hiddenSince = now();
    BrowserTab *inserted = tab.get();
    m_tabs.insert(m_tabs.begin() + position, std::move(tab));
    renumber(position);
    addView(inserted, view, position);

    // The strip announces a selection only for its first tab; the tab is complete by then.
    m_strip->insertTab(position, QString());
    setCaption(position, caption);
    setIcon(position);
    setIcon(int(m_pictures->count())); // the tab pushed past the last picture loses it
    emit changed();
    return position;
}

int BrowserTabs::insertRestored(int position, const QString &address, const QString &title,
                                const QString &caption, const QByteArray &history)
{
    position = qBound(0, position, count());
    auto tab = std::make_unique<BrowserTab>(nullptr);
    // The record and the history are filled in before insertTab(), which may select the tab at
    // once if it is the first one.
    tab->record().URL = address;
    tab->record().Title = title;
    tab->pendingHistory = history;
    tab->hiddenSince = now();
    m_tabs.insert(m_tabs.begin() + position, std::move(tab));
    renumber(position);
    m_strip->insertTab(position, QString());
    setCaption(position, caption);
    setToolTip(m_tabs[size_t(position)].get());
    setIcon(position);
    setIcon(int(m_pictures->count()));
    emit changed();
    return position;
}

void BrowserTabs::discard(int position)
{
    // The selected tab is refused because its view is on screen, and a tab without a view has
    // nothing to give up. The rule about a pop-up's opener is not checked here, so the caller has
    // to keep it.
    BrowserTab *found = tab(position);
    if (!found || !found->view() || position == current())
        return;
    TChromium *view = found->view();
    // The history must be taken while the view is still there; makeView() uses it to bring the
    // page back.
    found->pendingHistory = HistoryBytes::of(*view->history());
    found->setView(nullptr);
    // From here tabOf() no longer finds the view. The tab itself stays, with its record, state and
    // place on the strip.
    m_byView.remove(view);
    view->disconnect();
    m_views->removeWidget(view);
    view->deleteLater();
    setDimmed(position, true);
}

// The view is entered in m_byView before it is connected, so that its first event already finds
// the tab. The position is only a place in the stack.
void BrowserTabs::addView(BrowserTab *tab, TChromium *view, int position)
{
    tab->setView(view);
    m_byView.insert(view, tab);
    m_views->insertWidget(position, view);
    connectView(view);
}

void BrowserTabs::makeView(BrowserTab *tab)
{
    // Does nothing for a tab that has its view. For one without, m_makeView must have been set,
    // since showSelected() uses the view straight afterwards.
    if (tab->view() || !m_makeView)
        return;
    TChromium *view = m_makeView();
    // Appended at the end of the stack whatever the tab's position, so a stack index must never be
    // used as a tab position.
    addView(tab, view, m_views->count());
    HistoryBytes::showIn(view, tab->pendingHistory, tab->record().URL);
    tab->pendingHistory.clear();
}

void BrowserTabs::remove(int position)
{
    if (!isValid(position))
        return;
    // Held in a local so that the tab outlives its slot in m_tabs: m_shown and the view are still
    // to be dealt with.
    std::unique_ptr<BrowserTab> tab = std::move(m_tabs[size_t(position)]);
    m_tabs.erase(m_tabs.begin() + position);
    // Otherwise the next showSelected() would write hiddenSince into a destroyed tab.
    if (m_shown == tab.get())
        m_shown = nullptr;
    // Done before removeTab(), which may announce a new selection. With A B C and position 1
    // removed, C already answers to position 1 when the strip reports it.
    renumber(position);
    // The view may be the sender of the event being handled: it goes once that is over,
    // and reports nothing more.
    if (TChromium *view = tab->view()) {
        m_byView.remove(view);
        view->disconnect();
        m_views->removeWidget(view);
        view->deleteLater();
    }
    tab.reset();
    m_strip->removeTab(position);
    setIcon(int(m_pictures->count()) - 1); // a tab moved back onto the last picture
    emit changed();
}

void BrowserTabs::clear()
{
    // Each position's record goes before its view; every page goes before the profile.
    m_shown = nullptr;
    for (std::unique_ptr<BrowserTab> &tab : m_tabs) {
        TChromium *view = tab->view();
        tab.reset();
        if (view) {
            m_views->removeWidget(view);
            // Deleted outright, unlike in remove(): deleteLater() would let the pages live on
            // after clear() returns.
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

TChromium *BrowserTabs::view(int position) const
{
    const BrowserTab *found = tab(position);
    return found ? found->view() : nullptr;
}

TTabObject *BrowserTabs::record(int position) const
{
    BrowserTab *found = tab(position);
    return found ? &found->record() : nullptr;
}

// Follows the order of the tabs but skips those without a view, so an index in this list is not a
// tab position.
QList<TChromium *> BrowserTabs::views() const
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

void BrowserTabs::loadStarted(const TChromium *view)
{
    BrowserTab *found = tabOf(view);
    if (!found)
        return;
    TabCommandState state = found->state();
    state.cancel = true;
    state.browse = false;
    state.reload = true;
    setState(found, state);
}

// The shown address goes to the address bar without being stored; the record's URL is written by
// addressChanged().
void BrowserTabs::loadEnded(const TChromium *view, const QString &shownAddress)
{
    BrowserTab *found = tabOf(view);
    if (!found)
        return;
    TabCommandState state = found->state();
    state.addressBar = true;
    state.cancel = false;
    state.browse = true;
    state.reload = true;
    setState(found, state);
    if (!isSelected(found))
        return;
    tellHistory(found);
    emit selectedAddress(shownAddress);
}

void BrowserTabs::addressChanged(const TChromium *view, const QString &address)
{
    BrowserTab *found = tabOf(view);
    if (!found)
        return;
    found->record().URL = address;
    setToolTip(found);
    emit changed();
    if (!isSelected(found))
        return;
    tellHistory(found);
    emit selectedAddress(address);
}

// Title and caption arrive separately: the title goes to the record and the tool tip, the caption
// onto the tab.
void BrowserTabs::titleChanged(const TChromium *view, const QString &title, const QString &caption)
{
    BrowserTab *found = tabOf(view);
    if (!found)
        return;
    found->record().Title = title;
    setCaption(found->position(), caption);
    setToolTip(found);
    emit changed();
    if (isSelected(found))
        tellHistory(found);
}

void BrowserTabs::statusChanged(const TChromium *view, const QString &status)
{
    BrowserTab *found = tabOf(view);
    if (!found)
        return;
    // Stored for background tabs too, so that showSelected() can bring it back. Unlike a new
    // address or title, a new status does not emit changed().
    found->record().Status = status;
    if (!isSelected(found))
        return;
    tellHistory(found);
    emit selectedStatus(status);
}

void BrowserTabs::showSelected(int position)
{
    BrowserTab *found = tab(position);
    if (!found)
        return;
    // The strip's current tab is already the new one here, so m_shown is what remembers the tab
    // being left. Showing the same tab again does not stamp it as hidden.
    if (m_shown && m_shown != found)
        m_shown->hiddenSince = now();
    m_shown = found;
    found->hiddenSince = 0;
    // Has to come before the lines below, which use the view of a restored or discarded tab
    // without checking for null.
    makeView(found);
    // A frozen or discarded page comes back before it shows (a discarded one loads again,
    // with its history).
    found->view()->Browser()->setLifecycleState(QWebEnginePage::LifecycleState::Active);
    setDimmed(position, false);
    m_views->setCurrentWidget(found->view());
    emit selectedCommandState(found->state());
    emit selectedAddress(found->record().URL);
    tellHistory(found);
    emit selectedStatus(found->record().Status);
    emit changed();
}
