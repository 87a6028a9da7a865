#pragma once

#include <QObject>

class BrowserTabs;
class Commands;
class Navigation;
class QMenu;
class TabStrip;

// The tab commands: a new tab, closing one (also with the tab's button or a middle click),
// opening the last closed one again, and choosing a tab by key. The tab strip's menu
// (PopupActionBar2) acts on the tab it was opened on, not on the selected one. The close
// command is enabled exactly while more than one tab is open.
class TabCommands : public QObject
{
    Q_OBJECT
public:
    TabCommands(BrowserTabs *tabs, TabStrip *strip, QMenu *tabMenu, const Commands &commands,
                Navigation *navigation, QObject *parent);

    // The system's handlers.
    void AddTabAction1Execute(QObject *Sender);
    void TabCloseAction1Execute(QObject *Sender);
    void ReopenTabAction1Execute(QObject *Sender);
    void selectTab(int position);

private:
    // The tab a tab command acts on: the one its menu was opened on, else the selected one.
    int commandTab() const;

    BrowserTabs *m_tabs;
    TabStrip *m_strip;
    Navigation *m_navigation;
    int m_menuTab = -1; // the tab the tab strip's menu was opened on, while it acts
};
