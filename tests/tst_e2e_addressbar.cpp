// The real program on an X display, driven with real X input: typing an address and
// pressing Enter (or keypad Enter) browses it, the help key drops the settings menu from the
// page, the drop-down list's highlighted entry browses on Enter, and closing the window as a
// window manager does ends the program cleanly.
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QFile>
#include <QTest>

using namespace TestSupport;
using E2E::named;

class EndToEndAddressBarTest : public QObject
{
    Q_OBJECT

private slots:
    void typingAnAddressAndEnterBrowsesIt()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString start = QStringLiteral("/page?title=Start");
        E2E::Program program(desktop, {server().url(start).toString()});
        QVERIFY2(server().waitForRequest(start, 60000), qPrintable(program.output()));

        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), "the program's accessibility tree did not appear");
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Start..."))).isNull());
        // The pictures of the window were read without asking Qt's image plugins to guess
        // their format, which loads them all (and the SVG library).
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.pid()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY2(!maps.readAll().contains("/imageformats/"), "an image plugin was loaded");
        const E2E::Accessible addressBar = desktop.waitFor(app, QStringLiteral("combo box"));
        QVERIFY(!addressBar.isNull());
        const QRect bar = desktop.extents(addressBar);
        QVERIFY2(bar.width() > 100, qPrintable(QStringLiteral("address bar at %1,%2 %3x%4")
                                                       .arg(bar.x()).arg(bar.y()).arg(bar.width()).arg(bar.height())));

        // Return, then keypad Enter, each after clicking into the bar and typing.
        const struct { const char *title; const char *key; } rounds[] = {
            {"Typed", "Return"}, {"Keypad", "KP_Enter"}};
        for (const auto &round : rounds) {
            const QString path = QStringLiteral("/page?title=") + QLatin1String(round.title);
            QVERIFY(desktop.click(bar.center()));
            QVERIFY(desktop.key(QStringLiteral("ctrl+a")));
            QVERIFY(desktop.type(server().hostAndPort() + path));
            QVERIFY(desktop.key(QLatin1String(round.key)));
            QVERIFY2(server().waitForRequest(path), round.key);
            QVERIFY2(!desktop.waitFor(app, QStringLiteral("page tab"),
                                      named(QLatin1String(round.title) + QStringLiteral("...")))
                              .isNull(),
                     round.key);
        }

        // The history list open, its first entry highlighted: Enter browses that entry.
        const QString typedPath = QStringLiteral("/page?title=Typed");
        const int typedBefore = server().requestCount(typedPath);
        QVERIFY(desktop.click(bar.center()));
        QVERIFY(desktop.key(QStringLiteral("alt+Down")));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("list item"), [](const QString &name) {
                            return name.endsWith(QLatin1String("/page?title=Typed"));
                        }).isNull());
        QVERIFY(desktop.key(QStringLiteral("Home")));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(server().requestCount(typedPath), typedBefore + 1, 30000);
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Typed..."))).isNull());

        // F1 with the page focused drops the settings menu; its third entry, chosen with the
        // keyboard, makes the page the home page. (Pop-up menus are not in the accessibility
        // tree; the menu is seen as the program's second window.)
        const QList<quint32> before = desktop.windowsOf(program.pid());
        const E2E::Accessible page = desktop.waitFor(app, QStringLiteral("layered pane"));
        QVERIFY(!page.isNull());
        QVERIFY(desktop.click(desktop.extents(page).center()));
        QVERIFY(desktop.key(QStringLiteral("F1")));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windowsOf(program.pid()).size(), before.size() + 1, 20000);
        for (const char *key : {"Down", "Down", "Down", "Return"})
            QVERIFY(desktop.key(QLatin1String(key)));
        const QString store = desktop.storePath();
        const QByteArray typedAddress = server().url(typedPath).toString().toUtf8();
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    QFile file(store);
                    return file.open(QIODevice::ReadOnly) && file.readAll().contains(typedAddress);
                }(),
                20000);
        QCOMPARE(desktop.windowsOf(program.pid()).size(), before.size());

        // Closed as a window manager closes it.
        const QList<quint32> windows = desktop.windowsOf(program.pid());
        QVERIFY(!windows.isEmpty());
        for (quint32 window : windows)
            QVERIFY(desktop.requestClose(window));
        if (!program.waitForExit(60000)) {
            QString state;
            for (quint32 window : desktop.windowsOf(program.pid(), 1000)) {
                QString geometry;
                desktop.xdotool({QStringLiteral("getwindowgeometry"), QString::number(window)}, &geometry);
                state += QString::number(window) + QLatin1Char(' ') + geometry;
            }
            qWarning().noquote() << "closed" << windows << "; visible now:" << state
                                 << desktop.describe(app, 3) << program.diagnosis();
            QFAIL("the program did not end after its window was closed");
        }
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    // The bar shows a page's address fully encoded, so Return on it loads the page again
    // instead of searching for it; typed addresses with a password or a local host name go
    // where they say, never to the search engine.
    void addressesAreBrowsedAsTheyAre()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString spaced = QStringLiteral("/page?q=a%20b&title=Spaced");
        const QUrl spacedUrl = server().url(spaced);
        const QString recorded = spacedUrl.path() + QLatin1Char('?') + spacedUrl.query(); // as the server notes it
        E2E::Program program(desktop, {spacedUrl.toString(QUrl::FullyEncoded)});
        QVERIFY2(server().waitForRequest(recorded, 60000), qPrintable(program.output()));
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY(!app.isNull());
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Spaced..."))).isNull());
        const E2E::Accessible addressBar = desktop.waitFor(app, QStringLiteral("combo box"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.name(addressBar), server().url(spaced).toString(QUrl::FullyEncoded), 20000);
        const QRect bar = desktop.extents(addressBar);

        QVERIFY(desktop.click(bar.center()));
        QVERIFY(desktop.key(QStringLiteral("End")));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(server().requestCount(recorded), 2, 20000);

        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Spaced..."))).isNull());
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isEnabled(addressBar), 20000);
        const struct { const char *title; QString typed; } typed[] = {
            {"Secret", QStringLiteral("http://user:secret@%1/page?title=Secret").arg(server().hostAndPort())},
            {"Localhost", QStringLiteral("http://localhost:%1/page?title=Localhost").arg(server().port())},
        };
        for (const auto &entry : typed) {
            QVERIFY(desktop.click(bar.center()));
            QVERIFY(desktop.key(QStringLiteral("ctrl+a")));
            QVERIFY(desktop.type(entry.typed));
            QVERIFY(desktop.key(QStringLiteral("Return")));
            QVERIFY2(server().waitForRequest(QStringLiteral("/page?title=") + QLatin1String(entry.title)),
                     entry.title);
            QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"),
                                     named(QLatin1String(entry.title) + QStringLiteral("...")))
                             .isNull());
            QTRY_VERIFY_WITH_TIMEOUT(desktop.isEnabled(addressBar), 20000);
        }
    }
};

MISTPANE_TEST_MAIN(EndToEndAddressBarTest)
#include "tst_e2e_addressbar.moc"
