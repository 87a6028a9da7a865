// The main window's command table, and the settings menu's commands.
#include "app/MainUnit.h"

#include "resources/ImageList.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>

namespace {
// Below zero because 0 is a real picture index, the one BackAction1 uses.
constexpr int NoPicture = -1;
}

// Makes one command as a child of ActionManager1, which therefore has to exist before the first
// call and deletes the actions with itself. The name becomes the object name, so findChild can
// look a command up by the same word as its member.
QAction *TForm1::createAction(const char *name, const QString &caption, int picture, bool enabled)
{
    auto *action = new QAction(caption, ActionManager1);
    action->setObjectName(QLatin1String(name));
    // Without a picture both the icon and the imageIndex property stay unset: reading the property
    // then gives an invalid QVariant, not -1.
    if (picture != NoPicture) {
        action->setIcon(ImageList::commandIcon(*ImageList1, *ImageList2, picture));
        action->setProperty("imageIndex", picture);
    }
    action->setEnabled(enabled);
    // Set on the action itself, so its icon shows in menus even where the platform or the
    // application hides menu icons.
    action->setIconVisibleInMenu(true);
    return action;
}

// Builds every command before anything is connected. connectCommands hands these pointers to
// connect(), so it has to run after this method.
void TForm1::createActions()
{
    // Comes first: createAction and both action groups take it as their parent.
    ActionManager1 = new QObject(this);
    ActionManager1->setObjectName(QStringLiteral("ActionManager1"));

    ActionSukeGuai = createAction("ActionSukeGuai", tr("透け具合"), NoPicture, true);
    ActionSuke1 = createAction("ActionSuke1", tr("透けにくい"), NoPicture, true);
    ActionSuke2 = createAction("ActionSuke2", tr("ほどよく透ける"), NoPicture, true);
    ActionSuke3 = createAction("ActionSuke3", tr("夕立"), NoPicture, true);
    About1 = createAction("About1", tr("Mistpaneについて..."), NoPicture, true);
    // Commands created with false cannot be chosen until other code enables them; here these are
    // back, forward, reload, cancel and closing a tab.
    BackAction1 = createAction("BackAction1", tr("戻る"), 0, false);
    ForwardAction1 = createAction("ForwardAction1", tr("進む"), 1, false);
    BrowseAction1 = createAction("BrowseAction1", tr("ブラウズ"), 2, true);
    ReloadAction1 = createAction("ReloadAction1", tr("再読み込み"), 3, false);
    CancelAction1 = createAction("CancelAction1", tr("キャンセル"), 4, false);
    setHomePageAction1 = createAction("setHomePageAction1",
                                      tr("このページをホームページにする"), NoPicture,
                                      true);
    HomePageAction1 = createAction("HomePageAction1", tr("ホームページへ"), 5, true);
    // Set by hand because a QAction without a tool tip of its own shows its caption, here the
    // shorter one.
    HomePageAction1->setToolTip(tr("ホームページに移動します。"));
    HomePageAction1->setStatusTip(tr("ホームページに移動します。"));
    PreferenceAction1 = createAction("PreferenceAction1", tr("設定"), 6, true);
    AddTabAction1 = createAction("AddTabAction1", tr("新しいタブ"), NoPicture, true);
    TabCloseAction1 = createAction("TabCloseAction1", tr("タブを閉じる"), NoPicture,
                                   false);
    Action1 = createAction("Action1", tr("お気に入り"), 7, true);
    AddBookmarkAction1 = createAction("AddBookmarkAction1", tr("お気に入りに追加"), 9,
                                      true);
    // Shares picture 7 with Action1, so imageIndex does not identify a command.
    BookmarkEditAction1 = createAction("BookmarkEditAction1",
                                       tr("ブックマークの整理..."), 7, true);
    EditCut1 = createAction("EditCut1", tr("切り取り(&T)"), 10, true);
    EditCopy1 = createAction("EditCopy1", tr("コピー(&C)"), 11, true);
    EditPaste1 = createAction("EditPaste1", tr("貼り付け(&P)"), 12, true);
    EditSelectAll1 = createAction("EditSelectAll1", tr("すべて選択(&A)"), NoPicture,
                                  true);
    EditDelete1 = createAction("EditDelete1", tr("削除(&D)"), 13, true);
    InnerPink = createAction("InnerPink", tr("薄いピンク"), NoPicture, true);
    InnerWaterBlue = createAction("InnerWaterBlue", tr("水色"), NoPicture, true);
    InnerDarkBlueStripe = createAction("InnerDarkBlueStripe", tr("紺の縞模様"),
                                       NoPicture, true);
    InnerNone = createAction("InnerNone", tr("なし"), NoPicture, true);

    // Hints of the edit commands: a short text (tool tip) and a long one (status bar).
    const struct { QAction *action; const char *hint; } editHints[] = {
        {EditCut1, QT_TR_NOOP("切り取り|選択部分を切り取ってクリップボードに入れます")},
        {EditCopy1, QT_TR_NOOP("コピー|選択部分をコピーしてクリップボードに入れます")},
        {EditPaste1, QT_TR_NOOP("貼り付け|クリップボードの内容を挿入します")},
        {EditSelectAll1, QT_TR_NOOP("すべて選択|ドキュメント全体を選択します")},
        {EditDelete1, QT_TR_NOOP("削除|選択部分を消去します")},
    };
    // QT_TR_NOOP only marks the texts for the translation tools; the lookup happens in this loop,
    // through tr().
    for (const auto &[action, hint] : editHints) {
        const QString text = tr(hint);
        action->setProperty("category", tr("編集"));
        action->setProperty("hint", text);
        // Field 0 is the text before the bar. "コピー|選択部分をコピーして..." gives the tool tip "コピー", and
        // the rest goes to the status tip. A translation has to keep the bar: without it the whole
        // text becomes the tool tip and the status tip is empty.
        action->setToolTip(text.section(QLatin1Char('|'), 0, 0));
        action->setStatusTip(text.section(QLatin1Char('|'), 1));
    }

    // A QActionGroup is exclusive by default, so checking one level unchecks the others. The inner
    // layer has a group of its own, which lets one choice of each kind be checked together.
    SukeGroup = new QActionGroup(ActionManager1);
    SukeGroup->setObjectName(QStringLiteral("SukeGroup"));
    InnerGroup = new QActionGroup(ActionManager1);
    InnerGroup->setObjectName(QStringLiteral("InnerGroup"));
    for (QAction *action : {ActionSuke1, ActionSuke2, ActionSuke3}) {
        action->setCheckable(true);
        action->setProperty("groupIndex", 1);
        SukeGroup->addAction(action);
    }
    for (QAction *action : {InnerPink, InnerWaterBlue, InnerDarkBlueStripe, InnerNone}) {
        action->setCheckable(true);
        action->setProperty("groupIndex", 10);
        InnerGroup->addAction(action);
    }
    // Checked as the menu is first drawn.
    ActionSuke1->setChecked(true);
    // setChecked emits toggled but not triggered, and the handlers hang on triggered: these two
    // calls set the marks without running ActionSuke1Execute or InnerNoneExecute.
    InnerNone->setChecked(true);
}

