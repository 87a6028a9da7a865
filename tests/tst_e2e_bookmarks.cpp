// The real program on an X display, driven with real X input: the favourites button on the
// left bar drops the bookmark menu, read from a large file beside the first page, and
// choosing a link loads it.
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace TestSupport;

class EndToEndBookmarksTest : public QObject
{
    Q_OBJECT

private slots:
    void favouritesButtonOpensTheMenuAndALinkLoads()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString marked = QStringLiteral("/page?title=Marked");
        QByteArray document = "<?xml version=\"1.0\" standalone=\"yes\"?>\n<root>\n\t<a href=\""
                + server().url(marked).toString().toUtf8() + "\">Marked</a>\n";
        for (int i = 0; i < 10000; ++i) // enough that the file is still being read at first
            document += "\t<a href=\"http://127.0.0.1:1/" + QByteArray::number(i) + "\">x</a>\n";
        document += "</root>\n";
        const QString folder = desktop.home() + QStringLiteral("/data/Tessaloft/Mistpane");
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/BookMarks.html"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document);
        file.close();
        // Read from where the store says it was last saved.
        QVERIFY(desktop.writeStoredText(QStringLiteral("BookMark"), file.fileName()));

        const QString start = QStringLiteral("/page?title=Start");
        E2E::Program program(desktop, {server().url(start).toString()});
        QVERIFY2(server().waitForRequest(start, 60000), qPrintable(program.output()));
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY(!app.isNull());
        const E2E::Accessible favourites = desktop.waitFor(
                app, QStringLiteral("push button"),
                [](const QString &name) { return name.startsWith(QStringLiteral("お気に入り(")); });
        QVERIFY2(!favourites.isNull(), qPrintable(desktop.describe(app, 6)));
        QVERIFY(desktop.isShowing(favourites));
        // Pop-up menus are not in the accessibility tree: the first entry is chosen by key.
        QVERIFY(desktop.clickForMenu(program.pid(), desktop.extents(favourites).center(), 1));
        QVERIFY(desktop.key(QStringLiteral("Down")));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QVERIFY2(server().waitForRequest(marked, 20000), qPrintable(program.output()));
    }
};

MISTPANE_TEST_MAIN(EndToEndBookmarksTest)
#include "tst_e2e_bookmarks.moc"
