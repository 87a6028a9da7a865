// The bookmark menu in the main window: what it shows, choosing and adding entries, and
// the bookmark file through the window's creation and closing.
#include "app/MainUnit.h"
#include "bookmarks/BookmarkCommands.h"
#include "bookmarks/BookmarkStore.h"
#include "browsing/TTabObject.h"
#include "platform/SaveWorker.h"
#include "tests/BookmarkFixtures.h"
#include "tests/BookmarkOutline.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>

using namespace TestSupport;
using namespace BookmarkFixtures;

// Runs a real main window on a bookmark file written to disk beforehand, and drives it through its
// commands, mouse clicks and keys. windowWith prepares the file and the window, popUp opens the
// menu, and shown flattens a menu into strings that compare in one step. A test that expects a
// message box arms answerNextBox before the step that raises it, since a modal box would otherwise
// hold the test up. Settings and the data folder outlive a single test, so init clears both first.
// Saving runs on a shared worker, so the tests that add a bookmark wait for it before they read
// the file back.
class BookmarkMenuTest : public QObject
{
    Q_OBJECT

    // A window that reads the given bookmark file (recorded in "BookMark") and starts on a
    // local page.
    std::unique_ptr<TForm1> windowWith(const QByteArray &bookmarks,
                                       const QString &start = QStringLiteral("/page?title=Start"))
    {
        // The path and the file have to be in place before createWindow, because the window starts
        // reading them as it comes up.
        recordPath(BookmarkStore::savePath());
        writeFile(BookmarkStore::savePath(), bookmarks);
        auto window = createWindow({server().url(start).toString()});
        waitForLoad(parts(window).view(0), server().url(start).toString());
        return window;
    }

    // The entries go in as they are, so callers pass finished markup with its own escaping. An
    // empty argument gives a root without entries.
    static QByteArray document(const QByteArray &entries)
    {
        return Declaration + "<root>\n" + entries + "</root>\n";
    }

    // The address is escaped for the attribute, so an & in a query becomes &amp;. The title is
    // inserted unescaped and must already be valid markup.
    QByteArray link(const char *title, const QString &path)
    {
        return "\t<a href=\"" + server().url(path).toString().toHtmlEscaped().toUtf8() + "\">"
                + title + "</a>\n";
    }

    // Waits until the menu's window is exposed, because the clicks and keys that follow go to its
    // window handle. QVERIFY cannot be used in a function that returns a value, so a menu that
    // never shows comes back as null for the caller to verify.
    static QMenu *popUp(TForm1 &window)
    {
        parts(window).command(Command::Action1)->trigger();
        QMenu *menu = parts(window).bookmarkMenu();
        if (!QTest::qWaitForWindowExposed(menu))
            return nullptr;
        return menu;
    }

