// The main window's three see-through levels: the rules, the level applied at creation
// from the store, the level commands and the level stored at closing.
#include "app/MainUnit.h"
#include "appearance/SeeThroughLevels.h"
#include "appearance/TForm2.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace TestSupport;

namespace {

// The type of the value decides how it is stored: an int as a number, a string as text. An invalid
// QVariant writes no value at all, which stands for a first run.
void storeLevel(const QVariant &level)
{
    TRegistry registry;
    registry.openKey(SettingsKeys::Settings, true);
    if (level.typeId() == QMetaType::Int)
        registry.writeInteger(SettingsKeys::SukeLevel, level.toInt());
    else if (level.typeId() == QMetaType::QString)
        registry.writeString(SettingsKeys::SukeLevel, level.toString());
    registry.closeKey();
}

// Empty if there is no number to read, so a level that was not stored is not mistaken for level 0.
std::optional<qint32> storedLevel()
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    return registry.readInteger(SettingsKeys::SukeLevel);
}

// Lists all checked commands and not just the first: none gives an empty text, and two at once
// would show as "ActionSuke1,ActionSuke2" and fail the comparison.
QString checkedLevels(const TForm1 &window)
{
    QStringList names;
    for (QAction *action : {parts(window).command(Command::ActionSuke1), parts(window).command(Command::ActionSuke2), parts(window).command(Command::ActionSuke3)}) {
        if (action->isChecked())
            names.append(action->objectName());
    }
    return names.join(QLatin1Char(','));
}

} // namespace

