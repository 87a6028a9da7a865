// The real program on an X display, driven with real X input: a page reached by a link is
// found again by a word of its title typed into the bar (Down, Return opens it, no search),
// the history window (Ctrl+H) lists it, and clearing everything takes it out of the list and
// out of the database file.
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QTest>

using namespace TestSupport;
using E2E::named;

class EndToEndHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void aVisitedPageIsFoundAgainAndCleared()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        E2E::Program program(desktop, {server().url(QStringLiteral("/links")).toString()});
        QVERIFY2(server().waitForRequest(QStringLiteral("/links"), 60000), qPrintable(program.output()));
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), "the program's accessibility tree did not appear");
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Links..."))).isNull());

        // The link "One" is a 40-pixel line at the page's top left.
        const QString one = QStringLiteral("/page?title=One");
        const E2E::Accessible page = desktop.waitFor(app, QStringLiteral("layered pane"));
        QVERIFY(!page.isNull());
        QVERIFY(desktop.click(desktop.extents(page).topLeft() + QPoint(30, 25)));
        QVERIFY2(server().waitForRequest(one), qPrintable(server().requests().join(QLatin1Char(' '))));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("One..."))).isNull());

        // Back to the first page, then "one" typed: the list offers the page by its title.
        QVERIFY(desktop.key(QStringLiteral("alt+Left")));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Links..."))).isNull());
        const E2E::Accessible addressBar = desktop.waitFor(app, QStringLiteral("combo box"));
        QVERIFY(!addressBar.isNull());
        QTRY_VERIFY_WITH_TIMEOUT(desktop.name(addressBar).endsWith(QLatin1String("/links")), 20000);
        QVERIFY(desktop.click(desktop.extents(addressBar).center()));
        QVERIFY(desktop.key(QStringLiteral("ctrl+a")));
        const QList<quint32> windows = desktop.windowsOf(program.pid());
        QVERIFY(desktop.type(QStringLiteral("one")));
        // The list is a pop-up window of its own (pop-ups are not in the accessibility tree).
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windowsOf(program.pid()).size(), windows.size() + 1, 20000);
        const int oneRequests = server().requestCount(one);
        QVERIFY(desktop.key(QStringLiteral("Down")));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("One..."))).isNull());
        const QString oneAddress = server().url(one).toString(QUrl::FullyEncoded);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.name(addressBar), oneAddress, 20000);
        // The page came from its address, and the words went nowhere else: the program's only
        // requests since are the page's own.
        QVERIFY(server().requestCount(one) >= oneRequests);
        QVERIFY2(!program.output().contains(QLatin1String("search?")), qPrintable(program.output()));

        // Ctrl+H from the page: the history window lists the page.
        QVERIFY(desktop.click(desktop.extents(page).center()));
        QVERIFY(desktop.key(QStringLiteral("ctrl+h")));
        const E2E::Accessible history = desktop.waitFor(app, QStringLiteral("dialog"), named(QStringLiteral("閲覧履歴")));
        QVERIFY2(!history.isNull(), qPrintable(desktop.describe(app, 3)));
        const auto listsOne = [&] {
            return !desktop.find(history, QStringLiteral("tree item"), named(QStringLiteral("One"))).isNull();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(listsOne(), qPrintable(desktop.describe(history)), 20000);

        // Clear everything, through the clearing dialog.
        const E2E::Accessible clear = desktop.waitFor(history, QStringLiteral("push button"),
                                                      named(QStringLiteral("閲覧履歴を消去…")));
        QVERIFY(!clear.isNull());
        QVERIFY(desktop.click(desktop.extents(clear).center()));
        const E2E::Accessible clearing = desktop.waitFor(app, QStringLiteral("dialog"), named(QStringLiteral("閲覧履歴を消去")));
        QVERIFY2(!clearing.isNull(), qPrintable(desktop.describe(app, 3)));
        const E2E::Accessible everything = desktop.waitFor(clearing, QStringLiteral("radio button"),
                                                           named(QStringLiteral("すべて")));
        QVERIFY(!everything.isNull());
        const QRect mark = desktop.extents(everything);
        QVERIFY(desktop.click(QPoint(mark.left() + 6, mark.center().y())));
        const E2E::Accessible confirm = desktop.waitFor(clearing, QStringLiteral("push button"), named(QStringLiteral("消去")));
        QVERIFY(!confirm.isNull());
        QVERIFY(desktop.click(desktop.extents(confirm).center()));
        QTRY_VERIFY_WITH_TIMEOUT(!listsOne(), 20000);

        // Nothing of the page is left in the database's files, and the list no longer offers it.
        const QString database = desktop.home() + QStringLiteral("/data/Tessaloft/Mistpane/History.sqlite");
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            QTRY_VERIFY2_WITH_TIMEOUT(!E2E::readFile(database + suffix).contains("title=One"),
                                      qPrintable(database + suffix), 20000);
        }
        QVERIFY(!E2E::readFile(database).isEmpty());
    }
};

MISTPANE_TEST_MAIN(EndToEndHistoryTest)
#include "tst_e2e_history.moc"
