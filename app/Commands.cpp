/*
 * Creates one QAction for each Command and files it in an array indexed by the enum value, so that
 * get() is a plain lookup. The constructor's order matters: both tables of actions must exist
 * before bindKeys() looks them up, gives them the keys of keyTable() and attaches them to the
 * window. Actions of the system's table are told from the others by their parent, the
 * ActionManager1 object. Their keys sit on companion actions that mirror the enabled state and
 * pass the trigger on, so a handler connected to the command runs for menu and key alike.
 */
#include "app/Commands.h"

#include "app/KeyTable.h"
#include "resources/ImageList.h"

#include <QActionGroup>
#include <QMetaEnum>
#include <QWidget>

namespace {
// Negative because 0 is a real picture index, the one BackAction1 uses.
constexpr int NoPicture = -1;
}

// The name is read from the enum's meta-object, so renaming an enumerator also renames its
// action's objectName. A value that is no enumerator gives a null pointer.
const char *commandName(Command command)
{
    return QMetaEnum::fromType<Command>().valueToKey(int(command));
}

// Counts on TabAction1 to TabAction8 standing next to each other in the enum. n is clamped: 2
// gives TabAction3, while 9 gives TabAction8 and -1 gives TabAction1.
Command tabCommand(int n)
{
    return Command(int(Command::TabAction1) + qBound(0, n, 7));
}

Commands::Commands(const ImageList &pictures, const ImageList &disabled, QWidget *window)
    : QObject(window), m_pictures(pictures), m_disabled(disabled)
{
    setObjectName(QStringLiteral("Commands"));
    makeSystemTable();
    makeKeyCommands();
    bindKeys(window);
}

// Creates the action under owner and registers it for get(). Ownership stays with owner; the
// arrays only point at the actions. Each command is to be made once, as a second call would
// replace the registered pointer while the first action lived on under its owner.
QAction *Commands::make(Command command, const QString &caption, int picture, bool enabled,
                        QObject *owner)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(commandName(command)));
    if (picture != NoPicture) {
        action->setIcon(ImageList::commandIcon(m_pictures, m_disabled, picture));
        // The index is kept on the action as well, since the finished icon no longer tells which
        // picture it came from.
        action->setProperty("imageIndex", picture);
    }
    action->setEnabled(enabled);
    // Set for each action, so that it overrides an application-wide setting that hides menu icons.
    action->setIconVisibleInMenu(true);
    m_actions[size_t(command)] = action;
    return action;
}

