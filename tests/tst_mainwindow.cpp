// The main window as built: controls, command table, tool bars, menus, settings menu.
#include "app/MainUnit.h"
#include "app/Startup.h"
#include "app/ToolBarEntry.h"
#include "app/WindowPictures.h"
#include "bookmarks/BookmarkCommands.h"
#include "browsing/AddressRules.h"
#include "browsing/BrowserTabs.h"
#include "resources/ImageList.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace TestSupport;

// Builds one real window and checks what it came up with: commands, tool bars, menus, layout,
// pictures and keys. Qt Test runs the private slots in the order they are declared, and they share
// m_window, so a slot that leaves a choice, a size or an open pop-up behind changes what the next
// ones see. Slots that open the bookmark menu or need the bar's extension make a window of their
// own. Lists are compared whole, through entryCaptions and menuEntries, so a missing, extra or
// misplaced entry fails alike.
class MainWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> m_window;

    // Returns the captions and appends the matching command names to actionNames, so index i in
    // both lists is the same entry. The names are appended without clearing, so the caller passes
    // an empty list. Each entry must have a default action, since it is dereferenced unchecked.
    static QStringList entryCaptions(QToolBar *bar, QStringList *actionNames)
    {
        QStringList captions;
        for (auto *entry : bar->findChildren<ToolBarEntry *>(Qt::FindDirectChildrenOnly)) {
            captions.append(entry->caption());
            actionNames->append(entry->defaultAction()->objectName());
        }
        return captions;
    }

    // Flattens one menu level into names: "-" for a separator, the submenu's own object name for a
    // submenu, and the command's object name otherwise. It does not descend, so a submenu needs a
    // call of its own. Names rather than texts keep the comparison independent of captions.
    static QStringList menuEntries(QMenu *menu)
    {
        QStringList entries;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                entries.append(QStringLiteral("-"));
            else if (action->menu())
                entries.append(action->menu()->objectName());
            else
                entries.append(action->objectName());
        }
        return entries;
    }

