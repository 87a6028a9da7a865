// The browsing history through the window, with real pages from a local server: what each
// way of reaching a page records, the address bar's suggestions as the user types, the
// history window (Ctrl+H) and clearing it. Keys go in through the window, as the platform
// delivers them.
#include "app/HistoryCommands.h"
#include "app/MainUnit.h"
#include "bookmarks/BookmarkCommands.h"
#include "bookmarks/BookmarkStore.h"
#include "browsing/AddressSuggestions.h"
#include "browsing/CertificateErrorPage.h"
#include "history/HistoryStore.h"
#include "history/HistoryWindow.h"
#include "history/HistoryTypes.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"
#include "tests/HttpsServer.h"
#include "tests/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace TestSupport;

namespace {

struct Recorded
{
    QString url;
    QString title;
    Transition transition;
    bool operator==(const Recorded &other) const = default;
};

QDebug operator<<(QDebug debug, const Recorded &visit)
{
    return debug << visit.url << visit.title << int(visit.transition);
}

// Every visit in the file, oldest first, as a reader other than the program sees them.
QList<Recorded> recordedVisits(TForm1 &window)
{
    parts(window).history()->store()->waitForIdle();
    QList<Recorded> visits;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(HistoryStore::defaultPath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT u.url, u.title, v.transition FROM visits v JOIN urls u ON u.id = v.url_id"
                                      " ORDER BY v.id"));
            while (query.next())
                visits.append({query.value(0).toString(), query.value(1).toString(), Transition(query.value(2).toInt())});
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return visits;
}

QString page(const QString &title)
{
    return server().url(QStringLiteral("/page?title=") + title).toString(QUrl::FullyEncoded);
}

AddressSuggestions *suggestions(TForm1 &window)
{
    return parts(window).history()->suggestions();
}

QAbstractItemView *suggestionList(TForm1 &window)
{
    return qobject_cast<QAbstractItemView *>(suggestions(window)->popup());
}

QStringList suggestedAddresses(TForm1 &window)
{
    QStringList urls;
    const QAbstractItemModel *model = suggestionList(window)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        urls.append(model->index(row, 0).data(Qt::ToolTipRole).toString());
    return urls;
}

// Puts the keyboard in the address bar, its text selected, and types over it.
void typeInBar(TForm1 &window, const QString &text)
{
    pressKey(&window, Qt::Key_L, Qt::ControlModifier);
    typeText(&window, text);
}

bool focusIsInPage(TForm1 &window)
{
    QWidget *focus = QApplication::focusWidget();
    TChromium *view = parts(window).view();
    return focus && view && (focus == view || view->isAncestorOf(focus));
}

// Moves the history list's current entry with the arrow keys to the entry of the title.
bool moveTo(HistoryWindow *history, const QString &title)
{
    QTreeWidget *list = history->list();
    if (!list->hasFocus())
        list->setFocus(Qt::OtherFocusReason); // as a click into the list would
    for (int i = 0; i < 20; ++i) {
        if (list->currentItem() && list->currentItem()->parent() && list->currentItem()->text(0) == title)
            return true;
        pressKey(history, i < 10 ? Qt::Key_Down : Qt::Key_Up);
    }
    return false;
}

// Answers the clear dialog when it opens: the range, then the clear button.
void answerClearDialog(const char *choice)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, choice] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("ClearHistoryDialog1") || !dialog->isVisible())
            return;
        // On the round mark: the button takes clicks on its mark and its text only.
        auto *button = dialog->findChild<QRadioButton *>(QLatin1String(choice));
        click(button, QPoint(6, button->height() / 2));
        click(dialog->findChild<QWidget *>(QStringLiteral("ClearButton1")));
        timer->deleteLater();
    });
    timer->start(50);
}

} // namespace

class HistoryWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        clearSettings();
        QFile::remove(HistoryStore::defaultPath());
        QFile::remove(HistoryStore::defaultPath() + QStringLiteral("-wal"));
        QFile::remove(HistoryStore::defaultPath() + QStringLiteral("-shm"));
        clearBlockedRequests();
    }

    // Typed, a link clicked, back, reload, a bookmark: each a visit of its kind with the
    // page's title. The empty tab and the certificate page are none; the page behind the
    // certificate is one once the user goes on; a password in the address is never kept.
    void eachWayToAPageIsRecordedAsItCame()
    {
        HttpsServer https;
        QVERIFY2(https.error().isEmpty(), qPrintable(https.error()));
        auto window = createWindow({page(QStringLiteral("Start"))});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, page(QStringLiteral("Start"))));

        const QString links = server().url(QStringLiteral("/links")).toString();
        browseByTyping(*window, links);
        QVERIFY(waitForLoad(view, links));
        QTRY_COMPARE(view->title(), QStringLiteral("Links"));
        click(pageWidget(view), QPoint(20, 25)); // the big link "One"
        QVERIFY(waitForLoad(view, page(QStringLiteral("One"))));
        pressKey(window.get(), Qt::Key_Left, Qt::AltModifier);
        QVERIFY(waitForLoad(view, links));
        pressKey(window.get(), Qt::Key_F5);
        QTRY_COMPARE(recordedVisits(*window).size(), 5);

        parts(window).bookmarks()->store()->appendLink(QStringLiteral("Marked"), page(QStringLiteral("Marked")));
        QMenu *menu = parts(window).bookmarkMenu();
        menu->popup(parts(window).settingsMenuPosition());
        QTRY_VERIFY(menu->isVisible());
        QAction *entry = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == QLatin1String("Marked"))
                entry = action;
        QVERIFY(entry);
        chooseMenuEntry(menu, entry);
        QVERIFY(waitForLoad(view, page(QStringLiteral("Marked"))));
        QTRY_VERIFY(!menu->isVisible());
        // The offscreen platform leaves the closed menu the active window; a desktop gives
        // the activation back.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        pressKey(window.get(), Qt::Key_T, Qt::ControlModifier);
        QTRY_COMPARE(parts(window).tabStrip()->count(), 2);
        QTRY_VERIFY(parts(window).view(1));
        QTRY_VERIFY_WITH_TIMEOUT(!parts(window).view(1)->Browser()->isLoading(), 20000);
        browseByTyping(*window, https.url().toString());
        QTRY_VERIFY_WITH_TIMEOUT(CertificateErrorPage::of(parts(window).view(1)), 20000);
        QTRY_VERIFY(CertificateErrorPage::of(parts(window).view(1))->isVisible());
        QTRY_COMPARE(recordedVisits(*window).size(), 6);
        click(CertificateErrorPage::of(parts(window).view(1))->proceedButton());
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).view(1)->title(), QStringLiteral("Secure page"), 20000);

        QUrl secret = server().url(QStringLiteral("/page?title=Secret"));
        secret.setUserName(QStringLiteral("someone"));
        secret.setPassword(QStringLiteral("hunter2"));
        browseByTyping(*window, secret.toString());
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).view(1)->title(), QStringLiteral("Secret"), 20000);

        QUrl kept = secret;
        kept.setPassword(QString());
        const QList<Recorded> expected{
                {page(QStringLiteral("Start")), QStringLiteral("Start"), Transition::Typed},
                {links, QStringLiteral("Links"), Transition::Typed},
                {page(QStringLiteral("One")), QStringLiteral("One"), Transition::Link},
                {links, QStringLiteral("Links"), Transition::BackForward},
                {links, QStringLiteral("Links"), Transition::Reload},
                {page(QStringLiteral("Marked")), QStringLiteral("Marked"), Transition::Bookmark},
                {https.url().toString(), QStringLiteral("Secure page"), Transition::Typed},
                {kept.toString(QUrl::FullyEncoded), QStringLiteral("Secret"), Transition::Typed},
        };
        QTRY_COMPARE(recordedVisits(*window).size(), expected.size());
        QCOMPARE(recordedVisits(*window), expected);
        // Not a trace of the password in the files.
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(HistoryStore::defaultPath() + suffix);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(!file.readAll().contains("hunter2"));
        }
    }

    // Typing a word of a page's title drops the list; Down and Return open the page, and
    // nothing goes to the search engine. Escape closes the list, a second one puts the
    // page's address back and hands the keyboard to the page. Return with nothing chosen
    // browses the words, as ever; Shift+Delete forgets an entry.
    void suggestionsAsTheUserTypes()
    {
        auto window = createWindow({page(QStringLiteral("Tulip%20garden"))});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, page(QStringLiteral("Tulip"))));
        browseByTyping(*window, page(QStringLiteral("Elsewhere")));
        QVERIFY(waitForLoad(view, page(QStringLiteral("Elsewhere"))));
        QTRY_COMPARE(recordedVisits(*window).size(), 2);

        typeInBar(*window, QStringLiteral("tul"));
        QTRY_VERIFY(suggestions(*window)->isShown());
        QCOMPARE(suggestedAddresses(*window), QStringList{page(QStringLiteral("Tulip%20garden"))});
        QCOMPARE(suggestionList(*window)->model()->index(0, 0).data().toString(), QStringLiteral("Tulip garden"));
        // Each entry shows its title and, on a line below, its address.
        QVERIFY2(suggestionList(*window)->sizeHintForRow(0) >= 2 * suggestionList(*window)->fontMetrics().height(),
                 qPrintable(QString::number(suggestionList(*window)->sizeHintForRow(0))));
        pressKey(window.get(), Qt::Key_Down);
        pressKey(window.get(), Qt::Key_Return);
        QVERIFY(waitForLoad(view, page(QStringLiteral("Tulip"))));
        QTRY_COMPARE(parts(window).addressBar()->currentText(), page(QStringLiteral("Tulip%20garden")));
        QVERIFY(!suggestions(*window)->isShown());
        QCOMPARE(blockedRequests(), QStringList());

        // Escape twice.
        typeInBar(*window, QStringLiteral("gard"));
        QTRY_VERIFY(suggestions(*window)->isShown());
        pressKey(window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!suggestions(*window)->isShown());
        QCOMPARE(parts(window).addressBar()->currentText(), QStringLiteral("gard"));
        pressKey(window.get(), Qt::Key_Escape);
        QCOMPARE(parts(window).addressBar()->currentText(), page(QStringLiteral("Tulip%20garden")));
        QTRY_VERIFY(focusIsInPage(*window));

        // Return with no entry chosen: the words go to the search engine.
        typeInBar(*window, QStringLiteral("tulip"));
        QTRY_VERIFY(suggestions(*window)->isShown());
        pressKey(window.get(), Qt::Key_Return);
        QTRY_VERIFY(!blockedRequests().isEmpty());
        QVERIFY2(blockedRequests().constFirst().contains(QLatin1String("tulip")), qPrintable(blockedRequests().join(' ')));
        QTRY_VERIFY(parts(window).addressBar()->isEnabled());

        // Shift+Delete on the chosen entry.
        typeInBar(*window, QStringLiteral("tul"));
        QTRY_VERIFY(suggestions(*window)->isShown());
        pressKey(window.get(), Qt::Key_Down);
        pressKey(window.get(), Qt::Key_Delete, Qt::ShiftModifier);
        QTRY_VERIFY(!suggestions(*window)->isShown());
        for (const Recorded &visit : recordedVisits(*window))
            QVERIFY(!visit.url.contains(QLatin1String("Tulip")));
    }

    // Ctrl+H: the pages of today, newest first, with a search; Return opens the entry in
    // the tab, Ctrl+Return in a new one; Delete forgets it.
    void theHistoryWindow()
    {
        auto window = createWindow({page(QStringLiteral("First%20orange"))});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, page(QStringLiteral("First"))));
        for (const char *title : {"Second%20orange", "Third%20lemon"}) {
            browseByTyping(*window, page(QString::fromLatin1(title)));
            QVERIFY(waitForLoad(view, page(QString::fromLatin1(title).section(QLatin1Char('%'), 0, 0))));
        }
        QTRY_COMPARE(recordedVisits(*window).size(), 3);

        pressKey(window.get(), Qt::Key_H, Qt::ControlModifier);
        QTRY_VERIFY(parts(window).history()->historyWindow() && parts(window).history()->historyWindow()->isVisible());
        HistoryWindow *history = parts(window).history()->historyWindow();
        QTRY_COMPARE(history->shown().size(), 3);
        QCOMPARE(history->list()->topLevelItem(0)->text(0), QStringLiteral("今日"));
        QCOMPARE(history->shown().constFirst().title, QStringLiteral("Third lemon"));
        QVERIFY(QApplication::focusWidget() == history->search());

        typeText(history, QStringLiteral("orange"));
        QTRY_COMPARE(history->shown().size(), 2);
        QCOMPARE(history->shown().constFirst().title, QStringLiteral("Second orange"));
        pressKey(history, Qt::Key_Down);
        QTRY_VERIFY(history->list()->hasFocus());
        QVERIFY(moveTo(history, QStringLiteral("First orange")));
        pressKey(history, Qt::Key_Return, Qt::ControlModifier);
        QTRY_COMPARE(parts(window).tabStrip()->count(), 2);
        QTRY_VERIFY(parts(window).view(1));
        QVERIFY(waitForLoad(parts(window).view(1), page(QStringLiteral("First"))));
        QCOMPARE(parts(window).view(0)->url().toString(QUrl::FullyEncoded), page(QStringLiteral("Third%20lemon")));
        // In the selected tab.
        QTRY_COMPARE(history->shown().constFirst().title, QStringLiteral("First orange"));
        QVERIFY(moveTo(history, QStringLiteral("Second orange")));
        pressKey(history, Qt::Key_Return);
        QTRY_COMPARE(parts(window).view()->url().toString(QUrl::FullyEncoded), page(QStringLiteral("Second%20orange")));
        QCOMPARE(parts(window).tabStrip()->count(), 2);

        QTRY_COMPARE(history->shown().constFirst().title, QStringLiteral("Second orange"));
        QVERIFY(moveTo(history, QStringLiteral("Second orange")));
        pressKey(history, Qt::Key_Delete);
        const auto shows = [history](const QString &title) {
            const QList<HistoryVisit> visits = history->shown();
            return std::any_of(visits.cbegin(), visits.cend(), [&](const HistoryVisit &visit) { return visit.title == title; });
        };
        QTRY_VERIFY(!shows(QStringLiteral("Second orange")));
        QVERIFY(shows(QStringLiteral("First orange")));
        const QList<Recorded> left = recordedVisits(*window);
        QVERIFY(!left.isEmpty());
        for (const Recorded &visit : left)
            QVERIFY(visit.title != QLatin1String("Second orange"));
    }

    // Clearing: the last hour keeps nothing of this test's pages; everything also empties
    // the bar's typed addresses, in the bar and in the settings, and leaves no trace of the
    // pages in the file.
    void clearingTheHistory()
    {
        auto window = createWindow({page(QStringLiteral("Start"))});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, page(QStringLiteral("Start"))));
        browseByTyping(*window, page(QStringLiteral("Quince%20xqzvw")));
        QVERIFY(waitForLoad(view, page(QStringLiteral("Quince"))));
        QTRY_COMPARE(recordedVisits(*window).size(), 2);
        QVERIFY(parts(window).addressBar()->count() > 0);

        pressKey(window.get(), Qt::Key_H, Qt::ControlModifier);
        QTRY_VERIFY(parts(window).history()->historyWindow() && parts(window).history()->historyWindow()->isVisible());
        HistoryWindow *history = parts(window).history()->historyWindow();
        QTRY_COMPARE(history->shown().size(), 2);
        answerClearDialog("ClearEverything1");
        click(history->findChild<QWidget *>(QStringLiteral("ClearHistoryButton1")));
        QTRY_COMPARE(history->shown().size(), 0);
        QTRY_COMPARE(recordedVisits(*window).size(), 0);
        QCOMPARE(parts(window).addressBar()->count(), 0);
        TRegistry::waitForSaves();
        QFile settings(TRegistry::storageLocation());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(!settings.readAll().contains("Quince"));
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(HistoryStore::defaultPath() + suffix);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("xqzvw"), qPrintable(suffix));
        }
    }
};

MISTPANE_TEST_MAIN(HistoryWindowTest)
#include "tst_historywindow.moc"
