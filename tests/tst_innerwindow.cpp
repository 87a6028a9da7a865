// The inner layer window: its painting, pixel by pixel, the pattern commands, following
// the main window, and the pattern index read at creation and stored at closing.
#include "app/MainUnit.h"
#include "appearance/InnerPattern.h"
#include "appearance/TForm2.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QWebEnginePage>

using namespace TestSupport;

namespace {

// Spelled out as numbers, not read from InnerPattern, so that a change of its table fails
// fillColours and flatFills.
const QColor WaterBlue(155, 248, 255);
const QColor Pink(255, 164, 219);

// The type of the QVariant chooses what is stored: an int becomes an integer, a string stays text.
// An empty QVariant writes no value, which is how the "first run" row gets a store without the
// index.
void storeInnerType(const QVariant &index)
{
    TRegistry registry;
    registry.openKey(SettingsKeys::Settings, true);
    if (index.typeId() == QMetaType::Int)
        registry.writeInteger(SettingsKeys::InnerType, index.toInt());
    else if (index.typeId() == QMetaType::QString)
        registry.writeString(SettingsKeys::InnerType, index.toString());
    registry.closeKey();
}

// Left optional on purpose of the comparisons: an empty optional equals no number, so a match also
// proves that closing wrote a value.
std::optional<qint32> storedInnerType()
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    return registry.readInteger(SettingsKeys::InnerType);
}

// The pattern alone, as FormPaint leaves it, without the status bar on top.
QImage paintedPattern(TForm2 &form)
{
    // RGB32 has no transparency, so pixel() gives opaque values that can be compared directly with
    // QColor::rgb().
    QImage image(form.size(), QImage::Format_RGB32);
    // No test expects black, so a pixel the form leaves unpainted counts as wrong.
    image.fill(Qt::black);
    // Empty flags leave out the default drawing of the children, which is what keeps the status
    // bar out. The form need not be shown for this.
    form.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The first row whose pixels are not all of the colour the row should have, or -1.
int firstWrongRow(const QImage &image, const std::function<QColor(int row)> &expected)
{
    // The expected colour is asked for once per row, then every pixel of the row must match it
    // exactly.
    for (int y = 0; y < image.height(); ++y) {
        const QRgb want = expected(y).rgb();
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != want)
                return y;
        }
    }
    // An image without rows ends here too, so the size needs a check of its own where it matters.
    return -1;
}

// Names every checked command of the group, joined by commas. None checked gives an empty string
// and two give both names, so a comparison with one name also proves that exactly one is checked.
QString checkedInner(const TForm1 &window)
{
    QStringList names;
    for (QAction *action : parts(window).command(Command::InnerNone)->actionGroup()->actions()) {
        if (action->isChecked())
            names.append(action->objectName());
    }
    return names.join(QLatin1Char(','));
}

} // namespace

