/*
 * Draws a window caption inside the client area and turns mouse actions on it into window
 * commands. Painting takes its measurements from metrics(), lets CaptionDecoration place the text
 * and sets the window icon to the left of it. The mouse handlers share a small drag state: a press
 * records the starting points, a move past the drag distance hands the window to the window system
 * or moves it directly, and a release ends it. Maximizing is only requested by signal;
 * setMaximized() brings the resulting state back.
 */
#include "appearance/CaptionBar.h"

#include "resources/ImageList.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QWindow>

namespace {

constexpr int ButtonWidth = 32;
constexpr int IconGap = 2; // between the small icon and the decoration text

} // namespace

CaptionBar::CaptionBar(QWidget *mainWindow) : QWidget(mainWindow)
{
    setObjectName(QStringLiteral("CaptionBar"));
    setFixedHeight(Height);
    // Without a style sheet the inactive decoration is the palette's greyed text.
    QPalette colors = palette();
    colors.setColor(QPalette::Inactive, QPalette::WindowText,
                    colors.color(QPalette::Disabled, QPalette::WindowText));
    setPalette(colors);

    m_minimize = createButton("MinimizeButton", tr("最小化"),
                              ImageList::loadIcon("caption-minimize"));
    m_maximize = createButton("MaximizeButton", tr("最大化"),
                              ImageList::loadIcon("caption-maximize"));
    m_close = createButton("CloseButton", tr("閉じる"),
                           ImageList::loadIcon("caption-close", "caption-close-active"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The stretch takes all spare width, which keeps the buttons at the right end and leaves the
    // left free for the painted icon and text.
    row->addStretch(1);
    row->addWidget(m_minimize);
    row->addWidget(m_maximize);
    row->addWidget(m_close);

    connect(m_minimize, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    // Neither this button nor a double click changes m_maximized or the button's icon; both wait
    // for setMaximized().
    connect(m_maximize, &QToolButton::clicked, this, &CaptionBar::maximizeToggleRequested);
    connect(m_close, &QToolButton::clicked, this, [this] { window()->close(); });
}

QToolButton *CaptionBar::createButton(const char *name, const QString &tip, const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setIcon(icon);
    button->setIconSize(QSize(10, 10));
    button->setAutoRaise(true);
    // The caption's buttons never take the keyboard from the page or the address bar.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(ButtonWidth, Height);
    return button;
}

CaptionDecoration::CaptionMetrics CaptionBar::metrics() const
{
    // The bar sits inside the frame's edges; its offset in the window is their width.
    const QPoint origin = mapTo(window(), QPoint(0, 0));
    return {height(), origin.x(), origin.y(),
            style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this)};
}

QColor CaptionBar::decorationColor() const
{
    // Activity is read at each paint, so the update() in event() is enough to change the colour.
    return palette().color(isActiveWindow() ? QPalette::Active : QPalette::Inactive,
                           QPalette::WindowText);
}

void CaptionBar::setMaximized(bool maximized)
{
    // Kept for mouseMoveEvent(), which does not move a maximized window by itself.
    m_maximized = maximized;
    const QString tip = maximized ? tr("元に戻す") : tr("最大化");
    m_maximize->setIcon(ImageList::loadIcon(maximized ? "caption-restore" : "caption-maximize"));
    m_maximize->setToolTip(tip);
    m_maximize->setAccessibleName(tip);
}

bool CaptionBar::event(QEvent *event)
{
    // Activation changes the decoration's colour; nothing of the last paint is kept.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}

void CaptionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // A plain QWidget subclass that paints itself must draw this primitive for a style sheet's
    // background and border to appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    const CaptionDecoration::CaptionMetrics now = metrics();
    const CaptionDecoration::Placement placement = CaptionDecoration::placement(now);
    // The placement is in whole-window coordinates; the bar starts at the frame's edges.
    const QPoint textTopLeft = placement.position - QPoint(now.edgeWidth, now.edgeHeight);

    const QIcon icon = window()->windowIcon();
    if (!icon.isNull()) {
        // The icon ends IconGap before the text and is centred in height: with the text at x 100
        // and a size of 16 it covers 82 to 97.
        const int size = now.smallIconWidth;
        icon.paint(&painter, QRect(textTopLeft.x() - IconGap - size, (height() - size) / 2,
                                   size, size));
    }

    const QFont font = CaptionDecoration::font(placement.cellHeight);
    painter.setFont(font);
    painter.setPen(decorationColor());
    painter.setBackgroundMode(Qt::TransparentMode);
    // drawText() takes the baseline, not the top, so the ascent is added to the placement's upper
    // edge.
    painter.drawText(textTopLeft + QPoint(0, QFontMetrics(font).ascent()),
                     CaptionDecoration::text());
}

void CaptionBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_movingItself = false;
    // Global coordinates, because positions relative to the bar would shift as the window moves
    // under the pointer.
    m_pressGlobal = event->globalPosition().toPoint();
    m_windowStart = window()->pos();
    event->accept();
}

void CaptionBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint moved = event->globalPosition().toPoint() - m_pressGlobal;
    // The distance is tested only until the drag begins; after that even a move back towards the
    // press point is followed.
    if (!m_dragging) {
        // The move starts only with a real drag, so that a double click stays a double click.
        if (moved.manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = true;
        QWindow *handle = window()->windowHandle();
        if (handle && handle->startSystemMove()) {
            m_pressed = false; // the window manager has the mouse now
            return;
        }
        // No window manager: a maximised window stays where it is.
        m_movingItself = !m_maximized && !window()->isFullScreen();
    }
    // Computed from the press, not the last event, so no error builds up: a window at (200, 100)
    // with the pointer moved by (30, 40) goes to (230, 140).
    if (m_movingItself)
        window()->move(m_windowStart + moved);
    event->accept();
}

void CaptionBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        m_dragging = false;
        m_movingItself = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void CaptionBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Movement while the button is still held after the double click must not start a drag.
        m_pressed = false;
        emit maximizeToggleRequested();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
