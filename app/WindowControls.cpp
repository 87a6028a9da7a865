/*
 * Builds the main window's widget tree once, in the constructor, and afterwards answers only small
 * questions about it. The constructor makes the central widget, has createToolBars fill the two
 * bars, stacks top row, tab row, find bar and view area in one column, adds the status bar and
 * ends with createMenus. Commands are wired by triggering the shared QAction objects, so a button
 * and a menu item for one command run the same action. The order matters: the top row takes over
 * finished bars, and the menus connect to them.
 */
#include "app/WindowControls.h"

#include "app/Commands.h"
#include "app/ToolBarEntry.h"
#include "app/TopRow.h"
#include "browsing/AddressBar.h"
#include "browsing/FindBar.h"
#include "browsing/TabListButton.h"
#include "browsing/TabStrip.h"
#include "browsing/ZoomLevels.h"
#include "resources/DesignFont.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both bars sit in TopRow instead of the window's own tool bar area, so their look is set by hand.
// The height of 25 equals that of the rectangles TopRow gives them.
QToolBar *createToolBar(const char *name, QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setFixedHeight(25);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setSpacing(0);
    bar->setFont(designFont());
    // With this policy a right-click becomes customContextMenuRequested, the signal createMenus
    // uses to open the settings menu.
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    return bar;
}

} // namespace

