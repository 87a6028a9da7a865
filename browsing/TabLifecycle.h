#pragma once

#include <QList>
#include <QObject>
#include <QTimer>
#include <QWebEnginePage>

class BrowserTabs;

// Keeps many open tabs cheap: a tab left alone for a while is frozen (its scripts stop),
// and when more background tabs are alive than the budget allows, or memory runs short,
// the ones left alone longest are discarded (the engine swaps the page out and keeps its
// history; selected again, it loads from the history). It looks every few seconds, and
// each time a tab is left for another, so that opening many pages one after another keeps
// only the last few whole. The engine's own recommendation decides which may go at all. Never discarded: a tab that plays sound, one the user
// typed into since it loaded, the opener of a pop-up that is still open, and one that
// prints or fills the screen.
class TabLifecycle : public QObject
{
    Q_OBJECT
public:
    using State = QWebEnginePage::LifecycleState;

    struct Rules
    {
        qint64 freezeAfterMs = 30 * 1000;
        int liveBudget = 8; // background tabs kept whole
        // How long a tab beyond the budget is left alone before it may go.
        qint64 discardAfterMs = 0;
    };

    // What one tab is; what decide() is given for each.
    struct Facts
    {
        int position = 0;
        bool selected = false;
        qint64 hiddenMs = 0;
        State state = State::Active;
        State recommended = State::Active; // the engine's own view (audio, devtools, ...)
        bool keep = false; // typed into, a pop-up's opener, printing: never discarded
    };
    struct Change
    {
        int position;
        State state;
        bool operator==(const Change &) const = default;
    };
    // The changes for the tabs as they are, memory short or not.
    static QList<Change> decide(const QList<Facts> &tabs, const Rules &rules, bool memoryShort);

    TabLifecycle(BrowserTabs *tabs, const Rules &rules, QObject *parent = nullptr);
    // Looks at the tabs now (the timer does so every few seconds).
    void review();
    void setRules(const Rules &rules) { m_rules = rules; }

private:
    QList<Facts> facts() const;
    void apply(const Change &change);

    BrowserTabs *m_tabs;
    Rules m_rules;
    QTimer m_timer;
};
