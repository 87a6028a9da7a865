// Creation and closing of the main window in a temporary HOME: what is read from the
// store, with its fallbacks, and what closing writes back.
#include "app/MainUnit.h"
#include "appearance/TForm2.h"
#include "browsing/AddressRules.h"
#include "browsing/TTabObject.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"
#include "tests/TestSupport.h"

#include <QStatusBar>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTabBar>
#include <QTest>

using namespace TestSupport;

namespace {

// Writes integers as integers and anything else as text.
void store(const QString &key, const QVariantMap &values)
{
    TRegistry registry;
    // The key is opened, filled and closed in one go, because a test has to have its values in
    // place before it creates the window that reads them.
    registry.openKey(key, true);
    for (auto it = values.begin(); it != values.end(); ++it) {
        // The variant's type picks the stored type, and the tests build on that: 40 is written as
        // an integer, while QStringLiteral("10") stays text even though it looks like a number.
        // Only an exact int counts, so a bool or a 64-bit value would be written as text.
        if (it.value().typeId() == QMetaType::Int)
            registry.writeInteger(it.key(), it.value().toInt());
        else
            registry.writeString(it.key(), it.value().toString());
    }
    // QVERIFY in a helper returns from the helper alone: a failed close marks the test as failed,
    // but the calling test goes on.
    QVERIFY(registry.closeKey());
}

// Reads the file itself instead of going through TRegistry, so the checks see the JSON types as
// written. The store is one flat object whose names carry the key as a prefix: for key "A", "A/x"
// is returned as "x", while "A/B/y" belongs to a deeper key and is left out.
QJsonObject storedValues(const QString &key)
{
    TRegistry::waitForSaves(); // the store is replaced on the save worker
    QFile file(TRegistry::storageLocation());
    // With no file to read, the parsed document is null and the result is an empty object, the
    // same as for a key without values.
    file.open(QIODevice::ReadOnly);
    const QJsonObject all = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject values;
    const QString prefix = key + QLatin1Char('/');
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it.key().startsWith(prefix) && !it.key().mid(prefix.size()).contains(QLatin1Char('/')))
            values.insert(it.key().mid(prefix.size()), it.value());
    }
    return values;
}

// Keeps the order of the list, so comparing the result checks positions as well as texts.
QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// Numbers from 0, so numbered(100) equals the first hundred texts of numbered(120); the history
// test compares on that basis.
QStringList numbered(int n)
{
    QStringList texts;
    for (int i = 0; i < n; ++i)
        texts.append(QStringLiteral("site%1.example").arg(i));
    return texts;
}

} // namespace

