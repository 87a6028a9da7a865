// The main window's own frame: the caption bar with its decoration and buttons, and the
// sizing border, driven through the window as the platform delivers input. The offscreen
// platform has no window manager, so the frame moves and resizes the window itself.
#include "app/MainUnit.h"
#include "app/Startup.h"
#include "appearance/CaptionBar.h"
#include "appearance/CaptionDecoration.h"
#include "appearance/WindowFrame.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace TestSupport;

namespace {

// Pixels of exactly this colour inside the rectangle.
int countColor(const QImage &image, const QRect &area, QRgb color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (color & 0xffffff);
    return count;
}

// The bounding box of the pixels of exactly this colour.
QRect boundsOfColor(const QImage &image, QRgb color)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (color & 0xffffff))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class CaptionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> m_window;
    CaptionBar *m_caption = nullptr;
    const QRect m_start{100, 80, 700, 450};

    QWindow *handle() const { return m_window->windowHandle(); }

    QToolButton *button(const char *name) const
    {
        return m_caption->findChild<QToolButton *>(QLatin1String(name));
    }

    // A click on the button as the platform delivers it: at its place in the window.
    void clickButton(const char *name)
    {
        QToolButton *target = button(name);
        QVERIFY(target);
        const QPoint inWindow = target->mapTo(m_window.get(), target->rect().center());
        QCOMPARE(m_window->childAt(inWindow), target);
        QTest::mouseClick(handle(), Qt::LeftButton, {}, inWindow);
    }

    // A press, one move and a release with the pointer travelling by delta on the screen,
    // however the window moves under it.
    void drag(const QPoint &from, const QPoint &delta)
    {
        const QPoint target = handle()->mapToGlobal(from) + delta;
        QTest::mousePress(handle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(handle(), handle()->mapFromGlobal(target));
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, handle()->mapFromGlobal(target));
    }

    QImage grabCaption() const { return m_caption->grab().toImage(); }

    // What the window shows of the caption bar now, as last painted.
    QImage shownCaption() const
    {
        const QPoint at = m_caption->mapTo(m_window.get(), QPoint(0, 0));
        return m_window->screen()
                ->grabWindow(m_window->winId(), at.x(), at.y(), m_caption->width(),
                             m_caption->height())
                .toImage();
    }

    // Where the decoration's cell lies in the caption bar.
    QRect decorationCell() const
    {
        const CaptionDecoration::CaptionMetrics metrics = m_caption->metrics();
        const CaptionDecoration::Placement placement = CaptionDecoration::placement(metrics);
        const QFontMetrics font(CaptionDecoration::font(placement.cellHeight));
        return QRect(placement.position - QPoint(metrics.edgeWidth, metrics.edgeHeight),
                     QSize(font.horizontalAdvance(CaptionDecoration::text()), placement.cellHeight));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Startup::applyVisualStyle(QStringLiteral("Mistpane"), nullptr));
        clearSettings();
        m_window = createWindow({server().url(QStringLiteral("/page?title=Frame")).toString()});
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_caption = qobject_cast<CaptionBar *>(m_window->menuWidget());
        QVERIFY(m_caption);
    }

    void cleanupTestCase() { m_window.reset(); }

    void init()
    {
        // Every test starts from a normal, active window at a known place.
        if (m_window->isMaximized() || m_window->isMinimized())
            m_window->showNormal();
        if (WindowFrame::of(m_window.get())->maximized())
            WindowFrame::of(m_window.get())->toggleMaximized();
        QTRY_VERIFY(!WindowFrame::of(m_window.get())->maximized());
        m_window->setGeometry(m_start);
        QTRY_COMPARE(m_window->geometry(), m_start);
        m_window->activateWindow();
        QTRY_VERIFY(m_window->isActiveWindow());
    }

    void framelessWithEmptyCaption()
    {
        QVERIFY(m_window->windowFlags().testFlag(Qt::FramelessWindowHint));
        // The title is for task switchers; the caption bar itself shows no text.
        QVERIFY(m_window->windowTitle().endsWith(QLatin1String("Mistpane")));
        QCOMPARE(m_caption->objectName(), QStringLiteral("CaptionBar"));
        for (const char *name : {"MinimizeButton", "MaximizeButton", "CloseButton"}) {
            QVERIFY2(button(name), name);
            QCOMPARE(button(name)->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(m_window->contentsMargins(), QMargins(4, 4, 4, 4));
        QCOMPARE(m_caption->geometry(), QRect(4, 4, m_start.width() - 8, CaptionBar::Height));
    }

    void clientAreaKeepsItsDesignSizeAtCreation()
    {
        clearSettings();
        std::unique_ptr<TForm1> fresh = createWindow();
        QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
        // The caption bar and the border are outside the client area: the window's outer
        // size is what grows.
        QCOMPARE(fresh->size(), QSize(847 + 8, 574 + CaptionBar::Height + 8));
        QCOMPARE(fresh->pos(), QPoint(0, 0));
        QCOMPARE(fresh->frameGeometry(), fresh->geometry());
        const QRect client(fresh->centralWidget()->geometry().topLeft(),
                           fresh->statusBar()->geometry().bottomRight());
        QCOMPARE(client.size(), QSize(847, 574));
        QCOMPARE(client.topLeft(), QPoint(4, 4 + CaptionBar::Height));
    }

    void decorationFollowsActivation()
    {
        const QColor active = m_caption->palette().color(QPalette::Active, QPalette::WindowText);
        const QColor inactive =
                m_caption->palette().color(QPalette::Inactive, QPalette::WindowText);
        QVERIFY(active != inactive);
        const QRect cell = decorationCell();

        QCOMPARE(m_caption->decorationColor(), active);
        QTRY_VERIFY(countColor(shownCaption(), cell, active.rgb()) > 30);
        QCOMPARE(countColor(shownCaption(), cell, inactive.rgb()), 0);

        // Another window of the program takes the activation.
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        other.resize(120, 80);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        QVERIFY(!m_window->isActiveWindow());
        QCOMPARE(m_caption->decorationColor(), inactive);
        // Repainted in the inactive colour without anything else asking for it.
        QTRY_VERIFY(countColor(shownCaption(), cell, inactive.rgb()) > 30);
        QCOMPARE(countColor(shownCaption(), cell, active.rgb()), 0);

        m_window->activateWindow();
        QTRY_VERIFY(m_window->isActiveWindow());
        QTRY_VERIFY(countColor(shownCaption(), cell, active.rgb()) > 30);
        QCOMPARE(countColor(shownCaption(), cell, inactive.rgb()), 0);
    }

    void decorationSitsRightOfTheIcon()
    {
        // The caption bar starts at the border's edge; the text at edge + icon + 6, edge + 3
        // in window coordinates, its cell the caption's height less 4.
        const CaptionDecoration::CaptionMetrics metrics = m_caption->metrics();
        QCOMPARE(metrics.edgeWidth, 4);
        QCOMPARE(metrics.edgeHeight, 4);
        QCOMPARE(metrics.captionHeight, 23);
        QCOMPARE(metrics.smallIconWidth, 16);
        const QColor active = m_caption->palette().color(QPalette::Active, QPalette::WindowText);
        const QRect text = boundsOfColor(grabCaption(), active.rgb())
                                   .translated(m_caption->mapTo(m_window.get(), QPoint(0, 0)));
        QVERIFY2(text.left() >= 26 - 1 && text.left() <= 26 + 3, qPrintable(QString::number(text.left())));
        QVERIFY2(text.top() >= 7 && text.bottom() < 7 + 19, qPrintable(QString::number(text.top())));
        // The whole word is drawn, well past its first letters.
        QVERIFY(text.width() > QFontMetrics(CaptionDecoration::font(19)).horizontalAdvance(
                        QStringLiteral("TARNWI")));
    }

    void dragOnTheCaptionMovesTheWindow()
    {
        // There is no window manager here to take the move over.
        QVERIFY(!handle()->startSystemMove());
        const QPoint grip = m_caption->mapTo(m_window.get(), QPoint(300, 12));
        QCOMPARE(m_window->childAt(grip), m_caption);
        drag(grip, QPoint(40, 30));
        QTRY_COMPARE(m_window->pos(), m_start.topLeft() + QPoint(40, 30));
        QCOMPARE(m_window->size(), m_start.size());
    }

    void smallWobbleIsNoMove()
    {
        const QPoint grip = m_caption->mapTo(m_window.get(), QPoint(300, 12));
        drag(grip, QPoint(2, 1));
        QVERIFY(queuedCallsHaveRun());
        QCOMPARE(m_window->geometry(), m_start);
    }

    void dragOnTheBorderResizes_data()
    {
        QTest::addColumn<QPoint>("grip");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("expected");

        const int w = m_start.width(), h = m_start.height();
        QTest::newRow("right") << QPoint(w - 2, h / 2) << QPoint(50, 17)
                               << QRect(100, 80, w + 50, h);
        QTest::newRow("bottom") << QPoint(w / 2, h - 1) << QPoint(-9, 40)
                                << QRect(100, 80, w, h + 40);
        QTest::newRow("left") << QPoint(1, h / 2) << QPoint(-30, 0) << QRect(70, 80, w + 30, h);
        QTest::newRow("top") << QPoint(w / 2, 0) << QPoint(0, 25) << QRect(100, 105, w, h - 25);
        QTest::newRow("bottom-right corner") << QPoint(w - 1, h - 1) << QPoint(20, 30)
                                             << QRect(100, 80, w + 20, h + 30);
        QTest::newRow("top-left corner") << QPoint(2, 2) << QPoint(-10, -20)
                                         << QRect(90, 60, w + 10, h + 20);
        QTest::newRow("top-right, along the top") << QPoint(w - 10, 1) << QPoint(15, 5)
                                                  << QRect(100, 85, w + 15, h - 5);
        QTest::newRow("no smaller than the layout allows")
                << QPoint(w - 2, h / 2) << QPoint(-w, 0)
                << QRect(100, 80, m_window->minimumSizeHint().width(), h);
    }

    void dragOnTheBorderResizes()
    {
        QFETCH(QPoint, grip);
        QFETCH(QPoint, delta);
        QFETCH(QRect, expected);

        QCOMPARE(m_window->childAt(grip), nullptr); // the border belongs to the window
        drag(grip, delta);
        QTRY_COMPARE(m_window->geometry(), expected);
    }

    void borderShowsTheResizeCursor()
    {
        const QPoint corner(m_start.width() - 1, m_start.height() - 1);
        QTest::mouseMove(handle(), corner);
        QTRY_COMPARE(m_window->cursor().shape(), Qt::SizeFDiagCursor);
        QTest::mouseMove(handle(), QPoint(1, m_start.height() / 2));
        QTRY_COMPARE(m_window->cursor().shape(), Qt::SizeHorCursor);
        // Into the client area: the window's own cursor is given back, or every child
        // without a cursor of its own would show the resize arrows.
        QTest::mouseMove(handle(), QPoint(m_start.width() / 2, m_start.height() / 2));
        QTRY_COMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(handle(), QPoint(m_start.width() / 2, 1));
        QTRY_COMPARE(m_window->cursor().shape(), Qt::SizeVerCursor);
        QTest::mouseMove(handle(), QPoint(m_start.width() / 2, m_start.height() - 10));
        QTRY_COMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    }

    void maximiseAndRestoreButton()
    {
        clickButton("MaximizeButton");
        QTRY_VERIFY(m_window->isMaximized());
        QTRY_COMPARE(m_window->geometry(), m_window->screen()->availableGeometry());
        // No border to grab when maximised; the button now restores.
        QCOMPARE(m_window->contentsMargins(), QMargins());
        QCOMPARE(m_caption->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(button("MaximizeButton")->toolTip(), QStringLiteral("元に戻す"));
        const QRect maximised = m_window->geometry();
        drag(QPoint(1, maximised.height() / 2), QPoint(60, 0));
        QVERIFY(queuedCallsHaveRun());
        QCOMPARE(m_window->geometry(), maximised);

        clickButton("MaximizeButton");
        QTRY_VERIFY(!m_window->isMaximized());
        QTRY_COMPARE(m_window->geometry(), m_start);
        QCOMPARE(m_window->contentsMargins(), QMargins(4, 4, 4, 4));
        QCOMPARE(button("MaximizeButton")->toolTip(), QStringLiteral("最大化"));
    }

    void doubleClickOnTheCaptionMaximisesAndRestores()
    {
        const QPoint grip = m_caption->mapTo(m_window.get(), QPoint(300, 12));
        QTest::mouseDClick(handle(), Qt::LeftButton, {}, grip);
        QTRY_VERIFY(m_window->isMaximized());
        QTRY_COMPARE(m_window->geometry(), m_window->screen()->availableGeometry());
        QTest::mouseDClick(handle(), Qt::LeftButton, {}, m_caption->mapTo(m_window.get(), QPoint(300, 12)));
        QTRY_VERIFY(!m_window->isMaximized());
        QTRY_COMPARE(m_window->geometry(), m_start);
    }

    void minimiseButton()
    {
        clickButton("MinimizeButton");
        QTRY_VERIFY(m_window->isMinimized());
        m_window->showNormal();
        QTRY_VERIFY(!m_window->isMinimized());
        QCOMPARE(m_window->geometry(), m_start);
    }

    void closeButtonRunsTheClosingSequence()
    {
        std::unique_ptr<TForm1> window = createWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *caption = qobject_cast<CaptionBar *>(window->menuWidget());
        QVERIFY(caption);
        QToolButton *close = caption->findChild<QToolButton *>(QStringLiteral("CloseButton"));
        const QPoint inWindow = close->mapTo(window.get(), close->rect().center());
        QCOMPARE(window->childAt(inWindow), close);
        QVERIFY(!parts(window).views().isEmpty());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
        QTRY_VERIFY(!window->isVisible());
        // The closing sequence released the tabs' views.
        QVERIFY(parts(window).views().isEmpty());
    }
};

MISTPANE_TEST_MAIN(CaptionTest)
#include "tst_caption.moc"