void Commands::makeSystemTable()
{
    // Made before the first make() call, which needs it as owner; bindKeys() later compares
    // parents with this pointer.
    m_actionManager = new QObject(this);
    m_actionManager->setObjectName(QStringLiteral("ActionManager1"));
    using C = Command;
    const struct
    {
        Command command;
        const char *caption;
        int picture;
        // The state at start: back, forward, reload, cancel and tab close begin disabled, until
        // other code enables them.
        bool enabled;
    } table[] = {
        {C::ActionSukeGuai, QT_TR_NOOP("透け具合"), NoPicture, true},
        {C::ActionSuke1, QT_TR_NOOP("透けにくい"), NoPicture, true},
        {C::ActionSuke2, QT_TR_NOOP("ほどよく透ける"), NoPicture, true},
        {C::ActionSuke3, QT_TR_NOOP("夕立"), NoPicture, true},
        {C::About1, QT_TR_NOOP("Mistpaneについて..."), NoPicture, true},
        {C::BackAction1, QT_TR_NOOP("戻る"), 0, false},
        {C::ForwardAction1, QT_TR_NOOP("進む"), 1, false},
        {C::BrowseAction1, QT_TR_NOOP("ブラウズ"), 2, true},
        {C::ReloadAction1, QT_TR_NOOP("再読み込み"), 3, false},
        {C::CancelAction1, QT_TR_NOOP("キャンセル"), 4, false},
        {C::setHomePageAction1, QT_TR_NOOP("このページをホームページにする"), NoPicture, true},
        {C::HomePageAction1, QT_TR_NOOP("ホームページへ"), 5, true},
        {C::PreferenceAction1, QT_TR_NOOP("設定"), 6, true},
        {C::AddTabAction1, QT_TR_NOOP("新しいタブ"), NoPicture, true},
        {C::TabCloseAction1, QT_TR_NOOP("タブを閉じる"), NoPicture, false},
        {C::Action1, QT_TR_NOOP("お気に入り"), 7, true},
        {C::AddBookmarkAction1, QT_TR_NOOP("お気に入りに追加"), 9, true},
        {C::BookmarkEditAction1, QT_TR_NOOP("ブックマークの整理..."), 7, true},
        {C::EditCut1, QT_TR_NOOP("切り取り(&T)"), 10, true},
        {C::EditCopy1, QT_TR_NOOP("コピー(&C)"), 11, true},
        {C::EditPaste1, QT_TR_NOOP("貼り付け(&P)"), 12, true},
        {C::EditSelectAll1, QT_TR_NOOP("すべて選択(&A)"), NoPicture, true},
        {C::EditDelete1, QT_TR_NOOP("削除(&D)"), 13, true},
        {C::InnerPink, QT_TR_NOOP("薄いピンク"), NoPicture, true},
        {C::InnerWaterBlue, QT_TR_NOOP("水色"), NoPicture, true},
        {C::InnerDarkBlueStripe, QT_TR_NOOP("紺の縞模様"), NoPicture, true},
        {C::InnerNone, QT_TR_NOOP("なし"), NoPicture, true},
    };
    // QT_TR_NOOP only marks the captions for extraction; the translation happens here, at run
    // time.
    for (const auto &row : table)
        make(row.command, tr(row.caption), row.picture, row.enabled, m_actionManager);
    get(C::HomePageAction1)->setToolTip(tr("ホームページに移動します。"));
    get(C::HomePageAction1)->setStatusTip(tr("ホームページに移動します。"));

    // Hints of the edit commands: a short text (tool tip) and a long one (status bar).
    const struct
    {
        Command command;
        const char *hint;
    } editHints[] = {
        {C::EditCut1, QT_TR_NOOP("切り取り|選択部分を切り取ってクリップボードに入れます")},
        {C::EditCopy1, QT_TR_NOOP("コピー|選択部分をコピーしてクリップボードに入れます")},
        {C::EditPaste1, QT_TR_NOOP("貼り付け|クリップボードの内容を挿入します")},
        {C::EditSelectAll1, QT_TR_NOOP("すべて選択|ドキュメント全体を選択します")},
        {C::EditDelete1, QT_TR_NOOP("削除|選択部分を消去します")},
    };
    // Splits each hint at the bar: "コピー|選択部分を…" gives the tool tip "コピー" and the rest as status
    // tip. A translation has to keep the bar, or the status tip comes out empty.
    for (const auto &[command, hint] : editHints) {
        QAction *action = get(command);
        const QString text = tr(hint);
        action->setProperty("category", tr("編集"));
        action->setProperty("hint", text);
        action->setToolTip(text.section(QLatin1Char('|'), 0, 0));
        action->setStatusTip(text.section(QLatin1Char('|'), 1));
    }

    // A QActionGroup is exclusive by default, so checking one of its actions unchecks the one
    // checked before.
    m_seeThroughGroup = new QActionGroup(m_actionManager);
    m_seeThroughGroup->setObjectName(QStringLiteral("SukeGroup"));
    m_innerGroup = new QActionGroup(m_actionManager);
    m_innerGroup->setObjectName(QStringLiteral("InnerGroup"));
    // Joining a group leaves the action's parent as it is, so bindKeys() still takes these for
    // system commands. The setChecked() calls further down emit toggled but not triggered, so they
    // do not run handlers connected through bind().
    for (Command command : {C::ActionSuke1, C::ActionSuke2, C::ActionSuke3}) {
        get(command)->setCheckable(true);
        get(command)->setProperty("groupIndex", 1);
        m_seeThroughGroup->addAction(get(command));
    }
    for (Command command : {C::InnerPink, C::InnerWaterBlue, C::InnerDarkBlueStripe, C::InnerNone}) {
        get(command)->setCheckable(true);
        get(command)->setProperty("groupIndex", 10);
        m_innerGroup->addAction(get(command));
    }
    // Checked as the menu is first drawn.
    get(C::ActionSuke1)->setChecked(true);
    get(C::InnerNone)->setChecked(true);
}

