/*
 * Turns the tab commands, the strip's mouse input and its context menu into calls on BrowserTabs.
 * A right-click stores its tab in m_menuTab, which commandTab() reads for the new-tab and close
 * commands; once the menu has closed it is reset, and they act on the current tab again.
 */
#include "app/TabCommands.h"

#include "app/Commands.h"
#include "app/Navigation.h"
#include "app/WindowSettings.h"
#include "browsing/BrowserTabs.h"
#include "browsing/TabStrip.h"
#include "browsing/TabStripMouse.h"

#include <QMenu>
#include <QTimer>

TabCommands::TabCommands(BrowserTabs *tabs, TabStrip *strip, QMenu *tabMenu, const Commands &commands,
                         Navigation *navigation, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_strip(strip), m_navigation(navigation)
{
    setObjectName(QStringLiteral("TabCommands"));
    using C = Command;
    commands.bind(C::AddTabAction1, this, [this](QObject *sender) { AddTabAction1Execute(sender); });
    commands.bind(C::TabCloseAction1, this, [this](QObject *sender) { TabCloseAction1Execute(sender); });
    commands.bind(C::ReopenTabAction1, this, [this](QObject *sender) { ReopenTabAction1Execute(sender); });
    // Wraps at the end: with 3 tabs and the last current, (2 + 1) % 3 gives 0.
    commands.bind(C::NextTabAction1, this, [this](QObject *) {
        selectTab((m_tabs->current() + 1) % m_tabs->count());
    });
    // Adding the count keeps the dividend from going negative: from tab 0 of 3, (0 + 3 - 1) % 3
    // gives 2, where -1 % 3 would stay -1.
    commands.bind(C::PreviousTabAction1, this, [this](QObject *) {
        selectTab((m_tabs->current() + m_tabs->count() - 1) % m_tabs->count());
    });
    for (int n = 0; n < 8; ++n)
        commands.bind(tabCommand(n), this, [this, n](QObject *) { selectTab(n); });
    commands.bind(C::LastTabAction1, this, [this](QObject *) { selectTab(m_tabs->count() - 1); });

    QAction *close = commands.get(C::TabCloseAction1);
    connect(tabs, &BrowserTabs::countChanged, close, [close](int count) { close->setEnabled(count > 1); });
    // The tab's close button and a middle click close that tab.
    connect(strip, &QTabBar::tabCloseRequested, tabs, &BrowserTabs::close);
    connect(new TabStripMouse(strip), &TabStripMouse::middleClicked, tabs, &BrowserTabs::close);
    // The strip's menu acts on the tab that was right-clicked; a chosen entry runs once the
    // menu has closed, and the tab is forgotten after that.
    connect(strip, &QWidget::customContextMenuRequested, this, [this, tabMenu](const QPoint &position) {
        // Over the empty part of the strip tabAt() gives -1, so the menu then acts on the current
        // tab.
        m_menuTab = m_strip->tabAt(position);
        tabMenu->popup(m_strip->mapToGlobal(position));
    });
    // The menu hides before the chosen entry triggers; clearing m_menuTab at once would send its
    // command to the current tab.
    connect(tabMenu, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, [this] { m_menuTab = -1; }); });
}

int TabCommands::commandTab() const
{
    return m_tabs->isValid(m_menuTab) ? m_menuTab : m_tabs->current();
}

void TabCommands::AddTabAction1Execute(QObject *)
{
    m_tabs->openRightOf(commandTab(), WindowSettings::homePageForNewTabs());
    m_navigation->SelectAddressAction1Execute(this);
}

void TabCommands::TabCloseAction1Execute(QObject *)
{
    m_tabs->close(commandTab());
}

void TabCommands::ReopenTabAction1Execute(QObject *)
{
    m_tabs->reopen();
}

// Positions without a tab are ignored: with 3 tabs, the command bound to n = 5 does nothing.
void TabCommands::selectTab(int position)
{
    if (m_tabs->isValid(position))
        m_tabs->select(position);
}
