// The keys of the window's commands (KeyTable), and the commands only keys run: the
// address bar, the tab switches, the closed tabs and the reload past the cache.
#include "app/MainUnit.h"

#include "app/KeyTable.h"
#include "browsing/BrowserTabs.h"
#include "browsing/HistoryBytes.h"

#include <QAction>
#include <QLineEdit>
#include <QTabBar>
#include <QWebEngineHistory>

void TForm1::createKeyCommands()
{
    // Beside the system's command table (ActionManager1), which keeps its entries.
    auto *owner = new QObject(this);
    owner->setObjectName(QStringLiteral("KeyCommands"));
    const auto command = [this, owner](const char *name, const QString &caption) {
        QAction *action = createAction(name, caption, -1, true);
        action->setParent(owner);
        return action;
    };
    ReopenTabAction1 = command("ReopenTabAction1", tr("閉じたタブを開き直す"));
    SelectAddressAction1 = command("SelectAddressAction1", tr("アドレスバーを選択"));
    NextTabAction1 = command("NextTabAction1", tr("次のタブ"));
    PreviousTabAction1 = command("PreviousTabAction1", tr("前のタブ"));
    for (int n = 1; n <= 8; ++n) {
        const QByteArray name = "TabAction" + QByteArray::number(n);
        TabActions.append(command(name.constData(), tr("%1 番目のタブ").arg(n)));
    }
    LastTabAction1 = command("LastTabAction1", tr("最後のタブ"));
    HardReloadAction1 = command("HardReloadAction1", tr("キャッシュを使わずに再読み込み"));
    FindAction1 = command("FindAction1", tr("ページ内を検索"));
    FindNextAction1 = command("FindNextAction1", tr("次を検索"));
    FindPreviousAction1 = command("FindPreviousAction1", tr("前を検索"));
    ZoomInAction1 = command("ZoomInAction1", tr("拡大"));
    ZoomOutAction1 = command("ZoomOutAction1", tr("縮小"));
    ZoomResetAction1 = command("ZoomResetAction1", tr("等倍に戻す"));
    FullScreenAction1 = command("FullScreenAction1", tr("全画面表示"));
    ExitFullScreenAction1 = command("ExitFullScreenAction1", tr("全画面表示を終わる"));
    ExitFullScreenAction1->setEnabled(false);
    ExitFullScreenAction1->setShortcut(QKeySequence(Qt::Key_Escape));
    PrintAction1 = command("PrintAction1", tr("印刷..."));
    DownloadsAction1 = command("DownloadsAction1", tr("ダウンロード一覧"));

    // Every command of the table takes its keys in the whole window, the page included;
    // a disabled command leaves its key to the page (Escape while nothing loads).
    for (const KeyCommand &entry : keyTable()) {
        auto *action = findChild<QAction *>(QLatin1String(entry.command));
        if (!action)
            continue;
        // A command of the system's table keeps no key itself: its keys run a command of
        // their own that follows it (enabled with it, running it).
        if (action->parent() == ActionManager1) {
            QAction *systemCommand = action;
            action = new QAction(owner);
            action->setObjectName(systemCommand->objectName() + QStringLiteral("Keys"));
            action->setEnabled(systemCommand->isEnabled());
            connect(systemCommand, &QAction::enabledChanged, action, &QAction::setEnabled);
            connect(action, &QAction::triggered, systemCommand, &QAction::trigger);
        }
        action->setShortcuts(shortcutsOf(entry.command));
        addAction(action);
    }
    addAction(ExitFullScreenAction1);
    for (QAction *action : {BackAction1, ForwardAction1, ReloadAction1, CancelAction1, AddBookmarkAction1})
        action->setToolTip(toolTipWithKeys(action->toolTip(), action->objectName().toLatin1().constData()));

    const auto bind = [this](QAction *action, auto handler) {
        connect(action, &QAction::triggered, this, handler);
    };
    bind(ReopenTabAction1, [this] { ReopenTabAction1Execute(ReopenTabAction1); });
    bind(SelectAddressAction1, [this] { SelectAddressAction1Execute(SelectAddressAction1); });
    bind(NextTabAction1, [this] { selectTab((TabSet1->currentIndex() + 1) % TabSet1->count()); });
    bind(PreviousTabAction1, [this] {
        selectTab((TabSet1->currentIndex() + TabSet1->count() - 1) % TabSet1->count());
    });
    for (int n = 0; n < TabActions.size(); ++n)
        bind(TabActions[n], [this, n] { selectTab(n); });
    bind(LastTabAction1, [this] { selectTab(TabSet1->count() - 1); });
    bind(HardReloadAction1, [this] { HardReloadAction1Execute(HardReloadAction1); });
    bind(FindAction1, [this] { FindAction1Execute(FindAction1); });
    bind(FindNextAction1, [this] { findAgain(false); });
    bind(FindPreviousAction1, [this] { findAgain(true); });
    bind(ZoomInAction1, [this] { zoomStep(GetChromium(TabSet1->currentIndex()), 1); });
    bind(ZoomOutAction1, [this] { zoomStep(GetChromium(TabSet1->currentIndex()), -1); });
    bind(ZoomResetAction1, [this] { zoomStep(GetChromium(TabSet1->currentIndex()), 0); });
    bind(FullScreenAction1, [this] { FullScreenAction1Execute(FullScreenAction1); });
    bind(ExitFullScreenAction1, [this] {
        if (TChromium *view = GetChromium(TabSet1->currentIndex()))
            view->Browser()->triggerAction(QWebEnginePage::ExitFullScreen);
    });
    bind(PrintAction1, [this] { PrintAction1Execute(PrintAction1); });
    bind(DownloadsAction1, [this] { DownloadsAction1Execute(DownloadsAction1); });
}

void TForm1::SelectAddressAction1Execute(QObject *)
{
    Edit1->setFocus(Qt::ShortcutFocusReason);
    Edit1->lineEdit()->selectAll();
}

void TForm1::selectTab(int position)
{
    if (m_tabs->isValid(position))
        m_tabs->select(position);
}

void TForm1::closeTab(int position)
{
    if (TabSet1->count() <= 1 || !m_tabs->isValid(position))
        return; // the last tab is never closed
    const BrowserTab *tab = m_tabs->tab(position);
    m_closedTabs.remember(position, tab->record().URL,
                          tab->view() ? HistoryBytes::of(*tab->view()->history()) : tab->pendingHistory);
    // The strip selects the next tab, which brings back its commands, address and history.
    FreeChromium(position);
    if (TabSet1->count() == 1)
        TabCloseAction1->setEnabled(false);
}

void TForm1::ReopenTabAction1Execute(QObject *)
{
    const std::optional<ClosedTabs::Tab> closed = m_closedTabs.takeLast();
    if (!closed)
        return;
    // As a restored tab: selected, it gets its view with the history.
    const int position = m_tabs->insertRestored(closed->position, closed->address, QString(),
                                                QStringLiteral("New Page"), closed->history);
    m_tabs->select(position);
    TabCloseAction1->setEnabled(TabSet1->count() > 1);
}

void TForm1::HardReloadAction1Execute(QObject *)
{
    const int current = TabSet1->currentIndex();
    if (TChromium *view = GetChromium(current))
        view->Browser()->triggerAction(QWebEnginePage::ReloadAndBypassCache);
    m_tabs->reloadStarted(current);
}
