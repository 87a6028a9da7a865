// The preferences: stored beside the window's values and read back, the dialog from its key
// and what each choice does in the real window: the search engine a typed word goes to,
// the tabs of the last run after a normal close, the bookmarks brought in and taken out,
// the way to the clearing of the history.
#include "app/MainUnit.h"
#include "app/Preferences.h"
#include "bookmarks/BookmarkCommands.h"
#include "bookmarks/BookmarkExchange.h"
#include "bookmarks/BookmarkStore.h"
#include "browsing/SearchEngines.h"
#include "browsing/TabStrip.h"
#include "browsing/TTabObject.h"
#include "dialogs/PreferencesDialog.h"
#include "history/ClearHistoryDialog.h"
#include "platform/SaveWorker.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"
#include "tests/BookmarkFixtures.h"
#include "tests/BookmarkOutline.h"
#include "tests/FileSizeLimit.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace TestSupport;
using BookmarkFixtures::readFile;
using BookmarkFixtures::writeFile;

namespace {

// Different titles give different addresses, which lets a test tell by the address which page was
// loaded: "Two" gives /page?title=Two on the test server. The title is put in as it is, so callers
// pass plain words.
QString pageUrl(const QString &title)
{
    return server().url(QStringLiteral("/page?title=") + title).toString();
}

// Opens the dialog by its key, through the window.
// The offscreen platform leaves no window active once a dialog has closed: a user would
// click the window first.
bool activate(TForm1 &window)
{
    // Activation is a request that the platform answers later, so the event loop runs until the
    // window is the active one. False means that this did not happen within the default time of
    // qWaitFor.
    window.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
}

// Gives null if the window cannot be activated or the dialog does not show up. The dialog is found
// as a child of the window, so tests wait after closing one until it is gone as a child; otherwise
// the next call could find the old one.
PreferencesDialog *openPreferences(TForm1 &window)
{
    if (!activate(window))
        return nullptr;
    pressKey(&window, Qt::Key_Comma, Qt::ControlModifier);
    PreferencesDialog *dialog = nullptr;
    // The lambda stores what it finds in dialog at each poll, so after success the pointer is the
    // visible dialog. After a timeout it may still point to a hidden one, which is why null is
    // returned explicitly.
    if (!QTest::qWaitFor([&] { return (dialog = window.findChild<PreferencesDialog *>()) && dialog->isVisible(); })) {
        qWarning() << "no preferences: active" << QApplication::activeWindow() << "focus" << QApplication::focusWidget();
        return nullptr;
    }
    return dialog;
}

// Looks a control up by its object name and its class together. If either does not match, the
// result is null, so the names given in the tests have to stay the same as those the dialog sets.
template<typename Control>
Control *control(QWidget *dialog, const char *name)
{
    return dialog->findChild<Control *>(QLatin1String(name));
}

// Asks for the standard button and not for its text, so the language of the dialog does not
// matter.
QPushButton *okButton(QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

// Types over what the line edit holds, with the keyboard in it.
bool typeInto(QWidget *dialog, QLineEdit *edit, const QString &text)
{
    // The keys below are sent to the dialog and not to the edit, so the edit must have the focus
    // before the first one goes out.
    click(edit);
    if (!QTest::qWaitFor([edit] { return edit->hasFocus(); }))
        return false;
    // With everything selected, the first character typed replaces the old text instead of being
    // added to it.
    pressKey(dialog, Qt::Key_A, Qt::ControlModifier);
    typeText(dialog, text);
    return edit->text() == text;
}

// The search engine box set with the keyboard to its entry at index.
bool chooseEngine(QWidget *dialog, int index)
{
    auto *box = control<QComboBox>(dialog, "SearchEngineBox1");
    box->setFocus(Qt::TabFocusReason); // as Tab brings it: a click would open its list
    // Home goes to entry 0 whatever was chosen before, and each Down moves one on: index 2 is
    // Home, Down, Down. In a list that is too short the box stops early, and the comparison at the
    // end returns false.
    pressKey(dialog, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        pressKey(dialog, Qt::Key_Down);
    return box->currentIndex() == index;
}

// Tells a value that is not in the store from one that equals its default; Preferences::read()
// gives the same answer for both. A settings key that cannot be opened counts as not stored.
bool isStored(const QString &name)
{
    TRegistry registry;
    return registry.openKeyReadOnly(SettingsKeys::Settings) && registry.valueExists(name);
}

// Makes a window on the same profile, as a new start of the program would. Without arguments no
// address is given, so the stored start choice decides which tabs open.
std::unique_ptr<TForm1> startAgain(const QStringList &arguments = {})
{
    auto window = std::make_unique<TForm1>(profile(), arguments);
    window->show();
    return window;
}

} // namespace

// The tests work the dialog with keys and clicks, then look at both the stored values and what the
// window does with them. The home page that init() stores ("Home") differs from the page the
// windows are started with ("Start"), so a mix-up of the two would show.
class PreferencesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        clearSettings();
        storeHomePage(pageUrl(QStringLiteral("Home")));
    }