// The window is the parent of this object and, directly or through the client area, of the widgets
// made here. The member pointers own nothing and must not be used once the window is gone.
WindowControls::WindowControls(QMainWindow *window, const Commands &commands) : QObject(window)
{
    setObjectName(QStringLiteral("WindowControls"));
    auto *client = new QWidget(window);
    client->setObjectName(QStringLiteral("ClientArea"));
    window->setCentralWidget(client);
    // The bars must exist before TopRow is made below, because its constructor reparents and
    // raises them through these pointers.
    createToolBars(client, commands);

    Edit1 = new AddressBar(client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxVisibleItems(20);

    TabSet1 = new TabStrip(client);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setFont(designFont());
    TabSet1->setFixedHeight(26);
    // Tabs keep their natural width and are not elided; when they outgrow the strip, its scroll
    // buttons appear.
    TabSet1->setExpanding(false);
    TabSet1->setDrawBase(false);
    TabSet1->setElideMode(Qt::ElideNone);
    TabSet1->setUsesScrollButtons(true);
    TabSet1->setIconSize(QSize(16, 16));
    // When the selected tab is removed, the strip selects its right-hand neighbour.
    TabSet1->setSelectionBehaviorOnRemove(QTabBar::SelectRightTab);
    // A right-click on the strip only emits a signal. Nothing in this class answers it or opens
    // PopupActionBar2.
    TabSet1->setContextMenuPolicy(Qt::CustomContextMenu);
    TabSet1->setMovable(true);
    m_findBar = new FindBar(client);
    // At the strip's right end: every tab in a list, and a new one.
    auto *tabList = new TabListButton(TabSet1, client);
    tabList->setFixedSize(22, 26);
    auto *newTab = new QToolButton(client);
    newTab->setObjectName(QStringLiteral("NewTabButton1"));
    newTab->setText(QStringLiteral("+"));
    // Text is read from the action once, so a later change of the action's text does not reach
    // this button. Making the action its default action would replace the "+".
    newTab->setToolTip(commands.get(Command::AddTabAction1)->text());
    newTab->setAccessibleName(commands.get(Command::AddTabAction1)->text());
    newTab->setAutoRaise(true);
    // A click must not take the keyboard focus from the page or the address bar.
    newTab->setFocusPolicy(Qt::NoFocus);
    newTab->setFixedSize(22, 26);
    connect(newTab, &QToolButton::clicked, commands.get(Command::AddTabAction1), &QAction::trigger);

    // Every tab's view sits here; the selected tab's view is the one shown.
    m_viewArea = new QStackedWidget(client);
    m_viewArea->setObjectName(QStringLiteral("ViewArea"));

    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // TopRow becomes the parent of both bars and Edit1 and places them itself, so they are not
    // added to the column.
    m_topRow = new TopRow(ActionToolBar1, Edit1, ActionToolBar2, client);
    column->addWidget(m_topRow);
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(0);
    tabRow->addWidget(TabSet1, 1);
    tabRow->addWidget(tabList);
    tabRow->addWidget(newTab);
    column->addLayout(tabRow);
    // While hidden the find bar takes no height; shown, it pushes the views down instead of
    // covering them.
    column->addWidget(m_findBar);
    // The only stretching row: it gets the height that the fixed rows of 29 and 26 pixels and the
    // find bar leave.
    column->addWidget(m_viewArea, 1);

    StatusBar1 = new QStatusBar(window);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    StatusBar1->setSizeGripEnabled(true);
    window->setStatusBar(StatusBar1);
    m_zoomLabel = new QLabel(StatusBar1);
    m_zoomLabel->setObjectName(QStringLiteral("ZoomLabel1"));
    m_zoomLabel->hide();
    // A permanent widget stays at the right and is not covered by temporary status messages.
    StatusBar1->addPermanentWidget(m_zoomLabel);

    createMenus(window, commands);
}

void WindowControls::createToolBars(QWidget *client, const Commands &commands)
{
    ActionToolBar1 = createToolBar("ActionToolBar1", client);
    ActionToolBar2 = createToolBar("ActionToolBar2", client);

    const auto add = [&commands](QToolBar *bar, Command command, const QString &caption,
                                 Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly) {
        bar->addWidget(new ToolBarEntry(commands.get(command), caption, style, bar));
    };
    using C = Command;
    // X, Y and Z occur on both bars without a clash: icon-only entries drop the marker, so only
    // the captioned reload entry claims a key, Alt+X.
    add(ActionToolBar1, C::BackAction1, tr("戻る(&Z)"));
    add(ActionToolBar1, C::ForwardAction1, tr("進む(&Y)"));
    add(ActionToolBar1, C::ReloadAction1, tr("再読み込み(&W)"));
    add(ActionToolBar1, C::CancelAction1, tr("キャンセル(&V)"));
    add(ActionToolBar1, C::HomePageAction1, tr("ホームページへ(&U)"));
    add(ActionToolBar1, C::Action1, tr("お気に入り(&T)"));
    add(ActionToolBar1, C::ReloadAction1, tr("再読み込み(&X)"), Qt::ToolButtonTextBesideIcon);

    add(ActionToolBar2, C::AddBookmarkAction1, tr("お気に入りに追加(&X)"));
    add(ActionToolBar2, C::BrowseAction1, tr("ブラウズ(&Z)"));
    add(ActionToolBar2, C::PreferenceAction1, tr("設定(&Y)"));
    // These helpers look up the bar's buttons once, so an entry added after them would miss the
    // right-click handling.
    passRightClicksOfDisabledButtons(ActionToolBar1);
    passRightClicksOfDisabledButtons(ActionToolBar2);
    listHiddenEntriesInExtension(ActionToolBar1);
    listHiddenEntriesInExtension(ActionToolBar2);
}

void WindowControls::createMenus(QMainWindow *window, const Commands &commands)
{
    using C = Command;
    PopupActionBar1 = new QMenu(window);
    PopupActionBar1->setObjectName(QStringLiteral("PopupActionBar1"));
    QMenu *levels = PopupActionBar1->addMenu(commands.get(C::ActionSukeGuai)->text());
    levels->setObjectName(QStringLiteral("N1"));
    levels->addActions({commands.get(C::ActionSuke1), commands.get(C::ActionSuke2),
                        commands.get(C::ActionSuke3)});
    // The level submenu's own item runs ActionSukeGuai as it opens.
    connect(levels, &QMenu::aboutToShow, commands.get(C::ActionSukeGuai), &QAction::trigger);
    QMenu *inner = PopupActionBar1->addMenu(tr("インナー"));
    inner->setObjectName(QStringLiteral("N13"));
    inner->addActions({commands.get(C::InnerPink), commands.get(C::InnerWaterBlue),
                       commands.get(C::InnerDarkBlueStripe)});
    inner->addSeparator();
    inner->addAction(commands.get(C::InnerNone));
    PopupActionBar1->addSeparator();
    PopupActionBar1->addAction(commands.get(C::setHomePageAction1));
    PopupActionBar1->addAction(commands.get(C::BookmarkEditAction1));
    PopupActionBar1->addAction(commands.get(C::PreferencesDialogAction1));
    PopupActionBar1->addSeparator();
    PopupActionBar1->addAction(commands.get(C::About1));

    PopupActionBar2 = new QMenu(window);
    PopupActionBar2->setObjectName(QStringLiteral("PopupActionBar2"));
    PopupActionBar2->addAction(commands.get(C::AddTabAction1));
    PopupActionBar2->addSeparator();
    PopupActionBar2->addAction(commands.get(C::TabCloseAction1));

    PopupActionBar3 = new QMenu(window);
    PopupActionBar3->setObjectName(QStringLiteral("PopupActionBar3"));
    // Keeps separators that are adjacent or at either end of the menu visible, which QMenu would
    // otherwise merge or hide.
    PopupActionBar3->setSeparatorsCollapsible(false);

    PopupActionBar4 = new QMenu(window);
    PopupActionBar4->setObjectName(QStringLiteral("PopupActionBar4"));

    // The settings menu opens where either tool bar was right-clicked.
    for (QToolBar *bar : {ActionToolBar1, ActionToolBar2}) {
        // The position arrives in the bar's coordinates, hence the mapping. popup() returns at
        // once, so no nested event loop starts here.
        connect(bar, &QWidget::customContextMenuRequested, PopupActionBar1,
                [this, bar](const QPoint &position) { PopupActionBar1->popup(bar->mapToGlobal(position)); });
    }
}

void WindowControls::showZoom(int percent)
{
    const QString text = ZoomLevels::statusText(percent);
    m_zoomLabel->setText(text);
    // At 150 the label shows "150%"; at 100 the text is empty and the label is hidden, leaving no
    // gap.
    m_zoomLabel->setVisible(!text.isEmpty());
}

// The geometry is relative to TopRow, so the parent does the mapping. At the design width the bar
// is at (768, 0), 80 by 25, which gives (793, 25) in the row.
QPoint WindowControls::settingsMenuPosition() const
{
    const QRect bar = ActionToolBar2->geometry();
    const QPoint client(bar.left() + 25, bar.top() + bar.height());
    return ActionToolBar2->parentWidget()->mapToGlobal(client);
}

QPoint WindowControls::bookmarkMenuPosition() const
{
    const QRect bar = ActionToolBar1->geometry();
    // QRect::right() and bottom() lie one pixel inside the edge, so the sums are used: 0 + 153 -
    // 25 = 128 and 0 + 25 = 25.
    const QPoint client(bar.left() + bar.width() - 25, bar.top() + bar.height());
    return ActionToolBar1->parentWidget()->mapToGlobal(client);
}
