// The main window's controls, tool bars and menus.
#include "app/MainUnit.h"

#include "browsing/TabStrip.h"
#include "resources/DesignFont.h"

#include "app/ToolBarEntry.h"
#include "app/TopRow.h"
#include "browsing/FindBar.h"
#include "appearance/WindowFrame.h"
#include "resources/ImageList.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Builds the window's tool bars, address bar, tab strip, page area, status bar and pop-up menus,
// and ties their signals to TForm1's handlers. createLayout sets the central widget first and then
// calls createToolBars, which takes that widget as the parent of both bars. createMenus connects
// to the right-clicks of these widgets, so it has to run after createLayout. The actions have to
// exist before either of them, because the bars and menus are filled from them.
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
    // With the custom policy a right-click on the bar arrives as customContextMenuRequested, the
    // signal createMenus opens PopupActionBar1 from.
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    return bar;
}

} // namespace

void TForm1::CreateParams()
{
    // Our own caption bar and sizing border in place of the platform's frame.
    WindowFrame::install(this);
}

void TForm1::createImageLists()
{
    ImageList1 = ImageList::createCommandPictures(this);
    // The disabled pictures are made out of ImageList1, which is dereferenced here, so this line
    // has to stay below the one that creates it.
    ImageList2 = ImageList::createDisabledPictures(*ImageList1, this);
    ImageList3 = ImageList::createTabPictures(this);
    ImageList4 = ImageList::createBookmarkPictures(this);
}

void TForm1::createToolBars()
{
    // Null until createLayout has called setCentralWidget; the bars would then have no parent.
    QWidget *client = centralWidget();
    ActionToolBar1 = createToolBar("ActionToolBar1", client);
    ActionToolBar2 = createToolBar("ActionToolBar2", client);

    const auto add = [](QToolBar *bar, QAction *action, const QString &caption,
                        Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly) {
        // Each button is a widget of its own around the action, so one action can stand on a bar
        // twice with different captions and styles. ReloadAction1 does: once as an icon with the
        // key W, once with its text beside the icon and the key X.
        bar->addWidget(new ToolBarEntry(action, caption, style, bar));
    };
    add(ActionToolBar1, BackAction1, tr("戻る(&Z)"));
    add(ActionToolBar1, ForwardAction1, tr("進む(&Y)"));
    add(ActionToolBar1, ReloadAction1, tr("再読み込み(&W)"));
    add(ActionToolBar1, CancelAction1, tr("キャンセル(&V)"));
    add(ActionToolBar1, HomePageAction1, tr("ホームページへ(&U)"));
    add(ActionToolBar1, Action1, tr("お気に入り(&T)"));
    add(ActionToolBar1, ReloadAction1, tr("再読み込み(&X)"), Qt::ToolButtonTextBesideIcon);

    add(ActionToolBar2, AddBookmarkAction1, tr("お気に入りに追加(&X)"));
    add(ActionToolBar2, BrowseAction1, tr("ブラウズ(&Z)"));
    add(ActionToolBar2, PreferenceAction1, tr("設定(&Y)"));
    passRightClicksOfDisabledButtons(ActionToolBar1);
    passRightClicksOfDisabledButtons(ActionToolBar2);
    listHiddenEntriesInExtension(ActionToolBar1);
    listHiddenEntriesInExtension(ActionToolBar2);
}

