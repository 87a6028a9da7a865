// Rules of our own window frame that need no window: where the decoration goes, its font,
// where the sizing border is grabbed and what dragging it does.
#include "appearance/CaptionDecoration.h"
#include "appearance/FrameRules.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

using namespace TestSupport;

// Checks the arithmetic of the window frame by calling static functions with plain numbers and
// comparing the results, without creating a window. Most tests are pairs: a _data slot fills a
// table and the slot of the same name runs once for each row. The rows sit on both sides of each
// limit, so a bound that is off by one pixel fails. Edge sets travel through the tables as int and
// are turned back into Qt::Edges for the call where needed.
class FrameRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void decorationPlacement_data()
    {
        QTest::addColumn<int>("caption");
        QTest::addColumn<int>("edgeWidth");
        QTest::addColumn<int>("edgeHeight");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<int>("cell");

        // The rows fit x = edge width + icon + 6, y = edge height + 3 and cell = caption - 4. Here
        // that is 2 + 16 + 6 = 24, 2 + 3 = 5 and 23 - 4 = 19.
        QTest::newRow("classic metrics") << 23 << 2 << 2 << 16 << QPoint(24, 5) << 19;
        QTest::newRow("our border") << 23 << 4 << 4 << 16 << QPoint(26, 7) << 19;
        QTest::newRow("maximised, no border") << 23 << 0 << 0 << 16 << QPoint(22, 3) << 19;
        QTest::newRow("uneven edges, large icon") << 30 << 3 << 1 << 24 << QPoint(33, 4) << 26;
        // 4 - 4 leaves a cell of 0, a height for which decorationFontForNoCell expects a usable
        // font.
        QTest::newRow("caption no taller than its margins") << 4 << 0 << 0 << 16 << QPoint(22, 3) << 0;
    }

    void decorationPlacement()
    {
        QFETCH(int, caption);
        QFETCH(int, edgeWidth);
        QFETCH(int, edgeHeight);
        QFETCH(int, icon);
        QFETCH(QPoint, position);
        QFETCH(int, cell);

        // The metrics are filled by position: caption, edge width, edge height, icon. All four are
        // int, so a swapped pair would compile.
        const CaptionDecoration::Placement placement =
                CaptionDecoration::placement({caption, edgeWidth, edgeHeight, icon});
        QCOMPARE(placement.position, position);
        QCOMPARE(placement.cellHeight, cell);
        QCOMPARE(CaptionDecoration::text(), QStringLiteral("TARNWICK"));
    }

    void decorationFont_data()
    {
        QTest::addColumn<int>("cell");
        for (int cell : {12, 19, 26, 40})
            QTest::newRow(qPrintable(QString::number(cell))) << cell;
    }

    void decorationFont()
    {
        QFETCH(int, cell);
        const QFont font = CaptionDecoration::font(cell);
        // A QFont only tells what was asked for; QFontInfo tells what the system found, so bold
        // and italic are checked on the real match.
        const QFontInfo matched(font);
        QVERIFY(matched.bold());
        QVERIFY(matched.italic());
        // The hint steers the choice towards a serif face where the named family is missing, which
        // is also why the family is compared only where it is installed.
        QCOMPARE(font.styleHint(), QFont::Serif);
        if (QFontDatabase::families().contains(QStringLiteral("Times New Roman")))
            QCOMPARE(matched.family(), QStringLiteral("Times New Roman"));
        // The size asked for is the whole cell, internal leading included, not the em.
        const QFontMetrics metrics(font);
        // Font heights come in whole pixels and may not hit the cell exactly, so up to 2 pixels
        // less is accepted but never more: for a cell of 19, a height of 17 to 19.
        QVERIFY2(metrics.height() <= cell && metrics.height() >= cell - 2,
                 qPrintable(QStringLiteral("cell %1 for %2").arg(metrics.height()).arg(cell)));
        // The pixel size is the em, which is smaller than the full height from ascent to descent;
        // equal to the cell, it would give letters too tall for it.
        QVERIFY(font.pixelSize() < cell);
    }

    void decorationFontForNoCell()
    {
        // QFont refuses a pixel size of 0 or less, and pixelSize() returns -1 for a font sized in
        // points, so at least 1 shows that a valid size in pixels was set.
        QVERIFY(CaptionDecoration::font(0).pixelSize() >= 1);
        QVERIFY(CaptionDecoration::font(-3).pixelSize() >= 1);
    }

    void edgesAt_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("edges");

        // A 200 x 100 window with a border of 4 and corners reaching 12 along the edges.
        QTest::newRow("client area") << QPoint(100, 50) << 0;
        // The border of 4 covers x from 0 to 3, so 4 already belongs to the client area. On the
        // right it covers 196 to 199, as 200 - 4 = 196.
        QTest::newRow("just inside the left border") << QPoint(4, 50) << 0;
        QTest::newRow("left") << QPoint(0, 50) << int(Qt::LeftEdge);
        QTest::newRow("left, last pixel") << QPoint(3, 50) << int(Qt::LeftEdge);
        QTest::newRow("right") << QPoint(199, 50) << int(Qt::RightEdge);
        QTest::newRow("right, first pixel") << QPoint(196, 50) << int(Qt::RightEdge);
        QTest::newRow("just inside the right border") << QPoint(195, 50) << 0;
        QTest::newRow("top") << QPoint(100, 0) << int(Qt::TopEdge);
        QTest::newRow("bottom") << QPoint(100, 99) << int(Qt::BottomEdge);
        QTest::newRow("top-left corner") << QPoint(0, 0) << int(Qt::TopEdge | Qt::LeftEdge);
        // y = 2 lies in the top band, and x = 11 is still within the 12 pixels of the corner, so
        // both edges are grabbed; at x = 12 only the top is.
        QTest::newRow("top band near the left") << QPoint(11, 2) << int(Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("top band past the corner") << QPoint(12, 2) << int(Qt::TopEdge);
        QTest::newRow("left band near the top") << QPoint(1, 11) << int(Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("left band past the corner") << QPoint(1, 12) << int(Qt::LeftEdge);
        QTest::newRow("top-right corner") << QPoint(199, 0) << int(Qt::TopEdge | Qt::RightEdge);
        QTest::newRow("bottom-left corner") << QPoint(2, 97) << int(Qt::BottomEdge | Qt::LeftEdge);
        // On the far sides the corner is measured from the other end: it starts at x = 200 - 12 =
        // 188 here, and at y = 100 - 12 = 88 in the next row.
        QTest::newRow("bottom band near the right") << QPoint(190, 98) << int(Qt::BottomEdge | Qt::RightEdge);
        QTest::newRow("right band near the bottom") << QPoint(198, 90) << int(Qt::BottomEdge | Qt::RightEdge);
        QTest::newRow("outside") << QPoint(-1, 50) << 0;
        // Rows run from 0 to 99, so y = 100 is the first one below the window and grabs nothing.
        QTest::newRow("outside below") << QPoint(100, 100) << 0;
    }

    void edgesAt()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, edges);
        QCOMPARE(int(FrameRules::edgesAt(QSize(200, 100), pos, QMargins(4, 4, 4, 4), 12)), edges);
    }

    void noBorderNoEdges()
    {
        // The corner reach is still 12, but without a border there is no band for it to extend, so
        // even the very corner gives no edge.
        for (const QPoint pos : {QPoint(0, 0), QPoint(199, 50), QPoint(100, 99)})
            QCOMPARE(int(FrameRules::edgesAt(QSize(200, 100), pos, QMargins(), 12)), 0);
    }

    void resizedGeometry_data()
    {
        QTest::addColumn<int>("edges");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("expected");

        // From (100, 50) 300 x 200, at least 120 x 80, at most 500 x 400.
        const int left = Qt::LeftEdge, right = Qt::RightEdge, top = Qt::TopEdge,
                  bottom = Qt::BottomEdge;
        // Only the movement along the dragged edge counts: the width becomes 300 + 40, and the 9
        // downwards is ignored.
        QTest::newRow("right wider") << right << QPoint(40, 9) << QRect(100, 50, 340, 200);
        QTest::newRow("right narrower") << right << QPoint(-40, 0) << QRect(100, 50, 260, 200);
        // 300 - 250 would be 50, so the width stops at the minimum of 120.
        QTest::newRow("right to the minimum") << right << QPoint(-250, 0) << QRect(100, 50, 120, 200);
        QTest::newRow("right to the maximum") << right << QPoint(400, 0) << QRect(100, 50, 500, 200);
        QTest::newRow("bottom") << bottom << QPoint(7, 30) << QRect(100, 50, 300, 230);
        QTest::newRow("left keeps the right edge") << left << QPoint(-30, 5) << QRect(70, 50, 330, 200);
        // The right edge stays at 100 + 300 = 400. The width is held at 120, so x has to be 400 -
        // 120 = 280; moving x by the full 500 would push the window along.
        QTest::newRow("left to the minimum") << left << QPoint(500, 0) << QRect(280, 50, 120, 200);
        // Asked for 1200 wide and held at 500, so x is 400 - 500 = -100; a negative position is
        // allowed.
        QTest::newRow("left to the maximum") << left << QPoint(-900, 0) << QRect(-100, 50, 500, 200);
        QTest::newRow("top keeps the bottom edge") << top << QPoint(0, 20) << QRect(100, 70, 300, 180);
        // The bottom edge stays at 50 + 200 = 250. With the height held at 80, y is 250 - 80 =
        // 170.
        QTest::newRow("top to the minimum") << top << QPoint(0, 300) << QRect(100, 170, 300, 80);
        QTest::newRow("bottom-right") << (bottom | right) << QPoint(10, 20) << QRect(100, 50, 310, 220);
        // Each direction is worked out by itself: x moves to 110 and the width shrinks to 290,
        // while y moves up to 30 and the height grows to 220.
        QTest::newRow("top-left") << (top | left) << QPoint(10, -20) << QRect(110, 30, 290, 220);
        QTest::newRow("top-right") << (top | right) << QPoint(10, 10) << QRect(100, 60, 310, 190);
        QTest::newRow("no edge") << 0 << QPoint(10, 10) << QRect(100, 50, 300, 200);
    }

    void resizedGeometry()
    {
        QFETCH(int, edges);
        QFETCH(QPoint, delta);
        QFETCH(QRect, expected);
        QCOMPARE(FrameRules::resizedGeometry(QRect(100, 50, 300, 200), Qt::Edges(edges), delta,
                                             QSize(120, 80), QSize(500, 400)),
                 expected);
    }

    void resizedGeometryWithoutMaximum()
    {
        // QWIDGETSIZE_MAX is the maximum Qt gives a widget that has none set, so the limit must
        // not get in the way: 300 + 50 = 350 and 200 + 60 = 260.
        const QSize unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        QCOMPARE(FrameRules::resizedGeometry(QRect(0, 0, 300, 200), Qt::LeftEdge | Qt::TopEdge,
                                             QPoint(-50, -60), QSize(1, 1), unbounded),
                 QRect(-50, -60, 350, 260));
    }

    void cursorFor_data()
    {
        QTest::addColumn<int>("edges");
        QTest::addColumn<int>("shape");
        QTest::newRow("none") << 0 << int(Qt::ArrowCursor);
        QTest::newRow("left") << int(Qt::LeftEdge) << int(Qt::SizeHorCursor);
        QTest::newRow("right") << int(Qt::RightEdge) << int(Qt::SizeHorCursor);
        QTest::newRow("top") << int(Qt::TopEdge) << int(Qt::SizeVerCursor);
        QTest::newRow("bottom") << int(Qt::BottomEdge) << int(Qt::SizeVerCursor);
        // Opposite corners share a cursor, since they are dragged along the same diagonal: FDiag
        // runs from top-left to bottom-right, BDiag along the other one.
        QTest::newRow("top-left") << int(Qt::TopEdge | Qt::LeftEdge) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-right") << int(Qt::BottomEdge | Qt::RightEdge) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right") << int(Qt::TopEdge | Qt::RightEdge) << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom-left") << int(Qt::BottomEdge | Qt::LeftEdge) << int(Qt::SizeBDiagCursor);
    }

    void cursorFor()
    {
        QFETCH(int, edges);
        QFETCH(int, shape);
        QCOMPARE(int(FrameRules::cursorFor(Qt::Edges(edges))), shape);
    }

    void outerSize()
    {
        // Width is 847 + 4 + 4 = 855; height adds the caption as well, 574 + 4 + 4 + 23 = 605.
        QCOMPARE(FrameRules::outerSize(QSize(847, 574), QMargins(4, 4, 4, 4), 23),
                 QSize(855, 605));
        QCOMPARE(FrameRules::outerSize(QSize(847, 574), QMargins(), 23), QSize(847, 597));
        // Four different margins show which ones are added where: left and right give 10 + 1 + 3 =
        // 14, top and bottom 10 + 2 + 4 = 16.
        QCOMPARE(FrameRules::outerSize(QSize(10, 10), QMargins(1, 2, 3, 4), 0), QSize(14, 16));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the generated .moc has to be included after
// it; otherwise its meta-object would be missing at link time.
MISTPANE_TEST_MAIN(FrameRulesTest)
#include "tst_framerules.moc"