    void storedBesideTheWindowsValuesAndReadBack()
    {
        // init() has stored a home page, which must go as well for the defaults to be seen.
        clearSettings();
        // A store without them: as the program was before they could be chosen.
        const Preferences::Values defaults = Preferences::read();
        QCOMPARE(defaults.homePage, QString());
        QCOMPARE(defaults.searchEngine, SearchEngines::defaultEngine());
        QCOMPARE(defaults.start, Preferences::Start::HomePage);
        QCOMPARE(defaults.downloadFolder, QString());
        QVERIFY(defaults.askWhereToSave);

        // A write of other values leaves the home page, which was never set, unset.
        Preferences::Values chosen = defaults;
        chosen.searchEngine = QStringLiteral("https://search.example/find?q=%s&lang=ja");
        chosen.start = Preferences::Start::LastTabs;
        chosen.downloadFolder = homeFolder();
        chosen.askWhereToSave = false;
        QString error;
        QVERIFY2(Preferences::write(defaults, chosen, &error), qPrintable(error));
        QVERIFY(TRegistry::reloadStore().isEmpty()); // from the file again
        QCOMPARE(Preferences::read(), chosen);
        QVERIFY(!isStored(SettingsKeys::DefaultURL));
        QVERIFY(isStored(SettingsKeys::StartWith));

        // Values a hand or another version left: what is not of its type, or an engine that
        // would not search, keeps its default.
        {
            // These four names are the ones written above, so each chosen value is overwritten.
            // The start choice and the question are texts where another type is expected, and the
            // folder is a number. The engine is a text with a %s in it, but its address is not one
            // to search with. "no" does not count as false: the question keeps its default, true.
            TRegistry odd;
            QVERIFY(odd.openKey(SettingsKeys::Settings, true));
            odd.writeString(SettingsKeys::StartWith, QStringLiteral("1"));
            odd.writeString(SettingsKeys::SearchEngine, QStringLiteral("javascript:alert(%s)"));
            odd.writeInteger(SettingsKeys::DownloadFolder, 7);
            odd.writeString(SettingsKeys::AskWhereToSave, QStringLiteral("no"));
            QVERIFY(odd.closeKey());
            // The save has to be finished before the store is read again, or the reload could
            // still find the file from before these values.
            QVERIFY(TRegistry::waitForSaves());
        }
        QVERIFY(TRegistry::reloadStore().isEmpty());
        QCOMPARE(Preferences::read(), defaults);
    }