// The first tests check the rules by themselves, as plain functions of SeeThroughLevels. The later
// ones follow the same rules through a real window: a level is put in the store, the window is
// created and closed, and opacity, checked command and stored level are compared.
class SeeThroughTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearSettings(); }

    void levelValues()
    {
        QCOMPARE(SeeThroughLevels::alphaBlendValue(0), 214);
        QCOMPARE(SeeThroughLevels::alphaBlendValue(1), 192);
        QCOMPARE(SeeThroughLevels::alphaBlendValue(2), 128);
        // Differs from the values of all three levels, so a window at 210 is one to which no level
        // was applied.
        QCOMPARE(SeeThroughLevels::InitialAlphaBlendValue, 210);
    }

    // An empty stored value and one out of range are different cases: the first gives level 0,
    // while 3, -1 and the lowest number give no level at all.
    void levelToApply_data()
    {
        QTest::addColumn<std::optional<qint32>>("stored");
        QTest::addColumn<std::optional<int>>("level");
        QTest::newRow("unreadable") << std::optional<qint32>() << std::optional<int>(0);
        QTest::newRow("0") << std::optional<qint32>(0) << std::optional<int>(0);
        QTest::newRow("1") << std::optional<qint32>(1) << std::optional<int>(1);
        QTest::newRow("2") << std::optional<qint32>(2) << std::optional<int>(2);
        QTest::newRow("3") << std::optional<qint32>(3) << std::optional<int>();
        QTest::newRow("-1") << std::optional<qint32>(-1) << std::optional<int>();
        QTest::newRow("lowest") << std::optional<qint32>(std::numeric_limits<qint32>::min())
                                << std::optional<int>();
    }

    void levelToApply()
    {
        QFETCH(std::optional<qint32>, stored);
        QFETCH(std::optional<int>, level);
        QCOMPARE(SeeThroughLevels::levelToApply(stored), level);
    }

    // The first level has no column, as it is what remains when neither of the other two is
    // checked. The same answer, 0, covers the case of no checked command.
    void levelToStore_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<bool>("third");
        QTest::addColumn<qint32>("level");
        QTest::newRow("none or the first") << false << false << 0;
        QTest::newRow("second") << true << false << 1;
        QTest::newRow("third") << false << true << 2;
        QTest::newRow("both, the third wins") << true << true << 2;
    }

    void levelToStore()
    {
        QFETCH(bool, second);
        QFETCH(bool, third);
        QFETCH(qint32, level);
        QCOMPARE(SeeThroughLevels::levelToStore(second, third), level);
    }

    // The last column is what closing leaves in the store. An out-of-range 3 shows at 210 with
    // nothing checked and is replaced by 0. The text "2" is not turned into a number: it counts as
    // unreadable, so the window gets level 0 with 214.
    void storedLevelAtCreationAndClosing_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<qint32>("written");
        QTest::newRow("first run") << QVariant() << 214 << "ActionSuke1" << 0;
        QTest::newRow("0") << QVariant(0) << 214 << "ActionSuke1" << 0;
        QTest::newRow("1") << QVariant(1) << 192 << "ActionSuke2" << 1;
        QTest::newRow("2") << QVariant(2) << 128 << "ActionSuke3" << 2;
        QTest::newRow("3") << QVariant(3) << 210 << "" << 0;
        QTest::newRow("-1") << QVariant(-1) << 210 << "" << 0;
        QTest::newRow("5") << QVariant(5) << 210 << "" << 0;
        QTest::newRow("text") << QVariant(QStringLiteral("2")) << 214 << "ActionSuke1" << 0;
    }

    void storedLevelAtCreationAndClosing()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, alpha);
        QFETCH(QString, checked);
        QFETCH(qint32, written);
        storeLevel(stored);
        auto window = createWindow({QStringLiteral("about:blank")});
        QCOMPARE(parts(window).alphaBlendValue(), alpha);
        // Qt takes the opacity from 0 to 1, the level from 0 to 255: 128 becomes 128 / 255, about
        // 0.502.
        QCOMPARE(window->windowOpacity(), alpha / 255.0);
        QCOMPARE(checkedLevels(*window), checked);
        // Both sides are true or false together: the group has no checked command exactly when the
        // expected text is empty.
        QCOMPARE(parts(window).command(Command::ActionSuke1)->actionGroup()->checkedAction() == nullptr, checked.isEmpty());
        // Closing is what stores the level, so the store is read after it.
        window->close();
        QCOMPARE(storedLevel(), written);
    }

    // The second row stores an out-of-range level, so the commands start from a group with nothing
    // checked.
    void levelCommandsSetOpacityAndChecks_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("from the first level") << QVariant(0);
        QTest::newRow("from none checked") << QVariant(3);
    }

    void levelCommandsSetOpacityAndChecks()
    {
        QFETCH(QVariant, stored);
        storeLevel(stored);
        auto window = createWindow({QStringLiteral("about:blank")});
        // The third level is triggered twice in a row: the second time must leave it checked and
        // not switch it off. It also comes last, so that closing stores 2, which neither row
        // started with.
        const struct { QAction *action; int alpha; qint32 stored; } steps[] = {
            {parts(window).command(Command::ActionSuke3), 128, 2}, {parts(window).command(Command::ActionSuke3), 128, 2},
            {parts(window).command(Command::ActionSuke2), 192, 1}, {parts(window).command(Command::ActionSuke1), 214, 0},
            {parts(window).command(Command::ActionSuke3), 128, 2},
        };
        for (const auto &step : steps) {
            step.action->trigger();
            QCOMPARE(parts(window).alphaBlendValue(), step.alpha);
            QCOMPARE(window->windowOpacity(), step.alpha / 255.0);
            QCOMPARE(checkedLevels(*window), step.action->objectName());
            // The inner layer window stays opaque at every level.
            QCOMPARE(parts(window).innerWindow()->windowOpacity(), 1.0);
        }
        window->close();
        QCOMPARE(storedLevel(), 2);
    }

    // The submenu's own item runs its command as it opens, and nothing else runs inside
    // that: what was queued meanwhile waits for the event loop.
    void levelSubmenuItemRunsNothingQueuedInsideTheMenu()
    {
        auto window = createWindow({QStringLiteral("about:blank")});
        // A level other than the first, so that the checks at the end would notice if opening the
        // submenu changed it.
        parts(window).command(Command::ActionSuke2)->trigger();
        bool ran = false;
        // A timer of 0 fires when the event loop next runs. If opening the menu ran the loop, ran
        // would already be true right after popup().
        QTimer::singleShot(0, this, [&ran] { ran = true; });
        QSignalSpy executed(parts(window).command(Command::ActionSukeGuai), &QAction::triggered);
        auto *levels = parts(window).settingsMenu()->findChild<QMenu *>(QStringLiteral("N1"));
        QVERIFY(levels);
        // popup() shows the menu and returns, unlike exec(), which runs a loop of its own until
        // the menu closes. The item's command must have run once by the time it returns.
        levels->popup(window->mapToGlobal(QPoint(10, 10)));
        QCOMPARE(executed.size(), 1);
        QVERIFY(!ran);
        // This wait runs the event loop, so the queued call gets its turn now.
        QTRY_VERIFY(ran);
        levels->hide();
        QCOMPARE(parts(window).alphaBlendValue(), 192);
        QCOMPARE(checkedLevels(*window), QStringLiteral("ActionSuke2"));
    }
};

MISTPANE_TEST_MAIN(SeeThroughTest)
#include "tst_seethrough.moc"