// Ties each command to its handler. It needs the actions from createActions and an existing
// PopupActionBar1, and should run once: a second run would make every trigger call its handler
// twice.
void TForm1::connectCommands()
{
    // The lambda keeps copies of the action and the member pointer, since it outlives this call.
    // It passes the action on as the sender; EditCut1Execute and the other edit handlers compare
    // that sender with their own action and do nothing for another.
    const auto bind = [this](QAction *action, void (TForm1::*handler)(QObject *)) {
        connect(action, &QAction::triggered, this, [this, action, handler] {
            (this->*handler)(action);
        });
    };
    bind(BrowseAction1, &TForm1::BrowseAction1Execute);
    bind(BackAction1, &TForm1::BackAction1Execute);
    bind(ForwardAction1, &TForm1::ForwardAction1Execute);
    bind(ReloadAction1, &TForm1::ReloadAction1Execute);
    bind(CancelAction1, &TForm1::CancelAction1Execute);
    bind(HomePageAction1, &TForm1::HomePageAction1Execute);
    bind(setHomePageAction1, &TForm1::setHomePageAction1Execute);
    bind(PreferenceAction1, &TForm1::PreferenceAction1Execute);
    bind(AddTabAction1, &TForm1::AddTabAction1Execute);
    bind(TabCloseAction1, &TForm1::TabCloseAction1Execute);
    bind(EditCut1, &TForm1::EditCut1Execute);
    bind(EditCopy1, &TForm1::EditCopy1Execute);
    bind(EditPaste1, &TForm1::EditPaste1Execute);
    bind(EditDelete1, &TForm1::EditDelete1Execute);
    bind(EditSelectAll1, &TForm1::EditSelectAll1Execute);
    // Needed for the submenu too: opening it calls trigger() on the action, which reaches the
    // handler only through this binding.
    bind(ActionSukeGuai, &TForm1::ActionSukeGuaiExecute);
    bind(ActionSuke1, &TForm1::ActionSuke1Execute);
    bind(ActionSuke2, &TForm1::ActionSuke2Execute);
    bind(ActionSuke3, &TForm1::ActionSuke3Execute);
    bind(InnerWaterBlue, &TForm1::InnerWaterBlueExecute);
    bind(InnerPink, &TForm1::InnerPinkExecute);
    bind(InnerDarkBlueStripe, &TForm1::InnerDarkBlueStripeExecute);
    bind(InnerNone, &TForm1::InnerNoneExecute);
    // The level submenu's own item runs ActionSukeGuai as it opens.
    if (auto *levels = PopupActionBar1->findChild<QMenu *>(QStringLiteral("N1")))
        connect(levels, &QMenu::aboutToShow, ActionSukeGuai, &QAction::trigger);
    bind(About1, &TForm1::About1Execute);
    bind(Action1, &TForm1::Action1Execute);
    bind(AddBookmarkAction1, &TForm1::AddBookmarkAction1Execute);
    bind(BookmarkEditAction1, &TForm1::BookmarkEditAction1Execute);
}

QPoint TForm1::settingsMenuPosition() const
{
    // Under the settings button: 25 pixels into the right tool bar, just below it.
    const QRect bar = ActionToolBar2->geometry();
    // Top plus height is the first row below the bar; QRect::bottom() would be one pixel less. A
    // bar at left 600, top 0 and height 30 gives the point (625, 30).
    const QPoint client(bar.left() + 25, bar.top() + bar.height());
    // A widget's geometry is relative to its parent, so the parent does the mapping to the screen.
    return ActionToolBar2->parentWidget()->mapToGlobal(client);
}

// popup() returns at once, without waiting for a choice; the chosen command arrives later through
// its own triggered signal.
void TForm1::PreferenceAction1Execute(QObject *)
{
    PopupActionBar1->popup(settingsMenuPosition());
}

// A request for help opens the settings menu in the same place as the settings button does. The
// help command and its data are ignored, and CallHelp and the result are false each time.
bool TForm1::FormHelp(quint16, qintptr, bool &CallHelp)
{
    PopupActionBar1->popup(settingsMenuPosition());
    CallHelp = false;
    return false;
}