private slots:
    void initTestCase()
    {
        // The settings go before the window is made, because later slots expect first-run values:
        // the first level checked, no inner chosen and an opacity of 214/255.
        clearSettings();
        m_window = createWindow({server().url(QStringLiteral("/page?title=Edit")).toString()});
        // Geometry and visibility checks further down need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase() { m_window.reset(); }

    void commandTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("picture");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("group");

        // A picture of -1 means no icon at all, and a group of 0 means no action group. The
        // enabled column is the state right after the start: reload is false here, while a later
        // slot waits for it to turn true after a load. Picture 7 serves two commands and position
        // 8 none, so the column is not a running number.
        const struct { const char *name, *caption; int picture; bool enabled; int group; } rows[] = {
            {"ActionSukeGuai", "透け具合", -1, true, 0},
            {"ActionSuke1", "透けにくい", -1, true, 1},
            {"ActionSuke2", "ほどよく透ける", -1, true, 1},
            {"ActionSuke3", "夕立", -1, true, 1},
            {"About1", "Mistpaneについて...", -1, true, 0},
            {"BackAction1", "戻る", 0, false, 0},
            {"ForwardAction1", "進む", 1, false, 0},
            {"BrowseAction1", "ブラウズ", 2, true, 0},
            {"ReloadAction1", "再読み込み", 3, false, 0},
            {"CancelAction1", "キャンセル", 4, false, 0},
            {"setHomePageAction1", "このページをホームページにする", -1, true, 0},
            {"HomePageAction1", "ホームページへ", 5, true, 0},
            {"PreferenceAction1", "設定", 6, true, 0},
            {"AddTabAction1", "新しいタブ", -1, true, 0},
            {"TabCloseAction1", "タブを閉じる", -1, false, 0},
            {"Action1", "お気に入り", 7, true, 0},
            {"AddBookmarkAction1", "お気に入りに追加", 9, true, 0},
            {"BookmarkEditAction1", "ブックマークの整理...", 7, true, 0},
            {"EditCut1", "切り取り(&T)", 10, true, 0},
            {"EditCopy1", "コピー(&C)", 11, true, 0},
            {"EditPaste1", "貼り付け(&P)", 12, true, 0},
            {"EditSelectAll1", "すべて選択(&A)", -1, true, 0},
            {"EditDelete1", "削除(&D)", 13, true, 0},
            {"InnerPink", "薄いピンク", -1, true, 10},
            {"InnerWaterBlue", "水色", -1, true, 10},
            {"InnerDarkBlueStripe", "紺の縞模様", -1, true, 10},
            {"InnerNone", "なし", -1, true, 10},
        };
        // The command's name doubles as the row's tag, so a failure report says which command is
        // wrong. The narrow literals hold Japanese text and have to be decoded as UTF-8.
        for (const auto &row : rows)
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << QString::fromUtf8(row.caption)
                                    << row.picture << row.enabled << row.group;
    }

    void commandTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, picture);
        QFETCH(bool, enabled);
        QFETCH(int, group);

        // Looked up by object name below the action manager, which also proves that the manager
        // owns the command. A misspelt or missing name ends the row here, before the pointer is
        // used.
        auto *action = parts(m_window).actionManager()->findChild<QAction *>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->isEnabled(), enabled);
        // An absent property would read as 0 through toInt(), and 0 is a real picture, that of
        // BackAction1. Testing isValid() first turns "no picture" into -1 instead.
        QCOMPARE(action->property("imageIndex").isValid() ? action->property("imageIndex").toInt() : -1,
                 picture);
        QCOMPARE(action->icon().isNull(), picture < 0);
        // Here an absent property may read as 0, since 0 is the table's value for "no group".
        QCOMPARE(action->property("groupIndex").toInt(), group);
        // Checks both directions: a command with a group number must sit in an action group, and
        // one with 0 must not.
        QCOMPARE(action->actionGroup() != nullptr, group != 0);
        if (group != 0)
            QVERIFY(action->actionGroup()->isExclusive());
        if (picture >= 0) {
            // A disabled command shows the grey picture of the same position.
            const QImage grey = action->icon().pixmap(16, QIcon::Disabled).toImage();
            // QImage's comparison treats different pixel formats as unequal, so both sides are
            // brought to ARGB32 before they are compared.
            QCOMPARE(grey.convertToFormat(QImage::Format_ARGB32),
                     parts(m_window).pictures().disabledCommands().picture(picture).toImage().convertToFormat(QImage::Format_ARGB32));
        }
        // Equals the number of rows above. A command added to the manager without a row of its own
        // makes every row fail, which keeps the table complete.
        QCOMPARE(parts(m_window).actionManager()->findChildren<QAction *>().size(), 27);
    }

    void editCommandsCarryCategoryAndHints()
    {
        QCOMPARE(parts(m_window).command(Command::EditCut1)->property("category").toString(), QStringLiteral("編集"));
        QCOMPARE(parts(m_window).command(Command::EditCut1)->toolTip(), QStringLiteral("切り取り"));
        QCOMPARE(parts(m_window).command(Command::EditCut1)->statusTip(),
                 QStringLiteral("選択部分を切り取ってクリップボードに入れます"));
        QCOMPARE(parts(m_window).command(Command::EditSelectAll1)->statusTip(),
                 QStringLiteral("ドキュメント全体を選択します"));
        QCOMPARE(parts(m_window).command(Command::HomePageAction1)->toolTip(), QStringLiteral("ホームページに移動します。"));
        // An access key in a caption, such as the T in "切り取り(&T)", is not a shortcut: shortcut()
        // stays empty unless one is set explicitly.
        for (QAction *action : parts(m_window).actionManager()->findChildren<QAction *>())
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
    }

    void radioGroupsAreExclusive()
    {
        // The starting choices, on which the checks below build: the first level and no inner.
        QVERIFY(parts(m_window).command(Command::ActionSuke1)->isChecked());
        QVERIFY(parts(m_window).command(Command::InnerNone)->isChecked());
        // Each change is followed by one check inside its own group and one in the other. If
        // levels and inners shared a single group, choosing ActionSuke3 would uncheck InnerNone.
        parts(m_window).command(Command::ActionSuke3)->setChecked(true);
        QVERIFY(!parts(m_window).command(Command::ActionSuke1)->isChecked());
        QVERIFY(parts(m_window).command(Command::InnerNone)->isChecked());
        parts(m_window).command(Command::InnerPink)->setChecked(true);
        QVERIFY(!parts(m_window).command(Command::InnerNone)->isChecked());
        QVERIFY(parts(m_window).command(Command::ActionSuke3)->isChecked());
        // Puts both groups back for the slots that follow. setChecked() emits toggled() but not
        // triggered(), so this is not the same as a user choosing the command.
        parts(m_window).command(Command::ActionSuke1)->setChecked(true);
        parts(m_window).command(Command::InnerNone)->setChecked(true);
    }

    void toolBarsHoldTheirEntries()
    {
        QStringList actions1;
        // caption() gives the entry's text with its access key marker, also for entries that show
        // only an icon. Reload stands on this bar twice, with W and with X, so the caption has to
        // belong to the entry and not to the command they share.
        QCOMPARE(entryCaptions(parts(m_window).leftToolBar(), &actions1),
                 (QStringList{"戻る(&Z)", "進む(&Y)", "再読み込み(&W)", "キャンセル(&V)",
                              "ホームページへ(&U)", "お気に入り(&T)", "再読み込み(&X)"}));
        QCOMPARE(actions1, (QStringList{"BackAction1", "ForwardAction1", "ReloadAction1",
                                        "CancelAction1", "HomePageAction1", "Action1",
                                        "ReloadAction1"}));
        QStringList actions2;
        QCOMPARE(entryCaptions(parts(m_window).rightToolBar(), &actions2),
                 (QStringList{"お気に入りに追加(&X)", "ブラウズ(&Z)", "設定(&Y)"}));
        QCOMPARE(actions2, (QStringList{"AddBookmarkAction1", "BrowseAction1", "PreferenceAction1"}));

        const auto entries = parts(m_window).leftToolBar()->findChildren<ToolBarEntry *>();
        // With seven entries, only index 6 shows text beside its icon. The other slots rely on
        // this when they take last() as the captioned entry.
        for (int i = 0; i < entries.size(); ++i)
            QCOMPARE(entries.at(i)->toolButtonStyle(),
                     i == entries.size() - 1 ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        // An entry keeps its own caption when its command changes state.
        parts(m_window).command(Command::ReloadAction1)->setEnabled(true);
        // Changing the enabled state makes the action report a change, and a plain QToolButton
        // then takes over its default action's text again. That would replace the entry's caption
        // with the command's "再読み込み".
        parts(m_window).command(Command::ReloadAction1)->setEnabled(false);
        QCOMPARE(entries.last()->text(), QStringLiteral("再読み込み(&X)"));
    }

    void everyPictureEntryIsOnItsBar()
    {
        // An entry that does not fit goes to the bar's extension, whose pop-up cannot show
        // entries that are widgets: the user could never reach it. Only the last, captioned
        // entry of the left bar may lie beyond the bar's 153 pixels.
        for (QToolBar *bar : {parts(m_window).leftToolBar(), parts(m_window).rightToolBar()}) {
            for (ToolBarEntry *entry : bar->findChildren<ToolBarEntry *>()) {
                if (entry->toolButtonStyle() != Qt::ToolButtonIconOnly)
                    continue;
                // geometry() is relative to the parent and rect() starts at 0,0, so both are in
                // the bar's coordinates. An entry that sticks out by a single pixel fails, and the
                // message gives its place and size.
                QVERIFY2(entry->isVisible() && bar->rect().contains(entry->geometry()),
                         qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 on a bar of %6")
                                            .arg(entry->text()).arg(entry->x()).arg(entry->y())
                                            .arg(entry->width()).arg(entry->height())
                                            .arg(bar->width())));
            }
        }
        // The favourites entry really drops the bookmark menu (in a window of its own: an
        // opened menu stays filled).
        const auto window = createWindow({QStringLiteral("about:blank")});
        // Found through its command, so the check survives a change of caption or position. It
        // stays null when no entry matches, and the check after the loop stops the test there.
        ToolBarEntry *favourites = nullptr;
        for (ToolBarEntry *entry : parts(window).leftToolBar()->findChildren<ToolBarEntry *>())
            if (entry->defaultAction() == parts(window).command(Command::Action1))
                favourites = entry;
        QVERIFY(favourites);
        click(favourites);
        QTRY_VERIFY(parts(window).bookmarkMenu()->isVisible());
        // The menu is closed again before the window goes out of scope at the end of the slot.
        pressKey(parts(window).bookmarkMenu(), Qt::Key_Escape);
        QTRY_VERIFY(!parts(window).bookmarkMenu()->isVisible());
    }

    void theExtensionListsTheEntryThatDoesNotFit()
    {
        // The left bar's captioned reload entry lies beyond its 153 pixels: "»" drops a menu
        // with it, caption and picture, and choosing it runs the command.
        const auto window = createWindow({server().url(QStringLiteral("/page?title=Ext")).toString()});
        // The load has to end first, because reload becomes enabled only after it, and a disabled
        // entry in the pop-up could not be chosen.
        QVERIFY(waitForLoad(parts(window).view(0), server().url(QStringLiteral("/page")).toString()));
        QTRY_VERIFY(parts(window).command(Command::ReloadAction1)->isEnabled());
        // This is the object name Qt itself gives a tool bar's extension button; there is no
        // public accessor for it.
        auto *extension = parts(window).leftToolBar()->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(extension);
        QTRY_VERIFY(extension->isVisible());
        QVERIFY(extension->isEnabled());
        // The menu runs a loop of its own: it is read and answered from a timer.
        QStringList entries;
        bool withPicture = false;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            // The timer keeps firing while the menu is open. Once entries is filled the handler
            // returns at once, so the menu is read and answered a single time.
            QMenu *menu = extension->menu();
            if (!menu || !menu->isVisible() || !entries.isEmpty())
                return;
            QAction *reload = nullptr;
            for (QAction *action : menu->actions()) {
                entries.append(action->text());
                if (action->text() == QStringLiteral("再読み込み(&X)"))
                    reload = action;
            }
            // Picture and enabled state are noted while the menu is still open, and checked after
            // it has closed.
            withPicture = reload && !reload->icon().isNull() && reload->isEnabled();
            const QRect place = reload ? menu->actionGeometry(reload) : QRect();
            // The click is queued so that this handler returns before the menu reacts, and it is
            // dropped if the menu is destroyed first. When the entry was not found, place is
            // invalid and the menu is closed instead; its loop ends and the test fails on the
            // counts rather than hanging.
            QTimer::singleShot(0, menu, [menu, place] {
                if (place.isValid())
                    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, place.center());
                else
                    menu->close();
            });
        });
        watcher.start(20);
        // The spy and the watcher are both in place before the click, because the click does not
        // return until the menu has closed.
        QSignalSpy reloads(parts(window).command(Command::ReloadAction1), &QAction::triggered);
        QTimer::singleShot(0, extension, [extension] { click(extension); });
        // This wait runs the event loop that delivers the queued click, so the whole exchange with
        // the menu happens inside it.
        QTRY_COMPARE(reloads.count(), 1);
        QCOMPARE(entries, QStringList{QStringLiteral("再読み込み(&X)")});
        QVERIFY(withPicture);
        // Opening the window made the first request, so a second one shows that the reload reached
        // the server and was not merely triggered.
        QTRY_VERIFY(server().requestCount(QStringLiteral("/page?title=Ext")) >= 2);
    }

    void captionedEntryTakesItsCaptionsWidthOnceShown()
    {
        // On the left bar the captioned entry lies beyond the bar, its caption not measured.
        ToolBarEntry *onLeftBar = parts(m_window).leftToolBar()->findChildren<ToolBarEntry *>().last();
        QCOMPARE(onLeftBar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QVERIFY(!onLeftBar->isVisible());
        QVERIFY(!onLeftBar->captionMeasured());

        // On a bar with room it shows, then lays itself out with its whole caption.
        QWidget host;
        auto *bar = new QToolBar(&host);
        bar->setGeometry(0, 0, 400, 25);
        // The action's own text is a single letter, so a wide entry can only come from the entry's
        // caption.
        QAction reload(parts(m_window).command(Command::ReloadAction1)->icon(), QStringLiteral("x"));
        auto *entry = new ToolBarEntry(&reload, QStringLiteral("再読み込み(&X)"),
                                       Qt::ToolButtonTextBesideIcon, bar);
        bar->addWidget(entry);
        host.resize(400, 25);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_VERIFY(entry->captionMeasured());
        // Measured without the marker, since "&" is not drawn.
        const int captionWidth = entry->fontMetrics().horizontalAdvance(QStringLiteral("再読み込み(X)"));
        // The width has to exceed the text plus 16 pixels for the picture: a caption of 80 pixels
        // needs an entry of at least 97.
        QTRY_VERIFY2(entry->isVisible() && entry->width() > captionWidth + 16,
                     qPrintable(QStringLiteral("%1 px for a caption of %2 px")
                                        .arg(entry->width()).arg(captionWidth)));
    }

    void menusHoldTheirEntries()
    {
        // N1 and N13 are the two submenus, read separately below. PreferencesDialogAction1 has no
        // row in the command table, so it is not one of the manager's 27 commands.
        QCOMPARE(menuEntries(parts(m_window).settingsMenu()),
                 (QStringList{"N1", "N13", "-", "setHomePageAction1", "BookmarkEditAction1",
                              "PreferencesDialogAction1", "-", "About1"}));
        auto *levels = parts(m_window).settingsMenu()->findChild<QMenu *>(QStringLiteral("N1"));
        QCOMPARE(levels->title(), QStringLiteral("透け具合"));
        QCOMPARE(menuEntries(levels), (QStringList{"ActionSuke1", "ActionSuke2", "ActionSuke3"}));
        auto *inner = parts(m_window).settingsMenu()->findChild<QMenu *>(QStringLiteral("N13"));
        QCOMPARE(inner->title(), QStringLiteral("インナー"));
        QCOMPARE(menuEntries(inner), (QStringList{"InnerPink", "InnerWaterBlue",
                                                  "InnerDarkBlueStripe", "-", "InnerNone"}));
        QCOMPARE(menuEntries(parts(m_window).tabMenu()),
                 (QStringList{"AddTabAction1", "-", "TabCloseAction1"}));
        // Still empty, because the slot that opens this menu did so in another window.
        QVERIFY(parts(m_window).bookmarkMenu()->actions().isEmpty());
        QCOMPARE(menuEntries(parts(m_window).editMenu()),
                 (QStringList{"EditCut1", "EditCopy1", "EditPaste1", "EditDelete1", "EditSelectAll1"}));
    }

    void layoutFollowsTheWindow()
    {
        TForm1 &w = *m_window;
        QCOMPARE(parts(w).tabStrip()->y(), 29);
        QCOMPARE(parts(w).tabStrip()->height(), 26);
        QCOMPARE(parts(w).statusBar()->height(), 19);

        // The top row as designed at the design width; the address bar takes what the window
        // gains or loses, the right tool bar stays at the right edge.
        for (const QSize size : {QSize(847, 574), QSize(1000, 700)}) {
            w.resize(size);
            QTRY_COMPARE(w.size(), size);
            // The difference from the design width, worked out anew at each use because the
            // central widget changes during the resize. A central widget 1000 wide gives 153: the
            // address bar becomes 770 wide and the right tool bar starts at 921.
            const auto grow = [&w] { return w.centralWidget()->width() - 847; };
            // Laid out once the resize has reached the row.
            QTRY_COMPARE(parts(w).addressBar()->geometry(), QRect(152, 2, 617 + grow(), 21));
            QCOMPARE(parts(w).leftToolBar()->geometry(), QRect(0, 0, 153, 25));
            // At the design width the bar covers 768 to 847, one pixel past the central widget's
            // last column, 846. The help key slot relies on this when it compares the bar's
            // right() with the central widget's width.
            QCOMPARE(parts(w).rightToolBar()->geometry(), QRect(768 + grow(), 0, 80, 25));
            TChromium *view = parts(w).view(0);
            // The view lies inside other widgets, so its position is mapped to the window before
            // it is compared with the strip and the status bar.
            const QRect inWindow(view->mapTo(&w, QPoint(0, 0)), view->size());
            // Inside the window's own frame.
            QCOMPARE(inWindow.left(), w.contentsRect().left());
            QCOMPARE(inWindow.width(), w.contentsRect().width());
            QCOMPARE(inWindow.top(), parts(w).tabStrip()->mapTo(&w, QPoint(0, 0)).y() + parts(w).tabStrip()->height());
            // QRect::bottom() is the last row inside the rectangle, so one is added to reach the
            // row where the status bar must begin. Together with the check above, this leaves no
            // gap and no overlap around the view.
            QCOMPARE(inWindow.bottom() + 1, parts(w).statusBar()->mapTo(&w, QPoint(0, 0)).y());
        }
        // Depends on the first level being chosen, which is why radioGroupsAreExclusive restores
        // it.
        QCOMPARE(w.windowOpacity(), 214 / 255.0); // a first run applies the first level
        // Titled for task switchers after the selected tab; the caption bar draws no text.
        QVERIFY2(w.windowTitle().endsWith(QLatin1String("Mistpane")), qPrintable(w.windowTitle()));
        for (const char *name : {"ActionToolBar1", "ActionToolBar2", "Edit1", "TabSet1",
                                 "StatusBar1", "PopupActionBar1", "PopupActionBar2",
                                 "PopupActionBar3", "PopupActionBar4", "ImageList1", "ImageList2",
                                 "ImageList3", "ImageList4"})
            QVERIFY2(w.findChild<QObject *>(QLatin1String(name)), name);
        const WindowPictures &pictures = parts(w).pictures();
        // Fourteen pictures give positions 0 to 13, and 13 is the highest the command table uses.
        // The grey list needs the same length, as it is read at the same positions.
        QCOMPARE(pictures.commands().count(), 14);
        QCOMPARE(pictures.disabledCommands().count(), 14);
        QCOMPARE(pictures.tabs().count(), 25);
        QCOMPARE(pictures.bookmarks().count(), 2);
        // Every picture is there, not an empty square (they come from the build's PNG files).
        for (const ImageList *list : {&pictures.commands(), &pictures.disabledCommands(), &pictures.tabs(),
                                      &pictures.bookmarks()}) {
            for (qsizetype i = 0; i < list->count(); ++i) {
                const QImage picture = list->picture(i).toImage();
                QCOMPARE(picture.size(), QSize(16, 16));
                // Counts the pixels that are not fully transparent, each comparison adding 0 or 1.
                // An empty picture gives 0 of 256, and 8 is enough to pass.
                int drawn = 0;
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x)
                        drawn += picture.pixelColor(x, y).alpha() > 0;
                QVERIFY2(drawn >= 8, qPrintable(QStringLiteral("%1 %2").arg(list->objectName()).arg(i)));
            }
        }
        const QIcon programIcon = ImageList::programIcon();
        QVERIFY(programIcon.availableSizes().contains(QSize(16, 16)));
        QVERIFY(programIcon.availableSizes().contains(QSize(64, 64)));
    }

    void helpKeyAndSettingsCommandDropTheSettingsMenu()
    {
        TForm1 &w = *m_window;
        // Small enough that the menu fits on the offscreen screen where it is asked to go.
        w.resize(500, 400);
        QTRY_COMPARE(w.width(), 500);
        // The right tool bar follows the right edge once the row is laid out.
        QTRY_COMPARE(parts(w).rightToolBar()->geometry().right(), w.centralWidget()->width());
        // The menu's corner belongs 25 pixels right of the bar's left edge and directly below the
        // bar. x() and y() are relative to the bar's parent, so the parent does the mapping to the
        // screen.
        const QPoint expected = parts(w).rightToolBar()->parentWidget()->mapToGlobal(
                QPoint(parts(w).rightToolBar()->x() + 25, parts(w).rightToolBar()->y() + parts(w).rightToolBar()->height()));
        QCOMPARE(parts(w).settingsMenuPosition(), expected);

        // Starts as true so that the false checked afterwards must have been written by FormHelp.
        bool callHelp = true;
        QCOMPARE(w.FormHelp(0, 0, callHelp), false);
        QCOMPARE(callHelp, false);
        QTRY_VERIFY(parts(w).settingsMenu()->isVisible());
        QCOMPARE(parts(w).settingsMenu()->pos(), expected);
        parts(w).settingsMenu()->hide();

        // F1 wherever the focus is: the address bar, the page.
        for (QWidget *focus : {static_cast<QWidget *>(parts(w).addressBar()->lineEdit()),
                               parts(w).view(0)->focusProxy()}) {
            // The page's entry is the view's focus proxy, the widget that takes its input, and it
            // could be null.
            QVERIFY(focus);
            // The offscreen platform gives no window the activation back after a pop-up.
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            click(focus);
            pressKey(&w, Qt::Key_F1);
            QTRY_VERIFY2(parts(w).settingsMenu()->isVisible(), focus->metaObject()->className());
            QCOMPARE(parts(w).settingsMenu()->pos(), expected);
            // Closed before the next round, otherwise a menu left open would satisfy the next
            // visibility check without F1 having worked.
            pressKey(parts(w).settingsMenu(), Qt::Key_Escape);
            QTRY_VERIFY(!parts(w).settingsMenu()->isVisible());
        }

        // The third way to the same menu, after FormHelp and F1; it has to open at the same place.
        parts(w).command(Command::PreferenceAction1)->trigger();
        QTRY_VERIFY(parts(w).settingsMenu()->isVisible());
        QCOMPARE(parts(w).settingsMenu()->pos(), expected);
        parts(w).settingsMenu()->hide();
    }

    void thePagesContextMenuIsJapanese()
    {
        // The translations have to be in place before the engine is asked for its menu.
        Startup::useJapanese();
        TChromium *view = parts(m_window).view(0);
        QVERIFY(waitForLoad(view, server().url(QStringLiteral("/page")).toString()));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // The engine answers a right-click with its menu a moment later, and may miss the
        // first one while the page settles. A click while a menu is open closes that menu,
        // so click again only after a long wait.
        QMenu *menu = nullptr;
        // Up to four clicks with five seconds each, so a menu that does not come costs about
        // twenty seconds. The loop ends as soon as one is found.
        for (int attempt = 0; attempt < 4 && !menu; ++attempt) {
            rightClick(view->focusProxy(), QPoint(200, 200));
            const bool shown = QTest::qWaitFor([&] {
                // A pop-up of another kind casts to null, and the wait goes on.
                menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                return menu != nullptr;
            }, 5000);
            Q_UNUSED(shown) // the loop's condition looks at the menu itself
        }
        QVERIFY(menu);
        QStringList texts;
        for (QAction *action : menu->actions())
            texts.append(action->text());
        QVERIFY2(texts.contains(QStringLiteral("戻る")) && texts.contains(QStringLiteral("再読み込み")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        // Looked for separately, because a partly translated menu could hold the Japanese entries
        // and still show an English one.
        QVERIFY2(!texts.contains(QStringLiteral("Back")), qPrintable(texts.join(QLatin1Char('|'))));
        // A menu still open here would take the right-click with which the next slot begins.
        pressKey(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    void rightClickOnTheTabStripShowsItsMenu()
    {
        const QPoint at = parts(m_window).tabStrip()->tabRect(0).center();
        rightClick(parts(m_window).tabStrip(), at);
        QTRY_VERIFY(parts(m_window).tabMenu()->isVisible());
        // tabRect() is in the strip's coordinates, so the clicked point is mapped to the screen,
        // where the menu's corner must lie.
        QCOMPARE(parts(m_window).tabMenu()->pos(), parts(m_window).tabStrip()->mapToGlobal(at));
        pressKey(parts(m_window).tabMenu(), Qt::Key_Escape);
        QTRY_VERIFY(!parts(m_window).tabMenu()->isVisible());
    }

    void onlyShownCaptionsClaimAnAccessKey()
    {
        // Icon-only entries carry their caption without the marker; the one caption shown,
        // "再読み込み(&X)", keeps it.
        QStringList withKeys;
        for (QToolBar *bar : {parts(m_window).leftToolBar(), parts(m_window).rightToolBar()}) {
            for (auto *entry : bar->findChildren<ToolBarEntry *>()) {
                // Reads text(), what the button is given to show, and not caption(), which keeps
                // the marker for all entries.
                if (entry->text().contains(QLatin1Char('&')))
                    withKeys.append(entry->text());
            }
        }
        QCOMPARE(withKeys, QStringList{QStringLiteral("再読み込み(&X)")});
        QCOMPARE(withoutAccessKey(QStringLiteral("戻る(&Z)")), QStringLiteral("戻る(Z)"));
        // A doubled "&&" stands for a real ampersand and must come out as one, while the single
        // marker before C disappears and its letter stays.
        QCOMPARE(withoutAccessKey(QStringLiteral("A && B(&C)")), QStringLiteral("A & B(C)"));

        // Alt+U in the page stays the page's: it does not go home.
        clearBlockedRequests();
        // The page counts key releases itself, so the test can tell when Alt+U has gone all the
        // way through it. U is the letter in the home entry's caption, "ホームページへ(&U)".
        QWebEnginePage *page = parts(m_window).view(0)->Browser();
        runScript(page, QStringLiteral("window.keys = 0; addEventListener('keyup', e => { if (e.code === 'KeyU') ++window.keys; })"));
        click(parts(m_window).view(0)->focusProxy());
        pressKey(m_window.get(), Qt::Key_U, Qt::AltModifier);
        // The page had the key, and what it handed back has been handled.
        QTRY_COMPARE(runScript(page, QStringLiteral("window.keys")).toInt(), 1);
        // A key the page does not use comes back to the window later, so the check for a home load
        // has to wait for the queued calls. Without that it could pass too early.
        QVERIFY(queuedCallsHaveRun());
        QVERIFY(!blockedRequests().contains(FixedAddresses::ProductSiteURL));
        parts(m_window).command(Command::HomePageAction1)->trigger(); // the check above can see a home load
        QTRY_VERIFY(blockedRequests().contains(FixedAddresses::ProductSiteURL));
    }
};

// The class is declared in a .cpp file, so the moc code generated for its Q_OBJECT has to be
// included after it.
MISTPANE_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