// These actions hold their shortcuts themselves and need no companion. The KeyCommands object made
// here is also the parent of the companions that bindKeys() creates, so it has to exist by then.
void Commands::makeKeyCommands()
{
    // Beside the system's command table, which keeps its entries.
    m_keyCommands = new QObject(this);
    m_keyCommands->setObjectName(QStringLiteral("KeyCommands"));
    using C = Command;
    const struct
    {
        Command command;
        const char *caption;
    } table[] = {
        {C::ReopenTabAction1, QT_TR_NOOP("閉じたタブを開き直す")},
        {C::SelectAddressAction1, QT_TR_NOOP("アドレスバーを選択")},
        {C::NextTabAction1, QT_TR_NOOP("次のタブ")},
        {C::PreviousTabAction1, QT_TR_NOOP("前のタブ")},
        {C::LastTabAction1, QT_TR_NOOP("最後のタブ")},
        {C::HardReloadAction1, QT_TR_NOOP("キャッシュを使わずに再読み込み")},
        {C::FindAction1, QT_TR_NOOP("ページ内を検索")},
        {C::FindNextAction1, QT_TR_NOOP("次を検索")},
        {C::FindPreviousAction1, QT_TR_NOOP("前を検索")},
        {C::ZoomInAction1, QT_TR_NOOP("拡大")},
        {C::ZoomOutAction1, QT_TR_NOOP("縮小")},
        {C::ZoomResetAction1, QT_TR_NOOP("等倍に戻す")},
        {C::FullScreenAction1, QT_TR_NOOP("全画面表示")},
        {C::ExitFullScreenAction1, QT_TR_NOOP("全画面表示を終わる")},
        {C::PrintAction1, QT_TR_NOOP("印刷...")},
        {C::DownloadsAction1, QT_TR_NOOP("ダウンロード一覧")},
        {C::HistoryAction1, QT_TR_NOOP("閲覧履歴")},
        {C::PreferencesDialogAction1, QT_TR_NOOP("設定…")},
    };
    for (const auto &row : table)
        make(row.command, tr(row.caption), NoPicture, true, m_keyCommands);
    // tabCommand() counts from 0 and the caption from 1: n = 0 makes TabAction1 with "1 番目のタブ".
    for (int n = 0; n < 8; ++n)
        make(tabCommand(n), tr("%1 番目のタブ").arg(n + 1), NoPicture, true, m_keyCommands);
    // Escape leaves a page's full screen; enabled only while a page fills the screen.
    get(C::ExitFullScreenAction1)->setEnabled(false);
    get(C::ExitFullScreenAction1)->setShortcut(QKeySequence(Qt::Key_Escape));
}

// Expects every command in keyTable() to have been made already, because the pointer from get() is
// used unchecked.
void Commands::bindKeys(QWidget *window)
{
    // Every command of the table takes its keys in the whole window, the page included;
    // a disabled command leaves its key to the page (Escape while nothing loads).
    for (const KeyCommand &entry : keyTable()) {
        QAction *action = get(entry.command);
        // A command of the system's table keeps no key itself: its keys run a command of
        // their own that follows it (enabled with it, running it).
        if (action->parent() == m_actionManager) {
            QAction *systemCommand = action;
            action = new QAction(m_keyCommands);
            action->setObjectName(systemCommand->objectName() + QStringLiteral("Keys"));
            // enabledChanged reports later changes only, so the present state is copied first.
            // Without this the key of BackAction1, which starts disabled, would be live from the
            // start.
            action->setEnabled(systemCommand->isEnabled());
            connect(systemCommand, &QAction::enabledChanged, action, &QAction::setEnabled);
            // Triggers the system command rather than its handlers, so the sender they receive is
            // the command itself, whether a menu or a key started it.
            connect(action, &QAction::triggered, systemCommand, &QAction::trigger);
        }
        m_keys[size_t(entry.command)] = action;
        action->setShortcuts(shortcutsOf(entry.command));
        // An action's shortcut works only once the action belongs to a widget. addAction() does
        // not take ownership.
        window->addAction(action);
    }
    // This command is not in keyTable(), so the loop has not added it. It shares Escape with
    // CancelAction1; the two must not hold the key while both are enabled, as an ambiguous
    // shortcut runs neither.
    window->addAction(get(Command::ExitFullScreenAction1));
    for (Command command : {Command::BackAction1, Command::ForwardAction1, Command::ReloadAction1,
                            Command::CancelAction1, Command::AddBookmarkAction1}) {
        QAction *action = get(command);
        // toolTip() falls back to the caption where no tip was set, so "戻る" becomes, for example,
        // "戻る (Alt+Left)".
        action->setToolTip(toolTipWithKeys(action->toolTip(), command));
    }
}

// A slot in m_keys is filled only for commands in keyTable(). For the others, such as
// ExitFullScreenAction1, the command's own action is returned.
QAction *Commands::keysOf(Command command) const
{
    QAction *keys = m_keys[size_t(command)];
    return keys ? keys : get(command);
}