// Each test follows the same path: fill the store, create the window, which reads it, then close
// the window, which writes it, and look at the file. Values stored after createWindow() would come
// too late to be read by that window.
class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so nothing one row
    // stored reaches the next.
    void init() { clearSettings(); }

    // Nothing is stored beforehand, so the values checked before the close are all fallbacks.
    void firstRunDefaultsAndWhatClosingWrites()
    {
        clearBlockedRequests();
        auto window = createWindow();
        QCOMPARE(window->pos(), QPoint(0, 0));
        // The design client area, 847 x 574, inside our caption bar and border.
        QCOMPARE(window->centralWidget()->size() + QSize(0, parts(window).statusBar()->height()),
                 QSize(847, 574));
        // The frame accounts for the difference from the client area: 847 + 8 = 855 across and 574
        // + 31 = 605 down.
        QCOMPARE(window->size(), QSize(855, 605));
        QCOMPARE(parts(window).alphaBlendValue(), 214);
        QVERIFY(parts(window).command(Command::ActionSuke1)->isChecked());
        QCOMPARE(parts(window).innerWindow()->Inner, 0);
        QVERIFY(!parts(window).innerWindow()->isVisible());
        QVERIFY(parts(window).command(Command::InnerNone)->isChecked());
        QCOMPARE(parts(window).addressBar()->count(), 0);
        QCOMPARE(parts(window).record(0)->URL, FixedAddresses::DefaultStartURL);
        // Has to be checked before close(), which creates the file.
        QVERIFY(!QFile::exists(TRegistry::storageLocation())); // reading creates nothing

        window->close();
        const QJsonObject settings = storedValues(SettingsKeys::Settings);
        QCOMPARE(settings.value(QStringLiteral("WindowLeft")), QJsonValue(0));
        QCOMPARE(settings.value(QStringLiteral("WindowTop")), QJsonValue(0));
        QCOMPARE(settings.value(QStringLiteral("WindowWidth")), QJsonValue(855));
        QCOMPARE(settings.value(QStringLiteral("WindowHeight")), QJsonValue(605));
        // The alpha value above is 214 while 0 is stored, so what is saved is not the alpha value
        // itself.
        QCOMPARE(settings.value(QStringLiteral("SukeLevel")), QJsonValue(0));
        QCOMPARE(settings.value(QStringLiteral("InnerType")), QJsonValue(0));
        // The fallback start address is not written back. The next start therefore finds the value
        // missing again and takes the fallback once more.
        QVERIFY(!settings.contains(QStringLiteral("DefaultURL")));
        // "count" holds the highest index and not the number of entries: -1 for none, 0 for one,
        // 99 for a hundred.
        QCOMPARE(storedValues(SettingsKeys::History),
                 (QJsonObject{{QStringLiteral("count"), -1}}));
    }

    void placeAndSizeSurviveARestart()
    {
        store(SettingsKeys::Settings, {{SettingsKeys::WindowLeft, 40}, {SettingsKeys::WindowTop, 30},
                                       {SettingsKeys::WindowWidth, 600}, {SettingsKeys::WindowHeight, 450}});
        auto window = createWindow({QStringLiteral("about:blank")});
        QCOMPARE(window->pos(), QPoint(40, 30));
        QCOMPARE(window->size(), QSize(600, 450));
        // The new place and size differ from the stored ones in all four numbers, so the checks
        // after closing cannot pass on values left over from store().
        window->move(70, 20);
        window->resize(640, 480);
        // The window system may apply a move later than the call; closing before it has arrived
        // could store the old place.
        QTRY_COMPARE(window->pos(), QPoint(70, 20));
        window->close();
        const QJsonObject settings = storedValues(SettingsKeys::Settings);
        QCOMPARE(settings.value(QStringLiteral("WindowLeft")), QJsonValue(70));
        QCOMPARE(settings.value(QStringLiteral("WindowTop")), QJsonValue(20));
        QCOMPARE(settings.value(QStringLiteral("WindowWidth")), QJsonValue(640));
        QCOMPARE(settings.value(QStringLiteral("WindowHeight")), QJsonValue(480));
    }

    void aMaximisedWindowKeepsItsNormalBounds()
    {
        // Closed maximised: the normal bounds are stored, and a value beside them says it
        // was maximised; the next start is maximised over those bounds.
        store(SettingsKeys::Settings, {{SettingsKeys::WindowLeft, 40}, {SettingsKeys::WindowTop, 30},
                                       {SettingsKeys::WindowWidth, 600}, {SettingsKeys::WindowHeight, 450}});
        {
            // The inner block destroys this window before the second one is created, so the second
            // takes its state from the store alone.
            auto window = createWindow({QStringLiteral("about:blank")});
            window->showMaximized();
            QTRY_VERIFY(window->isMaximized());
            window->close();
        }
        QJsonObject settings = storedValues(SettingsKeys::Settings);
        QCOMPARE(settings.value(QStringLiteral("WindowMaximized")), QJsonValue(1));
        // These are the numbers stored at the start; the maximised geometry would show here if
        // closing saved the current bounds.
        QCOMPARE(settings.value(QStringLiteral("WindowLeft")), QJsonValue(40));
        QCOMPARE(settings.value(QStringLiteral("WindowWidth")), QJsonValue(600));

        auto window = createWindow({QStringLiteral("about:blank")});
        QTRY_VERIFY(window->isMaximized());
        // Leaving the maximised state shows whether the second start also set the normal bounds
        // beneath it: 600 x 450 at 40, 30.
        window->showNormal();
        QTRY_VERIFY(!window->isMaximized());
        QTRY_COMPARE(QRect(window->pos(), window->size()), QRect(40, 30, 600, 450));
        window->close();
        settings = storedValues(SettingsKeys::Settings);
        // The value is written back as 0 and not merely left alone; a remaining 1 would make the
        // next start maximised again.
        QCOMPARE(settings.value(QStringLiteral("WindowMaximized")), QJsonValue(0));
    }

    void storedPlaceIsBroughtOntoAScreen_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QRect>("expected"); // an empty one: anywhere wholly on the screen
        QTest::newRow("from a removed monitor on the right")
                << QVariantMap{{SettingsKeys::WindowLeft, 5000}, {SettingsKeys::WindowTop, 10},
                               {SettingsKeys::WindowWidth, 400}, {SettingsKeys::WindowHeight, 300}}
                << QRect();
        // Only the place is stored here, so the size comes from the fallback while the place is
        // corrected.
        QTest::newRow("far above and left")
                << QVariantMap{{SettingsKeys::WindowLeft, -90000}, {SettingsKeys::WindowTop, -90000}}
                << QRect();
        // The largest int plus a width of 300 does not fit in an int, so a right edge worked out
        // in plain int arithmetic would overflow.
        QTest::newRow("extreme numbers")
                << QVariantMap{{SettingsKeys::WindowLeft, std::numeric_limits<int>::max()},
                               {SettingsKeys::WindowTop, std::numeric_limits<int>::min()},
                               {SettingsKeys::WindowWidth, 300}, {SettingsKeys::WindowHeight, 200}}
                << QRect();
        // Without a stored place the window goes to 0, 0. Zero and negative sizes are treated like
        // missing ones.
        QTest::newRow("sizes below 1 keep the design size")
                << QVariantMap{{SettingsKeys::WindowWidth, 0}, {SettingsKeys::WindowHeight, -20}}
                << QRect(0, 0, 855, 605);
        // Each value falls back on its own: the texts "10" and "500" give left 0 and width 855,
        // the integer 12 is still used as the top, and the missing height becomes 605.
        QTest::newRow("values that are not integers are skipped")
                << QVariantMap{{SettingsKeys::WindowLeft, QStringLiteral("10")},
                               {SettingsKeys::WindowWidth, QStringLiteral("500")},
                               {SettingsKeys::WindowTop, 12}}
                << QRect(0, 12, 855, 605);
    }

    void storedPlaceIsBroughtOntoAScreen()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QRect, expected);
        store(SettingsKeys::Settings, stored);
        auto window = createWindow({QStringLiteral("about:blank")});
        const QRect placed(window->pos(), window->size());
        // A default QRect is not valid, which is how a row asks for the looser check against the
        // screen.
        if (expected.isValid()) {
            QCOMPARE(placed, expected);
        } else {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                 .arg(placed.x()).arg(placed.y())
                                                                 .arg(placed.width())
                                                                 .arg(placed.height())));
        }
    }

    // Three places read the same stored address, and their fallbacks differ. For a missing or
    // empty value the home command goes to the maker's address while the start and a new tab go to
    // the search address; for a value that is not text all three use the search address.
    void homePageReaders_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("newTab");
        QTest::addColumn<QString>("home");
        const QString stored = QStringLiteral("http://stored.example/");
        const QString search = FixedAddresses::DefaultStartURL;
        const QString maker = FixedAddresses::ProductSiteURL;
        QTest::newRow("stored text") << QVariant(stored) << stored << stored << stored;
        // An invalid variant makes the test skip store() altogether. The next row's variant is
        // valid, so there the value exists but is empty.
        QTest::newRow("missing") << QVariant() << search << search << maker;
        QTest::newRow("empty") << QVariant(QString()) << search << search << maker;
        // store() writes 7 as an integer, so the value is present with the wrong type.
        QTest::newRow("not text") << QVariant(7) << search << search << search;
    }

    void homePageReaders()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, start);
        QFETCH(QString, newTab);
        QFETCH(QString, home);
        if (stored.isValid())
            store(SettingsKeys::Settings, {{SettingsKeys::DefaultURL, stored}});
        clearBlockedRequests();
        auto window = createWindow();
        QCOMPARE(parts(window).record(0)->URL, start);
        parts(window).command(Command::AddTabAction1)->trigger();
        QCOMPARE(parts(window).record(1)->URL, newTab);
        // The start and the new tab may have asked for the same address already, so the list is
        // emptied to leave only what the home command requests.
        clearBlockedRequests();
        parts(window).command(Command::HomePageAction1)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(blockedRequests().contains(home), 20000);
    }

    void theFirstHundredHistoryEntriesSurvive()
    {
        {
            auto window = createWindow({QStringLiteral("about:blank")});
            parts(window).addressBar()->addItems(numbered(120));
            window->close();
        }
        const QJsonObject history = storedValues(SettingsKeys::History);
        // One hundred entries, named 0 to 99, and the count beside them; of the 120 items the last
        // twenty are dropped.
        QCOMPARE(history.size(), 101);
        QCOMPARE(history.value(QStringLiteral("count")), QJsonValue(99));
        for (int i = 0; i < 100; ++i)
            QCOMPARE(history.value(QString::number(i)).toString(), numbered(100).at(i));

        auto window = createWindow({QStringLiteral("about:blank")});
        QCOMPARE(items(parts(window).addressBar()), numbered(100));
    }

    void anEmptyHistoryStaysEmpty()
    {
        // A count of 2 stands for three entries, 0 to 2.
        store(SettingsKeys::History, {{QStringLiteral("count"), 2}, {QStringLiteral("0"), QStringLiteral("a")},
                                      {QStringLiteral("1"), QStringLiteral("b")},
                                      {QStringLiteral("2"), QStringLiteral("c")}});
        {
            auto window = createWindow({QStringLiteral("about:blank")});
            QCOMPARE(items(parts(window).addressBar()), (QStringList{"a", "b", "c"}));
            parts(window).addressBar()->clear();
            window->close();
        }
        const QJsonObject history = storedValues(SettingsKeys::History);
        QCOMPARE(history.value(QStringLiteral("count")), QJsonValue(-1));
        // The entries of the earlier run stay, unread.
        QCOMPARE(history.value(QStringLiteral("2")).toString(), QStringLiteral("c"));
        // The count of -1 decides: the entries still in the file are not loaded.
        auto window = createWindow({QStringLiteral("about:blank")});
        QCOMPARE(parts(window).addressBar()->count(), 0);
    }

    void restoredHistoryLeavesTheAddressBarText()
    {
        store(SettingsKeys::History, {{QStringLiteral("count"), 0}, {QStringLiteral("0"), QStringLiteral("first.example")}});
        auto window = createWindow({QStringLiteral("about:blank")});
        QCOMPARE(items(parts(window).addressBar()), QStringList{QStringLiteral("first.example")});
        // A combo box that gets its first item while empty makes it current and shows it, so
        // loading the history must not leave that text in the edit field.
        QVERIFY(parts(window).addressBar()->currentText() != QStringLiteral("first.example"));
    }

    void browsedAddressesAreStoredInOrder()
    {
        auto window = createWindow({QStringLiteral("about:blank")});
        const QStringList typed = {server().url(QStringLiteral("/page?title=A")).toString(),
                                   server().url(QStringLiteral("/page?title=B")).toString(),
                                   server().url(QStringLiteral("/page?title=A")).toString(),
                                   server().url(QStringLiteral("/PAGE?title=A")).toString()};
        // Four addresses are browsed and three stored. The repeated A adds nothing and keeps its
        // place at 0, B is 1, and /PAGE differs from the first only in case yet counts as new, at
        // 2.
        for (const QString &text : typed) {
            parts(window).addressBar()->setEditText(text);
            parts(window).command(Command::BrowseAction1)->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(parts(window).addressBar()->isEnabled(), 20000);
        }
        window->close();
        const QJsonObject history = storedValues(SettingsKeys::History);
        QCOMPARE(history.value(QStringLiteral("count")), QJsonValue(2));
        QCOMPARE(history.value(QStringLiteral("0")).toString(), typed.at(0));
        QCOMPARE(history.value(QStringLiteral("1")).toString(), typed.at(1));
        QCOMPARE(history.value(QStringLiteral("2")).toString(), typed.at(3));
    }
};

// A Q_OBJECT class defined in a .cpp file needs the code moc generates for it included here, or
// its meta-object is undefined when linking.
MISTPANE_TEST_MAIN(SettingsTest)
#include "tst_settings.moc"
