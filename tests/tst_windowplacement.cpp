// The main window's stored place is kept while a screen shows enough of it, and moved onto
// the first screen otherwise.
#include "app/WindowPlacement.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QTest>

// Runs WindowPlacement::placeOnScreens over tables of stored window rectangles and screen layouts.
// Qt Test pairs each test with the function of the same name ending in _data and runs the test
// once per row, so the column names and types there must match the QFETCH lines. The first pair
// compares exact rectangles. The second feeds numbers at the limits of qint32 and checks only that
// the result is a valid rectangle touching the screen.
class WindowPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void placeOnScreens_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("placed");
        // The two screens share an edge: the first covers x 0 to 1919 and the second starts at
        // 1920.
        const QRect primary(0, 0, 1920, 1040);
        const QRect right(1920, 0, 1280, 1024);
        const QList<QRect> one{primary};
        const QList<QRect> two{primary, right};
        QTest::newRow("first run") << QRect(0, 0, 847, 574) << one << QRect(0, 0, 847, 574);
        QTest::newRow("inside") << QRect(100, 80, 800, 600) << one << QRect(100, 80, 800, 600);
        QTest::newRow("on the second screen") << QRect(2100, 100, 800, 600) << two
                                              << QRect(2100, 100, 800, 600);
        // 420 pixels of the width lie on the first screen and 380 on the second, so the window
        // stays where it is.
        QTest::newRow("across both screens") << QRect(1500, 100, 800, 600) << two
                                             << QRect(1500, 100, 800, 600);
        // The left edge becomes 1920 - 800 = 1120, flush with the right side of the remaining
        // screen; the top already fits and is kept.
        QTest::newRow("second screen removed") << QRect(2100, 100, 800, 600) << one
                                               << QRect(1120, 100, 800, 600);
        QTest::newRow("far left") << QRect(-5000, 300, 800, 600) << one
                                  << QRect(0, 300, 800, 600);
        QTest::newRow("far above") << QRect(200, -3000, 800, 600) << one
                                   << QRect(200, 0, 800, 600);
        QTest::newRow("below the bottom") << QRect(200, 1100, 800, 600) << one
                                          << QRect(200, 440, 800, 600);
        // 1920 - 1870 and 1040 - 990 both leave exactly 50 pixels, the least that counts as
        // enough; the next row has one pixel less in width and is moved.
        QTest::newRow("50 pixels showing stay") << QRect(1870, 990, 800, 600) << one
                                                << QRect(1870, 990, 800, 600);
        QTest::newRow("49 pixels showing move") << QRect(1871, 100, 800, 600) << one
                                                << QRect(1120, 100, 800, 600);
        // Only 20 pixels can ever show here, so a window smaller than the 50 pixel minimum must
        // count as visible when all of it is.
        QTest::newRow("a small window wholly showing") << QRect(1900, 1020, 20, 20) << one
                                                       << QRect(1900, 1020, 20, 20);
        // Size is cut to the screen only when the window has to be moved; the next row shows an
        // oversized window keeping its size.
        QTest::newRow("larger than the screen, off it") << QRect(5000, 5000, 3000, 2000) << one
                                                        << QRect(0, 0, 1920, 1040);
        QTest::newRow("larger than the screen, on it") << QRect(-100, -100, 3000, 2000) << one
                                                       << QRect(-100, -100, 3000, 2000);
        // The screen ends at x = 0, so the window goes to 0 - 400 = -400, and its top to the
        // screen's own top, 200.
        QTest::newRow("screen away from the origin")
                << QRect(0, 0, 400, 300) << QList<QRect>{QRect(-1280, 200, 1280, 800)}
                << QRect(-400, 200, 400, 300);
        // With nothing to place it on, the stored rectangle comes back unchanged.
        QTest::newRow("no screen at all") << QRect(9000, 9000, 400, 300) << QList<QRect>{}
                                          << QRect(9000, 9000, 400, 300);
    }

    void placeOnScreens()
    {
        QFETCH(QRect, stored);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, placed);
        QCOMPARE(WindowPlacement::placeOnScreens(stored.left(), stored.top(), stored.width(),
                                                 stored.height(), screens),
                 placed);
    }

    void extremeNumbersDoNotOverflow_data()
    {
        QTest::addColumn<qint32>("left");
        QTest::addColumn<qint32>("top");
        QTest::addColumn<qint32>("width");
        QTest::addColumn<qint32>("height");
        constexpr qint32 high = std::numeric_limits<qint32>::max();
        constexpr qint32 low = std::numeric_limits<qint32>::min();
        QTest::newRow("highest everywhere") << high << high << high << high;
        QTest::newRow("lowest everywhere") << low << low << low << low;
        QTest::newRow("lowest place, highest size") << low << low << high << high;
        QTest::newRow("zero size") << 10 << 10 << 0 << 0;
    }

    void extremeNumbersDoNotOverflow()
    {
        QFETCH(qint32, left);
        QFETCH(qint32, top);
        QFETCH(qint32, width);
        QFETCH(qint32, height);
        // The numbers are passed on singly because QRect stores its right edge as left + width -
        // 1, which would already overflow for the highest values.
        const QRect screen(0, 0, 1024, 768);
        const QRect placed = WindowPlacement::placeOnScreens(left, top, width, height, {screen});
        // isValid() needs a width and height above zero, so the zero and negative sizes must have
        // been replaced.
        QVERIFY(placed.isValid());
        QVERIFY2(placed.intersects(screen), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(placed.x()).arg(placed.y())
                                                               .arg(placed.width())
                                                               .arg(placed.height())));
    }
};

MISTPANE_TEST_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