    // A separator becomes "-", an entry with a submenu starts with "▸", and a disabled one ends in
    // " (off)". The text is the raw action text, so a literal & appears doubled. Submenus are not
    // opened or listed, which lets a test look at them before they are filled.
    static QStringList shown(const QMenu *menu)
    {
        QStringList entries;
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator())
                entries.append(QStringLiteral("-"));
            else
                entries.append((action->menu() ? QStringLiteral("▸") : QString()) + action->text()
                               + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
        }
        return entries;
    }

    // Answers the next modal box with its default button, keeping its text.
    static void answerNextBox(QString *text)
    {
        // Polls every 50 ms: while no message box is the active modal widget, the call arms itself
        // again. The timer also fires inside the box's own event loop, which is how a blocking box
        // gets answered. The string is written through the pointer later, so it must outlive the
        // answer.
        QTimer::singleShot(50, qApp, [text] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return answerNextBox(text);
            *text = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
    }

private slots:
    // Qt Test calls this before each test function. Removing the folder also removes copies set
    // aside by an earlier test; the tests that look for such copies expect exactly one.
    void init()
    {
        clearSettings();
        QDir(QFileInfo(BookmarkStore::savePath()).absolutePath())
                .removeRecursively(); // the engine's cache is recreated as needed
    }

    void menuShowsTheSetAsItIs()
    {
        // Separators at the start, at the end and side by side are in the file on purpose, to show
        // that none is dropped. The tab inside the last caption has to come out as a space.
        auto window = windowWith(document(
                "\t<hr/>\n\t<a href=\"http://x/\">A &amp; B</a>\n"
                "\t<dir title=\"Folder &amp;1\">\n\t\t<hr/>\n\t\t<hr/>\n"
                "\t\t<a href=\"http://y/\">In</a>\n\t</dir>\n"
                "\t<dir title=\"Empty\"/>\n\t<a href=\"http://z/\">tab\there</a>\n\t<hr/>\n"));
        QMenu *menu = popUp(*window);
        QVERIFY(menu);
        QCOMPARE(shown(menu), (QStringList{"-", "A && B", "▸Folder &&1", "Empty", "tab here", "-"}));
        const QList<QAction *> actions = menu->actions();
        // "A & B" must be shown as "A && B"; with a single & Qt would take the next character as a
        // keyboard mnemonic.
        QVERIFY(QKeySequence::mnemonic(actions.at(1)->text()).isEmpty());
        QVERIFY(!actions.at(1)->icon().isNull());
        QVERIFY(!actions.at(2)->icon().isNull());
        QCOMPARE(actions.at(1)->data().toString(), QStringLiteral("http://x/"));
        QVERIFY(!actions.at(3)->data().isValid()); // an empty folder opens nothing

        // The folder's entries are made when it opens.
        QMenu *folder = actions.at(2)->menu();
        QVERIFY(folder->isEmpty());
        // A collapsing QMenu hides leading, trailing and repeated separators when shown, which
        // would swallow both at the top of this folder.
        QVERIFY(!folder->separatorsCollapsible());
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(actions.at(2)).center());
        QVERIFY(QTest::qWaitForWindowExposed(folder));
        QCOMPARE(shown(folder), (QStringList{"-", "-", "In"}));
        menu->hide();
    }

    // A level is cut into pieces of 500: 1200 entries give 500 and a submenu, then 500 and a
    // submenu, then the last 200.
    void longLevelContinuesInASubmenu()
    {
        QByteArray entries;
        for (int i = 0; i < 1200; ++i)
            entries += "\t<a href=\"http://e/" + QByteArray::number(i) + "\">E" + QByteArray::number(i) + "</a>\n";
        auto window = windowWith(document(entries));
        QMenu *menu = popUp(*window);
        QVERIFY(menu);
        const qsizetype shownPerMenu = 500;
        // The 500 entries take indexes 0 to 499, and the submenu for the rest is the extra action
        // at index 500.
        QCOMPARE(menu->actions().size(), shownPerMenu + 1);
        QCOMPARE(menu->actions().at(499)->text(), QStringLiteral("E499"));
        QMenu *rest = menu->actions().last()->menu();
        QVERIFY(rest);
        // The title counts what is still to come, not what the next menu holds: 1200 - 500 = 700,
        // although that menu shows only 500 of them itself.
        QCOMPARE(rest->title(), QStringLiteral("残り 700 件"));
        QVERIFY(rest->isEmpty());
        // Emitting the signal fills the submenu just as opening it would, without putting a window
        // on screen.
        emit rest->aboutToShow();
        QCOMPARE(rest->actions().size(), shownPerMenu + 1);
        QCOMPARE(rest->actions().first()->text(), QStringLiteral("E500"));
        QMenu *last = rest->actions().last()->menu();
        QCOMPARE(last->title(), QStringLiteral("残り 200 件"));
        emit last->aboutToShow();
        // Exactly 200 actions means that the last piece carries no further submenu.
        QCOMPARE(last->actions().size(), 200);
        QCOMPARE(last->actions().last()->data().toString(), QStringLiteral("http://e/1199"));
        menu->hide();
    }

    void emptySetShowsADisabledEntry()
    {
        // A set without entries still gives the menu one line, disabled so that it cannot be
        // chosen.
        auto window = windowWith(document(""));
        QMenu *menu = popUp(*window);
        QVERIFY(menu);
        QCOMPARE(shown(menu), QStringList{"(ブックマークなし) (off)"});
        menu->hide();
    }

    void choosingABookmarkLoadsItIntoTheCurrentTab()
    {
        // The home page is stored first because the added tab loads it; waiting for that address
        // shows that the tab is ready.
        storeHomePage(server().url(QStringLiteral("/page?title=Home")).toString());
        auto window = windowWith(document(
                "\t<dir title=\"Pages\">\n" + link("Chosen", QStringLiteral("/page?title=Chosen"))
                + "\t</dir>\n" + link("Top", QStringLiteral("/page?title=Top"))));
        parts(window).command(Command::AddTabAction1)->trigger();
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        // Kept as a pointer, because the tab's index changes once another tab is inserted before
        // it.
        TChromium *second = parts(window).view(1);
        QVERIFY(waitForLoad(second, server().url(QStringLiteral("/page?title=Home")).toString()));

        // By keys: down to the folder, open it, choose its link.
        QMenu *menu = popUp(*window);
        QVERIFY(menu);
        QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
        QTest::keyClick(menu->windowHandle(), Qt::Key_Right);
        QMenu *folder = menu->actions().first()->menu();
        QVERIFY(QTest::qWaitForWindowExposed(folder));
        // Return acts on the active entry, so the key has to wait until the opened folder has one.
        QTRY_VERIFY(folder->activeAction());
        QTest::keyClick(folder->windowHandle(), Qt::Key_Return);
        QVERIFY(waitForLoad(second, server().url(QStringLiteral("/page?title=Chosen")).toString()));
        QVERIFY(!menu->isVisible());
        // Still two tabs, with the first one on its start page: the bookmark was loaded in place,
        // into the current tab only.
        QCOMPARE(parts(window).tabStrip()->count(), 2);
        QCOMPARE(parts(window).view(0)->Browser()->url(),
                 server().url(QStringLiteral("/page?title=Start")));

        // By a click, into the tab that is current then.
        parts(window).tabStrip()->setCurrentIndex(0);
        menu = popUp(*window);
        QVERIFY(menu);
        // Index 1 is the link "Top"; index 0 is the folder "Pages".
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().at(1)).center());
        QVERIFY(waitForLoad(parts(window).view(0),
                            server().url(QStringLiteral("/page?title=Top")).toString()));
        QCOMPARE(second->Browser()->url(), server().url(QStringLiteral("/page?title=Chosen")));

        // By the middle button, into a new tab right of the current one; the menu closes.
        menu = popUp(*window);
        QVERIFY(menu);
        QTest::mouseClick(menu->windowHandle(), Qt::MiddleButton, {},
                          menu->actionGeometry(menu->actions().at(1)).center());
        // The current tab was at index 0, so the new one goes to index 1 and becomes current,
        // which moves the earlier second tab to index 2.
        QTRY_COMPARE(parts(window).tabStrip()->count(), 3);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        QVERIFY(waitForLoad(parts(window).view(1), server().url(QStringLiteral("/page?title=Top")).toString()));
        QVERIFY(!menu->isVisible());
        QCOMPARE(parts(window).view(0)->Browser()->url(), server().url(QStringLiteral("/page?title=Top")));
    }

    void javascriptBookmarkRunsInTheCurrentPage()
    {
        // void() keeps the script from returning a string, which would replace the page's content.
        // The title it sets uses only the path, so the query of the start address is not in the
        // expected text.
        auto window = windowWith(document(
                "\t<a href=\"javascript:void(document.title='ran in '+location.pathname)\">JS</a>\n"));
        TChromium *view = parts(window).view(0);
        QMenu *menu = popUp(*window);
        QVERIFY(menu);
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().first()).center());
        QTRY_COMPARE(view->Browser()->title(), QStringLiteral("ran in /page"));
        // The address is unchanged, so the script ran in the loaded page and did not navigate away
        // from it.
        QCOMPARE(view->Browser()->url(), server().url(QStringLiteral("/page?title=Start")));
    }

    void addingAppendsTheCurrentPageAndSavesIt()
    {
        auto window = windowWith(document("\t<hr/>\n"), QStringLiteral("/page?title=Added%20%26%20more"));
        // The caption is taken from the tab's title, which can arrive after the load, so the test
        // waits for it. %20%26%20 in the address decodes to " & ".
        QTRY_COMPARE(parts(window).record(0)->Title, QStringLiteral("Added & more"));
        parts(window).command(Command::AddBookmarkAction1)->trigger();
        QCOMPARE(parts(window).statusBar()->currentMessage(), QStringLiteral("ブックマークに追加しました: Added & more"));
        // Adding the same address again is allowed: a second entry is appended and the message
        // only mentions the duplicate.
        parts(window).command(Command::AddBookmarkAction1)->trigger();
        QCOMPARE(parts(window).statusBar()->currentMessage(),
                 QStringLiteral("ブックマークに追加しました: Added & more（このアドレスは既にブックマークにあります）"));
        // Kept as the engine loads it, fully encoded.
        const QString address = server().url(QStringLiteral("/page?title=Added%20%26%20more"))
                                        .toString(QUrl::FullyEncoded);
        const QString entry = QStringLiteral("L:Added & more|") + address;
        // The set now has three entries, but this list has two and starts with a link: the leading
        // separator is not in it.
        QCOMPARE(parts(window).bookmarks()->bookMarkItemList().size(), 2);
        QCOMPARE(parts(window).bookmarks()->bookMarkItemList().first()->caption, QStringLiteral("Added & more"));
        SaveWorker::shared().waitForAll(); // saved on the save worker
        QTRY_COMPARE(recordedPath(), BookmarkStore::savePath());
        QCOMPARE(outline(*BookmarkFile::readFile(BookmarkStore::savePath()).root),
                 (QStringList{"-", entry, entry}));
        QCOMPARE(recordedPath(), BookmarkStore::savePath());

        QMenu *menu = popUp(*window);
        QVERIFY(menu);
        QCOMPARE(shown(menu), (QStringList{"-", "Added && more", "Added && more"}));
        menu->hide();
    }

    void brokenFileIsKeptAsideAndWhatReadsIsKept()
    {
        // A file cut short: the entries before the break are kept, the file is copied
        // aside as soon as it is read, and the box says where.
        const QByteArray broken = "<root><dir title='f'><a href='u'>t</a>";
        QString text;
        answerNextBox(&text);
        auto window = windowWith(broken);
        QTRY_VERIFY2(text.contains(QStringLiteral(".unreadable-")), qPrintable(text));
        window->close();
        const QString target = BookmarkStore::savePath();
        // The folder was never closed in the broken file, yet it is saved with its one link, and
        // the relative address "u" is kept as written.
        QCOMPARE(outline(*BookmarkFile::readFile(target).root), (QStringList{"F:f", "  L:t|u"}));
        const QFileInfo info(target);
        const QStringList kept = QDir(info.absolutePath())
                                         .entryList({QStringLiteral("BookMarks.html.unreadable-*")});
        QCOMPARE(kept.size(), 1);
        QVERIFY2(text.contains(kept.first()), qPrintable(text));
        // The copy set aside holds the original bytes, not the repaired tree.
        QCOMPARE(readFile(info.absolutePath() + u'/' + kept.first()), broken);
        QCOMPARE(recordedPath(), target);
    }

    void failingFolderIsReportedInOneBox()
    {
        QString text;
        answerNextBox(&text);
        // An element inside a link, such as <b/>, makes its folder fail. "Trips" has a good link
        // before that point and "Work" has none.
        auto window = windowWith(document(
                "\t<dir title=\"Trips\">\n\t\t<a href=\"1\">one</a>\n\t\t<a href=\"2\">x<b/></a>\n"
                "\t</dir>\n\t<dir title=\"Work\"><a><i/></a></dir>\n\t<hr/>\n"));
        // The file is read beside the first page; the box comes once the read is in.
        QTRY_VERIFY2(text.contains(QStringLiteral("Trips")) && text.contains(QStringLiteral("Work")),
                     qPrintable(text));
        QMenu *menu = popUp(*window);
        QVERIFY(menu);
        // "Trips" keeps a submenu for what was read, "Work" is left as an empty folder without
        // one, and the separator after both is still read.
        QCOMPARE(shown(menu), (QStringList{"▸Trips", "Work", "-"}));
        menu->hide();
    }

    void deepFileLoadsShowsAndSaves()
    {
        QByteArray deep = Declaration + "<root>";
        for (int i = 0; i < 100000; ++i)
            deep += "<dir title=\"d\">";
        deep += "<a href=\"http://deep/\">deep</a>";
        for (int i = 0; i < 100000; ++i)
            deep += "</dir>";
        deep += "</root>\n";
        QString text;
        answerNextBox(&text);
        auto window = windowWith(deep);
        // 100,000 levels take a sanitizer build on a busy machine over 40 s.
        QTRY_VERIFY2_WITH_TIMEOUT(text.contains(QStringLiteral("1000")), qPrintable(text), 120000);
        QMenu *menu = popUp(*window);
        QVERIFY(menu);
        QCOMPARE(shown(menu), QStringList{"▸d"});
        menu->hide();
        window->close();

        // Saved as far as it was read; the original is kept beside it.
        const BookmarkFile::ReadResult saved = BookmarkFile::readFile(BookmarkStore::savePath());
        // The saved file reads without a complaint, since it holds only the levels that were kept.
        QCOMPARE(saved.status, BookmarkFile::ReadStatus::Whole);
        int depth = 0;
        // Each level has a single entry, so following the first child reaches the bottom; a loop
        // does this without using stack per level.
        for (const BookmarkItem *item = saved.root.get(); !item->isEmpty(); item = item->child(0))
            ++depth;
        QCOMPARE(depth, 1000); // 999 folders and the innermost, left empty, still a folder
        const QFileInfo info(BookmarkStore::savePath());
        const QStringList kept = QDir(info.absolutePath())
                                         .entryList({QStringLiteral("BookMarks.html.unreadable-*")});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readFile(info.absolutePath() + u'/' + kept.first()), deep);
    }

    void failedExitSaveLeavesFileAndRecordedPath()
    {
        const QByteArray content = document("\t<hr/>\n");
        auto window = windowWith(content);
        parts(window).command(Command::AddBookmarkAction1)->trigger(); // saved at once, on the save worker
        SaveWorker::shared().waitForAll();
        // Taken after the worker is done, as the state that the failing saves below must leave
        // untouched.
        const QByteArray saved = readFile(BookmarkStore::savePath());
        QVERIFY(saved != content);

        // The data folder now lies below a plain file: nothing can be written there.
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const QString blocker = homeFolder() + QStringLiteral("/blocker");
        QVERIFY(writeFile(blocker, "a file"));
        // savePath follows this variable, and no folder can be created below a plain file, so each
        // save from here on fails.
        qputenv("XDG_DATA_HOME", (blocker + QStringLiteral("/data")).toLocal8Bit());
        parts(window).command(Command::AddBookmarkAction1)->trigger();
        QTRY_VERIFY(parts(window).statusBar()->currentMessage().startsWith(
                QStringLiteral("ブックマークを保存できませんでした")));
        // Closing tries once more and says so before the window goes.
        QString text;
        answerNextBox(&text);
        // The box is modal within close(), so the text is already filled in when close() returns.
        window->close();
        QVERIFY2(text.startsWith(QStringLiteral("ブックマークを保存できませんでした")), qPrintable(text));
        // Restored before savePath is asked again, so that the checks below look at the original
        // file and not at the blocked location.
        qputenv("XDG_DATA_HOME", dataHome);
        QFile::remove(blocker);

        QCOMPARE(readFile(BookmarkStore::savePath()), saved);
        QCOMPARE(recordedPath(), BookmarkStore::savePath());
    }
};

MISTPANE_TEST_MAIN(BookmarkMenuTest)
#include "tst_bookmarkmenu.moc"