void TForm1::createLayout()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    createToolBars();

    Edit1 = new AddressBar(client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxVisibleItems(20);
    // The line edit inside the combo box is a separate widget with its own right-clicks. Both need
    // the custom policy, and createMenus connects both to the same menu.
    Edit1->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    Edit1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Enter is split over two handlers: Edit1KeyDown sets key 13 to 0 so that the combo box does
    // not act on it, and Edit1KeyPress then starts the navigation.
    connect(Edit1, &AddressBar::keyDown, this, &TForm1::Edit1KeyDown);
    connect(Edit1, &AddressBar::keyPress, this, &TForm1::Edit1KeyPress);
    connect(Edit1, &AddressBar::keyUp, this, &TForm1::Edit1KeyUp);
    // A picked entry takes the same path as Enter. BrowseAction1Execute reads the text from Edit1
    // itself, so the entry has to be in the edit field by the time this signal comes.
    connect(Edit1, &AddressBar::historyEntryPicked, this, [this] { BrowseAction1Execute(this); });

    TabSet1 = new TabStrip(client);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setFont(designFont());
    TabSet1->setFixedHeight(26);
    TabSet1->setExpanding(false);
    TabSet1->setDrawBase(false);
    // Captions are never cut by the strip, so many tabs can be wider than the window; the scroll
    // buttons then reach the rest.
    TabSet1->setElideMode(Qt::ElideNone);
    TabSet1->setUsesScrollButtons(true);
    TabSet1->setIconSize(QSize(16, 16));
    // If tab 1 of 0, 1 and 2 is selected and removed, the old tab 2 moves to position 1 and is
    // selected. closeTab relies on the strip choosing the next tab.
    TabSet1->setSelectionBehaviorOnRemove(QTabBar::SelectRightTab);
    TabSet1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Dragging changes positions, so a position kept for later may mean another tab; look it up
    // again from the view, as openBlockedPopup does.
    TabSet1->setMovable(true);
    m_findBar = new FindBar(client);

    // Every tab's view sits here; the selected tab's view is the one shown.
    m_viewArea = new QStackedWidget(client);
    m_viewArea->setObjectName(QStringLiteral("ViewArea"));

    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The row takes over three finished widgets, so both bars and Edit1 have to be made before it.
    m_topRow = new TopRow(ActionToolBar1, Edit1, ActionToolBar2, client);
    column->addWidget(m_topRow);
    column->addWidget(TabSet1);
    column->addWidget(m_findBar);
    // The only row with a stretch factor: extra height goes to the page, while the rows above keep
    // theirs.
    column->addWidget(m_viewArea, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    StatusBar1->setSizeGripEnabled(true);
    setStatusBar(StatusBar1);
    m_zoomLabel = new QLabel(StatusBar1);
    m_zoomLabel->setObjectName(QStringLiteral("ZoomLabel1"));
    m_zoomLabel->hide();
    // A permanent widget stays at the right end and is not covered by showMessage texts, such as
    // those of printPage. It was hidden explicitly before, so adding it does not show it.
    StatusBar1->addPermanentWidget(m_zoomLabel);
}

void TForm1::createMenus()
{
    PopupActionBar1 = new QMenu(this);
    PopupActionBar1->setObjectName(QStringLiteral("PopupActionBar1"));
    // Only the text of ActionSukeGuai is used, read once here; the action itself is not in the
    // menu, and a later change of its text would not reach the caption.
    QMenu *levels = PopupActionBar1->addMenu(ActionSukeGuai->text());
    levels->setObjectName(QStringLiteral("N1"));
    levels->addActions({ActionSuke1, ActionSuke2, ActionSuke3});
    QMenu *inner = PopupActionBar1->addMenu(tr("インナー"));
    inner->setObjectName(QStringLiteral("N13"));
    inner->addActions({InnerPink, InnerWaterBlue, InnerDarkBlueStripe});
    inner->addSeparator();
    inner->addAction(InnerNone);
    PopupActionBar1->addSeparator();
    PopupActionBar1->addAction(setHomePageAction1);
    PopupActionBar1->addAction(BookmarkEditAction1);
    PopupActionBar1->addSeparator();
    PopupActionBar1->addAction(About1);

    PopupActionBar2 = new QMenu(this);
    PopupActionBar2->setObjectName(QStringLiteral("PopupActionBar2"));
    PopupActionBar2->addAction(AddTabAction1);
    PopupActionBar2->addSeparator();
    PopupActionBar2->addAction(TabCloseAction1);

    PopupActionBar3 = new QMenu(this);
    PopupActionBar3->setObjectName(QStringLiteral("PopupActionBar3"));
    // Qt otherwise hides separators at the ends of a menu and merges neighbouring ones; here each
    // one stays visible.
    PopupActionBar3->setSeparatorsCollapsible(false);

    PopupActionBar4 = new QMenu(this);
    PopupActionBar4->setObjectName(QStringLiteral("PopupActionBar4"));
    PopupActionBar4->addActions({EditCut1, EditCopy1, EditPaste1, EditDelete1, EditSelectAll1});
    // aboutToShow comes before the menu appears, so PopupActionBar4Popup runs ahead of every
    // opening, from the combo box or its line edit alike.
    connect(PopupActionBar4, &QMenu::aboutToShow, this,
            [this] { PopupActionBar4Popup(PopupActionBar4); });

    // Each menu opens where the right-click was.
    const auto at = [this](QWidget *clicked, QMenu *menu) {
        // The position is relative to the clicked widget, hence the mapping to the screen. With
        // the menu as context, the connection ends when the menu is deleted.
        connect(clicked, &QWidget::customContextMenuRequested, menu,
                [clicked, menu](const QPoint &position) { menu->popup(clicked->mapToGlobal(position)); });
    };
    at(ActionToolBar1, PopupActionBar1);
    at(ActionToolBar2, PopupActionBar1);
    // The tab strip's menu acts on the tab that was right-clicked, not the selected one.
    connect(TabSet1, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        // tabAt gives -1 for a click beside the tabs, the same value the menu's closing puts back
        // for no tab.
        m_menuTab = TabSet1->tabAt(position);
        PopupActionBar2->popup(TabSet1->mapToGlobal(position));
    });
    // A chosen entry runs once the menu has closed; the tab is forgotten after that.
    connect(PopupActionBar2, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, [this] { m_menuTab = -1; }); });
    at(Edit1, PopupActionBar4);
    at(Edit1->lineEdit(), PopupActionBar4);

    // F1 drops the settings menu down instead of opening a help file.
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    help->setObjectName(QStringLiteral("HelpShortcut"));
    connect(help, &QShortcut::activated, this, [this] {
        bool callHelp = true;
        FormHelp(0, 0, callHelp);
    });
}
