#include "browsing/TabLifecycle.h"

#include "browsing/BrowserTabs.h"
#include "platform/MemoryPressure.h"
#include "platform/TChromium.h"

#include <QApplication>
#include <QPalette>
#include <QTabBar>
#include <algorithm>

namespace {
// A tab may thus stay active some 5 seconds past freezeAfterMs.
constexpr int ReviewEveryMs = 5000;
}

QList<TabLifecycle::Change> TabLifecycle::decide(const QList<Facts> &tabs, const Rules &rules,
                                                 bool memoryShort)
{
    QList<Change> changes;
    QList<const Facts *> discardable;
    int live = 0; // background tabs not discarded
    for (const Facts &tab : tabs) {
        if (tab.selected || tab.state == State::Discarded)
            continue;
        ++live;
        if (tab.recommended == State::Active)
            continue;
        if (tab.hiddenMs >= rules.freezeAfterMs && tab.state == State::Active)
            changes.append({tab.position, State::Frozen});
        // The engine recommends discarding only a frozen page: a page still running is
        // frozen on the way (and kept if the engine then says it must stay, its form
        // filled in). One that stays frozen by the engine's word never goes.
        const bool engineLetsGo = tab.recommended == State::Discarded
                || (tab.recommended == State::Frozen && tab.state == State::Active);
        if (tab.hiddenMs >= rules.discardAfterMs && engineLetsGo && !tab.keep)
            discardable.append(&tab);
    }
    // The longest left alone go first.
    std::stable_sort(discardable.begin(), discardable.end(),
                     [](const Facts *a, const Facts *b) { return a->hiddenMs > b->hiddenMs; });
    const int over = memoryShort ? int(discardable.size()) : live - rules.liveBudget;
    for (int i = 0; i < qMin(over, int(discardable.size())); ++i) {
        const int position = discardable[i]->position;
        changes.removeIf([position](const Change &change) { return change.position == position; });
        changes.append({position, State::Discarded});
    }
    return changes;
}

TabLifecycle::TabLifecycle(BrowserTabs *tabs, const Rules &rules, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_rules(rules)
{
    connect(&m_timer, &QTimer::timeout, this, &TabLifecycle::review);
    m_timer.start(ReviewEveryMs);
    // Not inside the switch: once the chosen tab shows.
    connect(tabs, &BrowserTabs::selectedChanged, this, &TabLifecycle::review, Qt::QueuedConnection);
}

void TabLifecycle::review()
{
    for (const Change &change : decide(facts(), m_rules, MemoryPressure::memoryShort()))
        apply(change);
}

QList<TabLifecycle::Facts> TabLifecycle::facts() const
{
    // The openers of the pop-ups that are open.
    QList<const TChromium *> openers;
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (const TChromium *opener = m_tabs->tab(i)->opener())
            openers.append(opener);
    }
    QList<Facts> list;
    const qint64 now = m_tabs->now();
    for (int i = 0; i < m_tabs->count(); ++i) {
        const BrowserTab *tab = m_tabs->tab(i);
        const TChromium *view = tab->view();
        if (!view)
            continue; // restored, never shown: nothing of it is alive
        const QWebEnginePage *page = view->Browser();
        Facts facts;
        facts.position = i;
        facts.selected = i == m_tabs->current();
        facts.hiddenMs = tab->hiddenSince() ? now - tab->hiddenSince() : 0;
        facts.state = page->lifecycleState();
        facts.recommended = page->recentlyAudible() ? State::Active : page->recommendedState();
        facts.keep = view->typedSinceLoad() || openers.contains(view) || tab->printJob()
                || tab->fillsScreen() || view->isHeld();
        list.append(facts);
    }
    return list;
}

void TabLifecycle::apply(const Change &change)
{
    TChromium *view = m_tabs->GetChromium(change.position);
    if (!view || change.position == m_tabs->current())
        return;
    QWebEnginePage *page = view->Browser();
    if (change.state != State::Discarded) {
        page->setLifecycleState(change.state);
        return;
    }
    if (page->lifecycleState() == State::Active)
        page->setLifecycleState(State::Frozen);
    if (page->recommendedState() != State::Discarded)
        return;
    m_tabs->discard(change.position);
}