    void aWordTypedGoesToTheEngineChosen()
    {
        auto window = createWindow({pageUrl(QStringLiteral("Start"))});
        QVERIFY(waitForLoad(parts(window).view(0), pageUrl(QStringLiteral("Start"))));
        QCOMPARE(parts(window).command(Command::PreferencesDialogAction1)->shortcuts(),
                 QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Comma)});

        // The dialog shows what is stored; an address that would not search keeps it open.
        PreferencesDialog *dialog = openPreferences(*window);
        QVERIFY(dialog);
        QCOMPARE(control<QLineEdit>(dialog, "HomePageEdit1")->text(), pageUrl(QStringLiteral("Home")));
        QCOMPARE(control<QComboBox>(dialog, "SearchEngineBox1")->currentIndex(), 0);
        QVERIFY(!control<QLineEdit>(dialog, "SearchEngineEdit1")->isEnabled());
        QVERIFY(control<QRadioButton>(dialog, "StartHomePage1")->isChecked());
        // The last entry of the box stands for an address of the user's own, and choosing it
        // enables the line edit. With nothing stored, entry 0 is current and the edit is disabled.
        const int own = control<QComboBox>(dialog, "SearchEngineBox1")->count() - 1;
        QVERIFY(chooseEngine(dialog, own));
        auto *engine = control<QLineEdit>(dialog, "SearchEngineEdit1");
        QVERIFY(engine->isEnabled());
        // This address has no %s, so there is no place for the typed words, and OK must refuse it.
        QVERIFY(typeInto(dialog, engine, server().url(QStringLiteral("/page")).toString() + QStringLiteral("?title=")));
        click(okButton(dialog));
        QTRY_VERIFY(control<QLabel>(dialog, "PreferencesProblem1")->isVisible());
        QVERIFY(dialog->isVisible());
        // Asks the store itself: Preferences::read() would hide a refused engine that had been
        // stored, as it gives the default in its place.
        QVERIFY(!isStored(SettingsKeys::SearchEngine));

        // Text follows the %s so that the words must land in its place: simply adding them at the
        // end would give another request than the one awaited below.
        const QString ownEngine = server().url(QStringLiteral("/page")).toString() + QStringLiteral("?title=%s&from=mistpane");
        QVERIFY(typeInto(dialog, engine, ownEngine));
        click(okButton(dialog));
        QTRY_VERIFY(!window->findChild<PreferencesDialog *>());
        QVERIFY(activate(*window));
        browseByTyping(*window, QStringLiteral("two words"));
        QVERIFY(server().waitForRequest(QStringLiteral("/page?title=two words&from=mistpane")));
        // Cut before the percent sign, which leaves the address up to "?title=". That part is the
        // same whatever words are put in and however they are escaped.
        QVERIFY(waitForLoad(parts(window).view(0), ownEngine.left(ownEngine.indexOf(QLatin1Char('%')))));
        QCOMPARE(Preferences::read().searchEngine, ownEngine);

        // A well-known one: the words, escaped by the same rule, to its address.
        dialog = openPreferences(*window);
        QVERIFY(dialog);
        QCOMPARE(control<QLineEdit>(dialog, "SearchEngineEdit1")->text(), ownEngine);
        // Entry 2 of the box must be entry 2 of wellKnown(), whose address is compared below. A
        // change to the order of one has to be made in the other too.
        QVERIFY(chooseEngine(dialog, 2));
        click(okButton(dialog));
        QTRY_VERIFY(!window->findChild<PreferencesDialog *>());
        // Emptied just before typing, so that a request found afterwards comes from these words.
        // The engine is outside the test server, so its request is looked for among the blocked
        // ones and no page load is awaited.
        clearBlockedRequests();
        QVERIFY(activate(*window));
        browseByTyping(*window, QStringLiteral("lighthouse \"keeper\""));
        // The space becomes %20 and each quotation mark %22, so lighthouse "keeper" turns into
        // lighthouse%20%22keeper%22. The address is copied into a QString first because replace()
        // changes the string it is called on.
        const QString expected = QString(SearchEngines::wellKnown().at(2).address)
                                         .replace(QLatin1String("%s"), QLatin1String("lighthouse%20%22keeper%22"));
        QTRY_VERIFY2(blockedRequests().contains(expected), qPrintable(blockedRequests().join(QLatin1Char(' '))));
    }

    // A full disk: the window says the choice was not stored, the file stays as it was,
    // and the choice holds for the run.
    void aChoiceThatCannotBeStoredIsToldAndHoldsForTheRun()
    {
        auto window = createWindow({pageUrl(QStringLiteral("Start"))});
        QVERIFY(waitForLoad(parts(window).view(0), pageUrl(QStringLiteral("Start"))));
        // The bytes of the file before the failed save. They must not be empty, or the comparison
        // further down could pass with two files that could not be read.
        const QByteArray stored = readFile(TRegistry::storageLocation());
        QVERIFY(!stored.isEmpty());
        PreferencesDialog *dialog = openPreferences(*window);
        QVERIFY(dialog);
        QVERIFY(chooseEngine(dialog, 1));
        // Made before the click, so that it is there when the message box comes up.
        MessageBoxAnswerer answerer;
        {
            // The limit lasts as long as this block. Both waits are inside it, so the save is
            // tried and its failure reported while the limit still holds.
            FileSizeLimit full(16);
            QVERIFY(full.isSet());
            click(okButton(dialog));
            QTRY_VERIFY(!window->findChild<PreferencesDialog *>());
            QTRY_VERIFY(!answerer.texts().isEmpty());
        }
        QVERIFY2(answerer.allText().contains(QStringLiteral("設定を保存できませんでした")), qPrintable(answerer.allText()));
        QCOMPARE(readFile(TRegistry::storageLocation()), stored);
        QVERIFY(activate(*window));
        clearBlockedRequests();
        // The file still has the old content, so a search that goes to entry 1 shows that the
        // choice is kept in memory.
        browseByTyping(*window, QStringLiteral("keeper"));
        const QString expected = QString(SearchEngines::wellKnown().at(1).address).replace(QLatin1String("%s"), QLatin1String("keeper"));
        QTRY_VERIFY2(blockedRequests().contains(expected), qPrintable(blockedRequests().join(QLatin1Char(' '))));
    }

    void cancelStoresNothingAndTheHomePageIsTheSetHomeCommands()
    {
        auto window = createWindow({pageUrl(QStringLiteral("Start"))});
        QVERIFY(waitForLoad(parts(window).view(0), pageUrl(QStringLiteral("Start"))));
        // The set-home command changes what the dialog shows.
        parts(window).command(Command::setHomePageAction1)->trigger();
        PreferencesDialog *dialog = openPreferences(*window);
        QVERIFY(dialog);
        auto *home = control<QLineEdit>(dialog, "HomePageEdit1");
        QCOMPARE(home->text(), pageUrl(QStringLiteral("Start")));
        QVERIFY(typeInto(dialog, home, pageUrl(QStringLiteral("Other"))));
        // Escape drops the typed "Other": the stored home page must still be "Start".
        pressKey(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!window->findChild<PreferencesDialog *>());
        QCOMPARE(Preferences::read().homePage, pageUrl(QStringLiteral("Start")));

        dialog = openPreferences(*window);
        QVERIFY(dialog);
        home = control<QLineEdit>(dialog, "HomePageEdit1");
        QVERIFY(typeInto(dialog, home, pageUrl(QStringLiteral("Chosen"))));
        // Return in the line edit presses the dialog's default button, so this confirms as a click
        // on OK would. The store is then read from its file again to show that "Chosen" got there.
        pressKey(dialog, Qt::Key_Return);
        QTRY_VERIFY(!window->findChild<PreferencesDialog *>());
        QVERIFY(TRegistry::reloadStore().isEmpty());
        QCOMPARE(Preferences::read().homePage, pageUrl(QStringLiteral("Chosen")));
        parts(window).command(Command::HomePageAction1)->trigger();
        QVERIFY(waitForLoad(parts(window).view(0), pageUrl(QStringLiteral("Chosen"))));
    }

    void theTabsOfTheLastRunComeBackAfterANormalClose()
    {
        const QString one = pageUrl(QStringLiteral("One"));
        const QString two = pageUrl(QStringLiteral("Two"));
        const QString three = pageUrl(QStringLiteral("Three"));
        {
            // The first run lives in this block. Its window is destroyed at the end of it, before
            // startAgain() makes another on the same profile.
            auto window = createWindow({one});
            QVERIFY(waitForLoad(parts(window).view(0), one));
            for (const QString &address : {two, three}) {
                parts(window).command(Command::AddTabAction1)->trigger();
                browseByTyping(*window, address);
                // view() without an index stands for the current tab, which is the one just added.
                QVERIFY(waitForLoad(parts(window).view(), address));
            }
            // The middle one of three: a restart that simply chose the first or the last tab would
            // be noticed.
            parts(window).tabStrip()->setCurrentIndex(1);
            PreferencesDialog *dialog = openPreferences(*window);
            QVERIFY(dialog);
            auto *lastTabs = control<QRadioButton>(dialog, "StartLastTabs1");
            // The click goes to the left end, at half height, where the round mark is. The middle
            // of a wide radio button can lie beyond its text, where Qt does not take a click.
            click(lastTabs, QPoint(8, lastTabs->height() / 2));
            QVERIFY(lastTabs->isChecked());
            click(okButton(dialog));
            QTRY_VERIFY(!window->findChild<PreferencesDialog *>());
            window->close();
        }
        // The first run has already asked for this page, so the number is noted here and must be
        // the same after the restart. That shows the third tab has its address but has loaded
        // nothing.
        const int threeRequests = server().requestCount(QStringLiteral("/page?title=Three"));
        auto window = startAgain();
        QCOMPARE(parts(window).tabStrip()->count(), 3);
        QCOMPARE(parts(window).tabStrip()->currentIndex(), 1);
        QVERIFY(waitForLoad(parts(window).view(1), two));
        // As after a crash: the others load when first chosen.
        QCOMPARE(parts(window).view(2), nullptr);
        QCOMPARE(parts(window).record(2)->URL, three);
        QCOMPARE(server().requestCount(QStringLiteral("/page?title=Three")), threeRequests);
        // Choosing the tab is what gives it a view and starts its load.
        parts(window).tabStrip()->setCurrentIndex(2);
        QVERIFY(waitForLoad(parts(window).view(2), three));

        // Back to the home page: the next start after a normal close is a fresh one.
        PreferencesDialog *dialog = openPreferences(*window);
        QVERIFY(dialog);
        auto *homePage = control<QRadioButton>(dialog, "StartHomePage1");
        click(homePage, QPoint(8, homePage->height() / 2));
        click(okButton(dialog));
        QTRY_VERIFY(!window->findChild<PreferencesDialog *>());
        window->close();
        // The old window is destroyed first. A plain assignment would build the new one while the
        // old one still existed.
        window.reset();
        window = startAgain();
        QCOMPARE(parts(window).tabStrip()->count(), 1);
        QVERIFY(waitForLoad(parts(window).view(0), pageUrl(QStringLiteral("Home"))));
    }

    void bookmarksComeInAndGoOut()
    {
        auto window = createWindow({pageUrl(QStringLiteral("Start"))});
        QVERIFY(waitForLoad(parts(window).view(0), pageUrl(QStringLiteral("Start"))));
        BookmarkStore *store = parts(window).bookmarks()->store();
        // A bookmark from before the import, which must stay in its place with the imported folder
        // after it.
        store->appendLink(QStringLiteral("Mine"), QStringLiteral("http://mine.example/"));
        QTemporaryDir files(homeFolder() + QStringLiteral("/transfer-XXXXXX"));
        QVERIFY(files.isValid());
        const QString peer = files.filePath(QStringLiteral("peer.html"));
        // The file mixes what is to be taken with what is not: a folder whose name has an escaped
        // &, a link with an extra ICON attribute, a separator, a javascript: link, and a last link
        // without its closing tag. A and B make the 2 bookmarks of the message, "Work & play" the
        // 1 folder, HR the 1 separator, and the script link the 1 address left out.
        QVERIFY(writeFile(peer, QByteArrayLiteral(
                "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                "<DL><p>\n"
                "  <DT><H3 ADD_DATE=\"1\">Work &amp; play</H3>\n"
                "  <DL><p>\n"
                "    <DT><A HREF=\"https://a.example/\" ICON=\"data:x\">A</A>\n"
                "    <HR>\n"
                "    <DT><A HREF=\"javascript:alert(1)\">Script</A>\n"
                "  </DL><p>\n"
                "  <DT><A HREF=\"file:///tmp/b.html\">B\n"
                "</DL>\n")));

        QString chosen;
        PreferencesDialog *dialog = openPreferences(*window);
        QVERIFY(dialog);
        // The chooser answers with whatever chosen holds when it is asked, because it captures it
        // by reference. Later steps just set chosen before they click. It also takes the place of
        // a file dialog that the test would have to answer.
        dialog->setFileChooser([&chosen](bool) { return chosen; });
        auto *message = control<QLabel>(dialog, "BookmarkTransferText1");
        chosen = peer;
        click(control<QPushButton>(dialog, "ImportBookmarks1"));
        // The label first tells that the file is being read, so a text alone is not the end: the
        // wait goes on until that text has been replaced by the result.
        QTRY_VERIFY(!message->text().isEmpty() && !message->text().contains(QStringLiteral("読み込んでいます")));
        QVERIFY(message->isVisible());
        // Room for all of it: the label's height holds every line of the wrapped text.
        QVERIFY2(message->height() >= message->heightForWidth(message->width()), qPrintable(QStringLiteral("%1 %2 %3").arg(message->height()).arg(message->heightForWidth(message->width())).arg(message->width())));
        QCOMPARE(message->text(), QStringLiteral("ブックマーク 2 件（フォルダー 1 個、区切り線 1 本）をフォルダー「インポート」に"
                                                 "読み込みました。http、https、file 以外のアドレス 1 件は読み込みませんでした。"));
        // In the outline L is a link with its address, F a folder and - a separator, with two more
        // spaces for each level down.
        QCOMPARE(outline(store->root()), (QStringList{"L:Mine|http://mine.example/", "F:インポート", "  F:Work & play",
                                                      "    L:A|https://a.example/", "    -",
                                                      "  L:B|file:///tmp/b.html"}));
        // In the menu at its end, and saved.
        parts(window).command(Command::Action1)->trigger();
        QTRY_VERIFY(parts(window).bookmarkMenu()->isVisible());
        const QList<QAction *> entries = parts(window).bookmarkMenu()->actions();
        QVERIFY(!entries.isEmpty());
        QCOMPARE(entries.last()->text(), QStringLiteral("インポート"));
        QVERIFY(entries.last()->menu());
        pressKey(parts(window).bookmarkMenu(), Qt::Key_Escape);
        QTRY_VERIFY(!parts(window).bookmarkMenu()->isVisible());
        // The bookmarks are written by the save worker, so the file is read after its work is
        // done.
        SaveWorker::shared().waitForAll();
        QVERIFY(readFile(BookmarkStore::savePath()).contains("https://a.example/"));

        // Out, and read back as it is.
        chosen = files.filePath(QStringLiteral("out.html"));
        click(control<QPushButton>(dialog, "ExportBookmarks1"));
        QTRY_VERIFY(message->text().contains(QStringLiteral("書き出しました")));
        // The whole store goes out: Mine, A and B are the 3 bookmarks. The folders are 2 now
        // because the folder made by the import counts as well as "Work & play".
        QCOMPARE(message->text(), QStringLiteral("ブックマーク 3 件（フォルダー 2 個、区切り線 1 本）を %1 に書き出しました。").arg(chosen));
        const BookmarkExchange::Imported back = BookmarkExchange::read(readFile(chosen), QStringLiteral("back"));
        QCOMPARE(outline(*back.folder), outline(store->root()));

        // What is no bookmark file, a FIFO, a folder that is not there: said, nothing changed.
        const QString fifo = files.filePath(QStringLiteral("fifo"));
        // Opening a FIFO for reading waits until someone writes to it, and nobody does here. The
        // import therefore has to look at what kind of file it is before reading, or the answer
        // would not come.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString png = files.filePath(QStringLiteral("picture.png"));
        // The length is given because the data contains zero bytes, at the first of which
        // QByteArray would otherwise stop: 8 bytes up to the second line feed, 4 up to the
        // carriage return and 4 letters make 16.
        QVERIFY(writeFile(png, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
        const QStringList before = outline(store->root());
        // Each row gives the path the chooser answers with, the button to press and the start of
        // the expected message. The message for the folder that is not there goes on with a
        // reason, so the texts are compared by their beginnings.
        const struct
        {
            QString path;
            const char *button;
            QString said;
        } failures[] = {
                {fifo, "ImportBookmarks1", QStringLiteral("%1 はファイルではありません。").arg(fifo)},
                {png, "ImportBookmarks1", QStringLiteral("%1 にブックマークはありませんでした。").arg(png)},
                {files.filePath(QStringLiteral("gone/out.html")), "ExportBookmarks1",
                 QStringLiteral("%1 に書き出せませんでした: ").arg(files.filePath(QStringLiteral("gone/out.html")))},
                {BookmarkStore::savePath(), "ExportBookmarks1",
                 QStringLiteral("%1 はこのブラウザーのブックマークのファイルです。別のファイルを選んでください。")
                         .arg(BookmarkStore::savePath())},
        };
        for (const auto &failure : failures) {
            chosen = failure.path;
            // Emptied so that the text of the step before cannot be taken for the answer to this
            // one.
            message->clear();
            click(control<QPushButton>(dialog, failure.button));
            QTRY_VERIFY2(message->text().startsWith(failure.said), qPrintable(message->text()));
            QCOMPARE(outline(store->root()), before);
        }
        // The last row chose the browser's own bookmark file as the target of an export. Its
        // content must still be there.
        QVERIFY(readFile(BookmarkStore::savePath()).contains("https://a.example/"));
        pressKey(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!window->findChild<PreferencesDialog *>());
    }

    void theHistoryButtonOpensTheClearingDialog()
    {
        auto window = createWindow({pageUrl(QStringLiteral("Start"))});
        QVERIFY(waitForLoad(parts(window).view(0), pageUrl(QStringLiteral("Start"))));
        PreferencesDialog *dialog = openPreferences(*window);
        QVERIFY(dialog);
        // Its loop runs inside the click: the clearing dialog is answered from a timer.
        QPointer<ClearHistoryDialog> clearing;
        // Queued before the click, because the click does not return until the clearing dialog is
        // closed. The timer fires in that dialog's own loop, waits until it is visible and closes
        // it with Escape.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(clearing = dialog->findChild<ClearHistoryDialog *>());
            QTRY_VERIFY(clearing->isVisible());
            pressKey(clearing, Qt::Key_Escape);
        });
        click(control<QPushButton>(dialog, "ClearHistory1"));
        // The dialog may be deleted once it is closed. The QPointer is then null, so both a null
        // pointer and a hidden dialog count as closed.
        QTRY_VERIFY(clearing.isNull() || !clearing->isVisible());
        // The Escape went to the clearing dialog alone: the preferences stay open and need an
        // Escape of their own.
        QVERIFY(dialog->isVisible());
        pressKey(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!window->findChild<PreferencesDialog *>());
    }
};

MISTPANE_TEST_MAIN(PreferencesTest)
#include "tst_preferences.moc"