// The first tests ask InnerPattern and a TForm2 without a main window; from
// storedIndexAtCreationAndClosing on, a whole TForm1 is driven through its commands and the stored
// index.
class InnerWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every data row as well, so no row sees the index that the closing
    // window of the row before has stored.
    void init() { clearSettings(); }

    void fillColours_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<bool>("stripes");
        QTest::newRow("none") << 0 << QColor(Qt::white) << false;
        QTest::newRow("water blue") << 1 << WaterBlue << false;
        QTest::newRow("pink") << 2 << Pink << false;
        // The stripes have a white fill of their own; the bands come on top of it.
        QTest::newRow("stripes") << 3 << QColor(Qt::white) << true;
        // The invalid QColor stands for "no colour", expected on both sides of the table.
        QTest::newRow("-1") << -1 << QColor() << false;
        QTest::newRow("4") << 4 << QColor() << false;
        QTest::newRow("7") << 7 << QColor() << false;
    }

    void fillColours()
    {
        QFETCH(int, index);
        QFETCH(QColor, fill);
        QFETCH(bool, stripes);
        // value_or turns a missing colour into the invalid QColor, which differs from white, so
        // "no fill" and "white fill" can't be mixed up.
        QCOMPARE(InnerPattern::fillColour(index).value_or(QColor()), fill);
        QCOMPARE(InnerPattern::hasStripes(index), stripes);
    }

    void stripeBands_data()
    {
        QTest::addColumn<int>("height");
        // Tops start at 16 and go up by 32, and height / 32 + 2 of them are expected. For 100 that
        // is 3 + 2 = 5, the last two, at 112 and 144, lying wholly below the area.
        QTest::addColumn<QList<int>>("tops");
        QTest::newRow("0") << 0 << QList<int>{16, 48};
        QTest::newRow("31") << 31 << QList<int>{16, 48};
        QTest::newRow("32") << 32 << QList<int>{16, 48, 80};
        QTest::newRow("100") << 100 << QList<int>{16, 48, 80, 112, 144};
    }

    void stripeBands()
    {
        QFETCH(int, height);
        QFETCH(QList<int>, tops);
        const QList<QRect> bands = InnerPattern::stripeBands(300, height);
        // Compared first: a failure leaves the function, so the loop can't index past the end of
        // tops.
        QCOMPARE(bands.size(), tops.size());
        for (int i = 0; i < bands.size(); ++i)
            QCOMPARE(bands.at(i), QRect(0, tops.at(i), 300, 16));
    }

    void paintsBandsRowByRow_data()
    {
        // The heights cut the pattern at different places: 100 ends in white (rows 96 to 99), 31
        // one row before the first band is complete, and 300 in the white after the ninth band.
        QTest::addColumn<int>("height");
        QTest::newRow("client height 100") << 100;
        QTest::newRow("client height 31") << 31;
        QTest::newRow("client height 300") << 300;
    }

    void paintsBandsRowByRow()
    {
        QFETCH(int, height);
        TForm2 form(nullptr);
        form.Inner = InnerPattern::DarkBlueStripe;
        form.resize(137, height);
        const QImage image = paintedPattern(form);
        QCOMPARE(image.size(), QSize(137, height));
        // Rows 0 to 15 are white, 16 to 31 navy, and row 32 is white again.
        const int wrong = firstWrongRow(image, [](int y) {
            return y % 32 >= 16 ? QColor(0, 0, 160) : QColor(255, 255, 255);
        });
        QCOMPARE(wrong, -1);

        // Shown as a whole, the status bar covers the bottom 19 rows.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage shown = form.grab().toImage();
        QCOMPARE(form.StatusBar1->geometry(), QRect(0, height - 19, 137, 19));
        // One column is enough here, as the check above has shown each row to be of one colour. At
        // height 31 only rows 0 to 11 are left to compare.
        for (int y = 0; y < height - 19; ++y)
            QCOMPARE(QColor(shown.pixel(68, y)), image.pixelColor(68, y));
    }

    void flatFills_data()
    {
        QTest::addColumn<QList<int>>("painted"); // the indexes of the paints before
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("none") << QList<int>() << 0 << QColor(Qt::white);
        QTest::newRow("water blue") << QList<int>() << 1 << WaterBlue;
        QTest::newRow("pink") << QList<int>() << 2 << Pink;
        // An index outside the table keeps the previous fill, white on the first paint.
        QTest::newRow("5 on the first paint") << QList<int>() << 5 << QColor(Qt::white);
        QTest::newRow("-1 on the first paint") << QList<int>() << -1 << QColor(Qt::white);
        QTest::newRow("9 after water blue") << QList<int>{1} << 9 << WaterBlue;
        QTest::newRow("9 after pink") << QList<int>{2} << 9 << Pink;
        // The stripes leave the canvas navy.
        QTest::newRow("9 after stripes") << QList<int>{3} << 9 << QColor(0, 0, 160);
    }

    void flatFills()
    {
        QFETCH(QList<int>, painted);
        QFETCH(int, index);
        QFETCH(QColor, fill);
        TForm2 form(nullptr);
        QCOMPARE(form.Inner, 0);
        form.resize(64, 100);
        // Each earlier index is painted, not just set, because it is the paint that leaves its
        // fill behind. The image is not needed.
        for (int before : painted) {
            form.Inner = before;
            paintedPattern(form);
        }
        form.Inner = index;
        QCOMPARE(firstWrongRow(paintedPattern(form), [&](int) { return fill; }), -1);
    }

    void storedIndexAtCreationAndClosing_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("inner");
        // Visibility goes by the sign, not by the table: 5 and 7 are shown, 0 and -1 are not.
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<qint32>("written");
        QTest::newRow("first run") << QVariant() << 0 << false << "InnerNone" << 0;
        QTest::newRow("0") << QVariant(0) << 0 << false << "InnerNone" << 0;
        QTest::newRow("1") << QVariant(1) << 1 << true << "InnerWaterBlue" << 1;
        QTest::newRow("2") << QVariant(2) << 2 << true << "InnerPink" << 2;
        QTest::newRow("3") << QVariant(3) << 3 << true << "InnerDarkBlueStripe" << 3;
        // Outside the table no command is checked: "なし" keeps the check it was built with.
        QTest::newRow("7") << QVariant(7) << 7 << true << "InnerNone" << 7;
        QTest::newRow("5") << QVariant(5) << 5 << true << "InnerNone" << 5;
        QTest::newRow("-1") << QVariant(-1) << -1 << false << "InnerNone" << -1;
        // The text "2" is not converted: it reads as 0, and closing replaces it with the integer
        // 0.
        QTest::newRow("text") << QVariant(QStringLiteral("2")) << 0 << false << "InnerNone" << 0;
    }

    void storedIndexAtCreationAndClosing()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, inner);
        QFETCH(bool, visible);
        QFETCH(QString, checked);
        QFETCH(qint32, written);
        // Has to come before the window is created, which is when the index is read.
        storeInnerType(stored);
        auto window = createWindow({QStringLiteral("about:blank")});
        QVERIFY(parts(window).innerWindow());
        QCOMPARE(parts(window).innerWindow()->Inner, inner);
        // Shown once the first page is in (here refused, as every outside address is).
        QWebEnginePage *page = parts(window).view(0)->Browser();
        // A page that has not started is not loading either, so its address must be there as well.
        QTRY_VERIFY(!page->url().isEmpty() && !page->isLoading());
        // The load's end is told in the event it came with; what it shows comes with it.
        QTRY_COMPARE(parts(window).innerWindow()->isVisible(), visible);
        // The form starts hidden, so the wait above passes at once where it should stay hidden.
        // Running the pending events gives a late show the chance to be noticed.
        QCoreApplication::processEvents();
        QCOMPARE(parts(window).innerWindow()->isVisible(), visible);
        QCOMPARE(checkedInner(*window), checked);
        // Aligned at creation whether shown or not, when the window had no frame yet; only
        // a shown one follows the frame that showing adds.
        if (visible)
            QTRY_COMPARE(parts(window).innerWindow()->geometry(), window->frameGeometry());
        else
            QCOMPARE(parts(window).innerWindow()->geometry(), QRect(QPoint(0, 0), QSize(855, 605)));
        // Shown although no pattern belongs to it: the first paint leaves it white, as in
        // flatFills.
        if (inner == 5) {
            QVERIFY(QTest::qWaitForWindowExposed(parts(window).innerWindow()));
            const QImage image = paintedPattern(*parts(window).innerWindow());
            QCOMPARE(firstWrongRow(image, [](int) { return QColor(Qt::white); }), -1);
        }
        // The QPointer turns null when the form is deleted, which must have happened by the time
        // close() returns.
        const QPointer<TForm2> form = parts(window).innerWindow();
        window->close();
        QVERIFY(form.isNull());
        QCOMPARE(storedInnerType(), written);
    }

    void patternCommands()
    {
        auto window = createWindow({QStringLiteral("about:blank")});
        // Active before the first step, so that the focus changes recorded below come from the
        // commands.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        TForm2 *form = parts(window).innerWindow();
        // The order matters: stripes follow "InnerNone" so that one step shows the form from
        // hidden, and the last step leaves index 3 for the checks after the loop.
        const struct { QAction *action; int inner; bool visible; } steps[] = {
            {parts(window).command(Command::InnerPink), 2, true}, {parts(window).command(Command::InnerWaterBlue), 1, true},
            {parts(window).command(Command::InnerDarkBlueStripe), 3, true}, {parts(window).command(Command::InnerNone), 0, false},
            {parts(window).command(Command::InnerDarkBlueStripe), 3, true},
        };
        for (const auto &step : steps) {
            // A new spy for each step, set before the trigger, since the focus may move while the
            // command runs and earlier steps must not count.
            QSignalSpy focus(qApp, &QGuiApplication::focusWindowChanged);
            step.action->trigger();
            QCOMPARE(form->Inner, step.inner);
            QCOMPARE(form->isVisible(), step.visible);
            QCOMPARE(checkedInner(*window), step.action->objectName());
            if (!step.visible)
                continue;
            // The inner window takes the focus, then hands it back: the main window ends
            // up active, in front of it.
            const auto innerHadTheFocus = [&] {
                return std::any_of(focus.cbegin(), focus.cend(), [&](const QList<QVariant> &change) {
                    return change.first().value<QWindow *>() == form->windowHandle();
                });
            };
            // Waited for first: the main window was active before the step, so the next check
            // alone could pass before anything had happened.
            QTRY_VERIFY(innerHadTheFocus());
            QTRY_COMPARE(QApplication::activeWindow(), window.get());
        }
        // A click on the pattern does nothing.
        QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(form->Inner, 3);
        QVERIFY(form->isVisible());
        window->close();
        QCOMPARE(storedInnerType(), 3);
    }

    void followsTheMainWindowOnlyWhileShown()
    {
        auto window = createWindow({QStringLiteral("about:blank")});
        TForm2 *form = parts(window).innerWindow();
        parts(window).command(Command::InnerDarkBlueStripe)->trigger();

        window->move(40, 30);
        QTRY_COMPARE(form->geometry(), window->frameGeometry());
        window->resize(700, 330);
        QTRY_COMPARE(form->geometry(), window->frameGeometry());
        // Grown, it paints more bands: the ninth lies at rows 272 to 287.
        const QImage grown = paintedPattern(*form);
        QCOMPARE(grown.height(), window->frameGeometry().height());
        // The ninth top is 16 + 8 * 32 = 272; row 288 is 9 * 32, where white begins again.
        QCOMPARE(grown.pixelColor(10, 272), QColor(0, 0, 160));
        QCOMPARE(grown.pixelColor(10, 288), QColor(Qt::white));

        const QRect lastAligned = form->geometry();
        parts(window).command(Command::InnerNone)->trigger();
        window->move(90, 60);
        window->resize(650, 300);
        // The main window must have arrived before the form is looked at, or an unmoved form would
        // prove nothing.
        QTRY_COMPARE(window->frameGeometry(), QRect(90, 60, 650, 300));
        QCOMPARE(form->geometry(), lastAligned);

        // Shown again over the window as it is now, not at its old place.
        parts(window).command(Command::InnerWaterBlue)->trigger();
        // Compared without waiting: the form has to be aligned by the time the command returns.
        QCOMPARE(form->geometry(), window->frameGeometry());
        window->move(100, 70);
        QTRY_COMPARE(form->geometry(), window->frameGeometry());
    }

    void goesWithTheMainWindow()
    {
        storeInnerType(2);
        auto window = createWindow({QStringLiteral("about:blank")});
        const QPointer<TForm2> form = parts(window).innerWindow();
        QTRY_VERIFY(form && form->isVisible());
        // Without a parent Qt does not delete the form along with the window, so the main window
        // has to see to it.
        QCOMPARE(form->parent(), nullptr);
        window.reset(); // destroyed without being closed
        QVERIFY(form.isNull());
    }

    void storedPatternWaitsForTheStartPage_data()
    {
        QTest::addColumn<int>("pageMs");
        QTest::newRow("a page") << 0;
        QTest::newRow("a page slower than the latest moment") << 3000;
    }

    void storedPatternWaitsForTheStartPage()
    {
        // The window's first show would hold up the first page's request.
        QFETCH(int, pageMs);
        storeInnerType(3);
        const QString start = server().url(QStringLiteral("/slow?title=T&ms=%1").arg(pageMs)).toString();
        QElapsedTimer clock;
        clock.start();
        // Built directly, so that the form can be checked and the load's end connected before the
        // window is shown.
        auto window = std::make_unique<TForm1>(profile(), QStringList{start});
        TForm2 *form = parts(window).innerWindow();
        QVERIFY(!form->isVisible());
        bool shownAtLoadEnd = false;
        // -1 means that the load has not ended yet.
        qint64 loadEndAt = -1;
        connect(parts(window).view(0), &TChromium::OnLoadEnd, form, [&] {
            // Noted at the very end of the load, which tells afterwards which of the two came
            // first.
            shownAtLoadEnd = form->isVisible();
            loadEndAt = clock.elapsed();
        });
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible(), 5000);
        QCOMPARE(form->geometry(), window->frameGeometry());
        if (pageMs == 0) {
            QVERIFY(loadEndAt >= 0);
            if (loadEndAt < 900) // else the latest moment may have come first
                QVERIFY(!shownAtLoadEnd);
        } else {
            // The form is visible while the page still loads, so it did not wait for the end. The
            // load is then awaited, because shownAtLoadEnd is set only there.
            QVERIFY(parts(window).view(0)->Browser()->isLoading());
            QVERIFY(waitForLoad(parts(window).view(0), start));
            QVERIFY(shownAtLoadEnd);
        }
    }
};

MISTPANE_TEST_MAIN(InnerWindowTest)
#include "tst_innerwindow.moc"
