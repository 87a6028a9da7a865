// The real program on a desktop that speaks English: its window, tool bars, find bar,
// status bar and a dialog opened from its menu, as assistive tools read them, carry
// English texts and no Japanese.
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QRegularExpression>
#include <QTest>

using namespace TestSupport;
using E2E::named;

namespace {

bool hasJapanese(const QString &text)
{
    static const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(japanese);
}

} // namespace

class EndToEndEnglishTest : public QObject
{
    Q_OBJECT

private slots:
    void theWindowAndADialogFromItsMenuAreEnglish()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        QProcessEnvironment english;
        english.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en_US:en"));
        E2E::Program program(desktop, {server().url(QStringLiteral("/page?title=Home")).toString()}, english);
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), qPrintable(program.output()));
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Home..."))).isNull());
        for (const char *button : {"Back", "Forward", "Reload", "Stop", "Home Page", "Favorites",
                                   "Add to Favorites", "Browse", "Settings", "Minimize", "Maximize", "Close"})
            QVERIFY2(!desktop.find(app, QStringLiteral("push button"), named(QLatin1String(button))).isNull(), button);
        const QString window = desktop.describe(app, 12);
        QVERIFY2(!hasJapanese(window), qPrintable(window));

        // The settings menu's last entry, chosen by keys (Qt lists no pop-up menu among
        // the application's accessible windows): the About box, in English.
        const E2E::Accessible settings = desktop.find(app, QStringLiteral("push button"), named(QStringLiteral("Settings")));
        const qsizetype shown = desktop.windowsOf(program.pid()).size();
        QVERIFY(desktop.click(desktop.extents(settings).center()));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.windowsOf(program.pid()).size() > shown, 20000); // the menu
        QVERIFY(desktop.key(QStringLiteral("Up")));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        const E2E::Accessible about = desktop.waitFor(app, QStringLiteral("dialog"), named(QStringLiteral("About")));
        QVERIFY2(!about.isNull(), qPrintable(desktop.describe(app, 2)));
        const QString box = desktop.describe(about);
        QVERIFY2(box.contains(QStringLiteral("'Version'")) && !hasJapanese(box), qPrintable(box));
    }
};

MISTPANE_TEST_MAIN(EndToEndEnglishTest)
#include "tst_e2e_english.moc"
