// The user's files when things go wrong: a disk that fills up while the window saves,
// files found empty or unreadable at the start, what a killed save left behind, and who
// may read the files afterwards. Whatever happens, a good file stays byte for byte, and
// the window says what happened.
#include "app/MainUnit.h"
#include "bookmarks/BookmarkFile.h"
#include "bookmarks/BookmarkStore.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"
#include "tests/BookmarkFixtures.h"
#include "tests/BookmarkOutline.h"
#include "tests/FileSizeLimit.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>

using namespace TestSupport;
using namespace BookmarkFixtures;

namespace {

QString storeFile()
{
    return TRegistry::storageLocation();
}

QByteArray threeBookmarks()
{
    return Declaration
            + "<root>\n\t<a href=\"http://127.0.0.1:1/a\">一</a>\n"
              "\t<dir title=\"フォルダ\">\n\t\t<a href=\"http://127.0.0.1:1/b\">二</a>\n\t</dir>\n"
              "\t<a href=\"http://127.0.0.1:1/c\">三</a>\n</root>\n";
}

// Everything in the file's folder but the file itself.
QStringList besides(const QString &path)
{
    const QFileInfo info(path);
    QStringList names = QDir(info.absolutePath()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    names.removeAll(info.fileName());
    // The open tabs' record and the browsing history live beside the bookmarks.
    for (const char *name : {"Session.json", "History.sqlite", "History.sqlite-wal", "History.sqlite-shm"})
        names.removeAll(QString::fromLatin1(name));
    return names;
}

} // namespace

class UserFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        clearSettings();
        QDir(QFileInfo(BookmarkStore::savePath()).absolutePath()).removeRecursively();
    }

    void aFullDiskLeavesEveryFileWholeAndSaysSo()
    {
        QVERIFY(writeFile(BookmarkStore::savePath(), threeBookmarks()));
        recordPath(BookmarkStore::savePath());
        storeHomePage(server().url(QStringLiteral("/page?title=Home")).toString());
        const QByteArray bookmarks = readFile(BookmarkStore::savePath());
        const QByteArray settings = readFile(storeFile());
        QVERIFY(!settings.isEmpty());

        auto window = createWindow({server().url(QStringLiteral("/page?title=Full")).toString()});
        QVERIFY(waitForLoad(parts(window).view(0), server().url(QStringLiteral("/page")).toString()));
        MessageBoxAnswerer boxes;
        {
            // Smaller than either document: every save fails at its first write or flush.
            const FileSizeLimit full(64);
            QVERIFY(full.isSet());
            // Every status message, as the tabs' record may fail to be written meanwhile and
            // say so over it.
            QStringList shown;
            connect(parts(window).statusBar(), &QStatusBar::messageChanged, this,
                    [&shown](const QString &message) { shown.append(message); });
            parts(window).command(Command::AddBookmarkAction1)->trigger();
            // Saved on the save worker; the status bar says how it went, with the reason.
            QTRY_VERIFY2(std::any_of(shown.cbegin(), shown.cend(), [](const QString &message) {
                             return message.startsWith(QStringLiteral("ブックマークを保存できませんでした: "))
                                     && message.contains(qt_error_string(EFBIG));
                         }),
                         qPrintable(shown.join(u'\n')));
            parts(window).command(Command::setHomePageAction1)->trigger();
            QTRY_COMPARE(boxes.texts().size(), 1);
            QVERIFY2(boxes.texts().first().startsWith(QStringLiteral("設定を保存できませんでした"))
                             && boxes.texts().first().contains(qt_error_string(EFBIG)),
                     qPrintable(boxes.allText()));
            window->close();
            QTRY_COMPARE(boxes.texts().size(), 2);
        }
        // Closing said which saves failed, with the system's reason.
        const QString closing = boxes.texts().last();
        QVERIFY2(closing.contains(QStringLiteral("ブックマークを保存できませんでした"))
                         && closing.contains(QStringLiteral("設定を保存できませんでした")),
                 qPrintable(closing));
        QCOMPARE(readFile(BookmarkStore::savePath()), bookmarks);
        QCOMPARE(readFile(storeFile()), settings);
        QCOMPARE(besides(BookmarkStore::savePath()), QStringList());
        QCOMPARE(besides(storeFile()), QStringList());

        // The next start reads both whole, with no message.
        auto again = createWindow({QStringLiteral("about:blank")});
        QCOMPARE(outline(*BookmarkFile::readFile(BookmarkStore::savePath()).root),
                 (QStringList{"L:一|http://127.0.0.1:1/a", "F:フォルダ", "  L:二|http://127.0.0.1:1/b",
                              "L:三|http://127.0.0.1:1/c"}));
        QVERIFY(queuedCallsHaveRun());
        QCOMPARE(boxes.texts().size(), 2);
    }

    // Each zoom step stores the site's level: on a full disk the user hears of the failure
    // once, not once a wheel notch; a save that works again ends the spell.
    void aSpellOfFailedSavesIsToldOnce()
    {
        storeHomePage(server().url(QStringLiteral("/page?title=Home")).toString());
        auto window = createWindow({server().url(QStringLiteral("/page?title=Zoomed")).toString()});
        QVERIFY(waitForLoad(parts(window).view(0), server().url(QStringLiteral("/page")).toString()));
        MessageBoxAnswerer boxes;
        {
            FileSizeLimit full(16);
            QVERIFY(full.isSet());
            for (int step = 0; step < 4; ++step) {
                parts(window).command(Command::ZoomInAction1)->trigger();
                QVERIFY(!TRegistry::waitForSaves());
            }
            QTRY_COMPARE(boxes.texts().size(), 1);
            // The boxes are told from the event loop: a queued call has run after all four.
            bool ran = false;
            QMetaObject::invokeMethod(window.get(), [&ran] { ran = true; }, Qt::QueuedConnection);
            QTRY_VERIFY(ran);
            QCOMPARE(boxes.texts().size(), 1);
        }
        parts(window).command(Command::ZoomOutAction1)->trigger();
        QVERIFY(TRegistry::waitForSaves());
        {
            FileSizeLimit full(16);
            parts(window).command(Command::ZoomInAction1)->trigger();
            QVERIFY(!TRegistry::waitForSaves());
            QTRY_COMPARE(boxes.texts().size(), 2);
        }
    }

    void emptyFilesAtTheStartAreKeptAsideAndTold()
    {
        // What a save cut short by a full disk would leave: never taken as no settings and
        // no bookmarks.
        QVERIFY(writeFile(storeFile(), QByteArray()));
        QVERIFY(writeFile(BookmarkStore::savePath(), QByteArray()));
        MessageBoxAnswerer boxes;
        auto window = createWindow({QStringLiteral("about:blank")});
        QTRY_COMPARE(boxes.texts().size(), 2);
        const QString text = boxes.allText();
        QVERIFY2(text.contains(QStringLiteral("設定ファイル")) && text.contains(QStringLiteral("空のファイル")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("ブックマークファイル")) && text.contains(QStringLiteral("空でした")),
                 qPrintable(text));
        const QStringList settingsAside = besides(storeFile());
        const QStringList bookmarksAside = besides(BookmarkStore::savePath());
        QCOMPARE(settingsAside.size(), 1);
        QCOMPARE(bookmarksAside.size(), 1);
        QVERIFY2(text.contains(settingsAside.first()) && text.contains(bookmarksAside.first()),
                 qPrintable(text));
        QVERIFY(settingsAside.first().startsWith(QStringLiteral("Mistpane.json.unreadable-")));
        QVERIFY(bookmarksAside.first().startsWith(QStringLiteral("BookMarks.html.unreadable-")));
    }

    void unreadableSettingsStillShowTheSavedBookmarks()
    {
        // The settings named the bookmark file; without them the file this program saves is
        // read, not the one beside the program, and no save replaces it with less.
        QVERIFY(writeFile(BookmarkStore::savePath(), threeBookmarks()));
        QVERIFY(writeFile(storeFile(), "{\"Software/Tessaloft/Mistpane/BookMark\": \"" ));
        MessageBoxAnswerer boxes;
        auto window = createWindow({QStringLiteral("about:blank")});
        QTRY_COMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().first().contains(QStringLiteral("Mistpane.json.unreadable-")),
                 qPrintable(boxes.allText()));
        parts(window).command(Command::Action1)->trigger();
        QTRY_VERIFY(parts(window).bookmarkMenu()->isVisible());
        QStringList shown;
        for (const QAction *action : parts(window).bookmarkMenu()->actions())
            shown.append(action->text());
        parts(window).bookmarkMenu()->hide();
        QCOMPARE(shown, (QStringList{"一", "フォルダ", "三"}));
        window->close();
        QCOMPARE(readFile(BookmarkStore::savePath()), threeBookmarks());
        QCOMPARE(recordedPath(), BookmarkStore::savePath());
    }

    void leftoversOfAKilledSaveAreRemovedAtTheStart()
    {
        const QString data = QFileInfo(BookmarkStore::savePath()).absolutePath();
        const QString config = QFileInfo(storeFile()).absolutePath();
        const QStringList leftovers{data + QStringLiteral("/BookMarks.html.mistpane-saving-AbcdEf"),
                                    data + QStringLiteral("/Session.json.mistpane-saving-qWeRty"),
                                    data + QStringLiteral("/Downloads.json.mistpane-saving-ZZzzYy"),
                                    config + QStringLiteral("/Mistpane.json.mistpane-saving-xYzabC")};
        // Copies kept aside and every file of another name are the user's, also those that
        // look like a temporary file of another program's saves.
        const QStringList kept{data + QStringLiteral("/BookMarks.html.unreadable-20260101-120000"),
                               data + QStringLiteral("/BookMarks.html.backup"),
                               data + QStringLiteral("/BookMarks.html.Ab3dE9"),
                               data + QStringLiteral("/BookMarks.html.mistpane-saving-AbcdE"),
                               data + QStringLiteral("/BookMarks.html.mistpane-saving-Abc1Ef"),
                               data + QStringLiteral("/Session.json.before"),
                               data + QStringLiteral("/Downloads.json.my2024"),
                               config + QStringLiteral("/Mistpane.json.unreadable-20260101-120000"),
                               config + QStringLiteral("/Mistpane.json.backup"),
                               config + QStringLiteral("/Mistpane.json.orig42"),
                               config + QStringLiteral("/Mistpane.json.mistpane-saving-xYzabC-")};
        for (const QString &path : leftovers + kept)
            QVERIFY(writeFile(path, "<root/>"));
        auto window = createWindow({QStringLiteral("about:blank")});
        for (const QString &path : leftovers)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        for (const QString &path : kept)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    }

    void savedFilesAreTheUsersOwn()
    {
        // Files made readable by all (by hand, by a copy) are theirs alone once saved.
        QVERIFY(writeFile(BookmarkStore::savePath(), threeBookmarks()));
        recordPath(BookmarkStore::savePath());
        const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(storeFile(), everyone));
        QVERIFY(QFile::setPermissions(BookmarkStore::savePath(), everyone));
        auto window = createWindow({QStringLiteral("about:blank")});
        window->close();
        for (const QString &path : {storeFile(), BookmarkStore::savePath()})
            QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther
                                                 | QFile::WriteGroup | QFile::WriteOther),
                     QFile::Permissions());
    }
};

MISTPANE_TEST_MAIN(UserFilesTest)
#include "tst_userfiles.moc"
