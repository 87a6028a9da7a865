/*
 * Gives the main window its own caption bar and sizing border, driven by an event filter on the
 * window. The border is the window's contents margins: applyWindowState sets them, and the hit
 * tests and outerSize read them back. Maximising and full screen are left to the window manager
 * where it handles them; otherwise the frame sets the geometry itself and remembers that in its
 * own flags.
 */
#include "appearance/WindowFrame.h"

#include "appearance/CaptionBar.h"
#include "appearance/FrameRules.h"
#include "platform/WindowSystem.h"

#include <QEvent>
#include <QHoverEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

WindowFrame *WindowFrame::install(QMainWindow *window)
{
    // The window is the frame's parent, so it deletes the frame, and of() finds it among the
    // direct children.
    return new WindowFrame(window);
}

WindowFrame *WindowFrame::of(const QMainWindow *window)
{
    return window->findChild<WindowFrame *>(QString(), Qt::FindDirectChildrenOnly);
}

WindowFrame::WindowFrame(QMainWindow *window) : QObject(window), m_window(window)
{
    // Changing window flags hides a visible window, so the frame belongs on before the window is
    // shown.
    window->setWindowFlag(Qt::FramelessWindowHint);
    // Hover events reach the window also while the mouse is over a child, so the resize
    // cursor is taken back when the mouse leaves the border for the client area.
    window->setAttribute(Qt::WA_Hover);
    m_caption = new CaptionBar(window);
    // The menu slot puts the bar above the tool bars, and the main window takes ownership of it.
    window->setMenuWidget(m_caption);
    connect(m_caption, &CaptionBar::maximizeToggleRequested, this,
            &WindowFrame::toggleMaximized);
    window->installEventFilter(this);
    // No state change has arrived yet, so the first margins must be set here; outerSize depends on
    // them.
    applyWindowState();
}

QSize WindowFrame::outerSize(const QSize &client) const
{
    return FrameRules::outerSize(client, m_window->contentsMargins(), m_caption->height());
}

bool WindowFrame::resizable() const
{
    const Qt::WindowStates fixed =
            Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    // Equal minimum and maximum sizes mean a fixed-size window, which gets no resize cursor or
    // drag.
    return !(m_window->windowState() & fixed) && !m_maximizedOurselves
            && m_window->minimumSize() != m_window->maximumSize();
}

void WindowFrame::applyWindowState()
{
    // A maximised window has no border to grab.
    const int border = maximized() || m_window->isFullScreen() || m_fullScreen ? 0 : BorderWidth;
    m_window->setContentsMargins(border, border, border, border);
    m_caption->setMaximized(maximized());
}

bool WindowFrame::maximized() const
{
    // Full screen is a passing state: the window is what it was before.
    if (m_fullScreen)
        return m_maximizedBeforeFullScreen;
    return m_window->isMaximized() || m_maximizedOurselves;
}

void WindowFrame::toggleMaximized()
{
    if (WindowSystem::windowManagerMaximizes()) {
        if (m_window->isMaximized())
            m_window->showNormal();
        else
            m_window->showMaximized();
        // The WindowStateChange event that follows updates the margins and the button.
        return;
    }
    // Without a window manager nobody gives the window the screen or takes it back, and
    // the platform drops a maximised state that nothing confirmed: we keep it ourselves.
    if (m_maximizedOurselves) {
        m_maximizedOurselves = false;
        m_window->setGeometry(m_normalGeometry);
    } else {
        // Must be saved before setGeometry below, or there would be no size to restore.
        m_normalGeometry = m_window->geometry();
        m_maximizedOurselves = true;
        m_window->setGeometry(m_window->screen()->availableGeometry());
    }
    applyWindowState();
}

void WindowFrame::setFullScreen(bool on)
{
    // A repeated call would otherwise save the full-screen geometry as the one to go back to.
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    m_caption->setVisible(!on);
    if (on) {
        m_maximizedBeforeFullScreen = maximized();
        m_geometryBeforeFullScreen = m_window->geometry();
        // Remembered so that leaving full screen takes the same route as entering it.
        m_fullScreenOurselves = !WindowSystem::windowManagerMaximizes();
        // The whole screen, panels included, unlike the available area used for maximising.
        if (m_fullScreenOurselves)
            m_window->setGeometry(m_window->screen()->geometry());
        else
            m_window->showFullScreen();
    } else if (m_fullScreenOurselves) {
        m_fullScreenOurselves = false;
        m_window->setGeometry(m_geometryBeforeFullScreen);
    } else if (m_maximizedBeforeFullScreen && !m_maximizedOurselves) {
        m_window->showMaximized();
    } else {
        m_window->showNormal();
    }
    applyWindowState();
}

QRect WindowFrame::normalGeometry() const
{
    if (m_fullScreen && !m_maximizedBeforeFullScreen)
        return m_geometryBeforeFullScreen;
    if (m_fullScreen && !m_maximizedOurselves)
        return m_window->normalGeometry();
    if (m_maximizedOurselves)
        return m_normalGeometry;
    // While the window is maximised, geometry() is the enlarged one, so Qt's remembered normal
    // geometry is returned.
    return m_window->isMaximized() ? m_window->normalGeometry() : m_window->geometry();
}

void WindowFrame::updateCursor(const QPoint &pos)
{
    const Qt::Edges edges = resizable()
            ? FrameRules::edgesAt(m_window->size(), pos, m_window->contentsMargins(), CornerReach)
            : Qt::Edges();
    // Hover moves come in quick succession; the cursor is touched only when the edges change.
    if (edges == m_cursorEdges)
        return;
    m_cursorEdges = edges;
    if (edges)
        m_window->setCursor(FrameRules::cursorFor(edges));
    else
        m_window->unsetCursor();
}

bool WindowFrame::startResize(const QPoint &pos, const QPoint &globalPos)
{
    if (!resizable())
        return false;
    const Qt::Edges edges =
            FrameRules::edgesAt(m_window->size(), pos, m_window->contentsMargins(), CornerReach);
    if (!edges)
        return false;
    QWindow *handle = m_window->windowHandle();
    // If the platform takes over the resize, m_resizing stays empty and the MouseMove case below
    // leaves the window alone.
    if (handle && handle->startSystemResize(edges))
        return true;
    m_resizing = edges;
    m_pressGlobal = globalPos;
    // Each move is worked out from this start and the total travel, so bounded steps do not add up
    // to a drift between mouse and edge.
    m_startGeometry = m_window->geometry();
    return true;
}

bool WindowFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        if (!m_resizing)
            updateCursor(static_cast<QHoverEvent *>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
        // A point outside the window has no edges, so this restores the normal cursor.
        if (!m_resizing)
            updateCursor(QPoint(-1, -1));
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton
            && startResize(mouse->position().toPoint(), mouse->globalPosition().toPoint()))
            return true;
        break;
    }
    case QEvent::MouseMove:
        if (m_resizing) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // Asking for a zero size returns the smallest one the layout accepts, which
            // minimumSize() alone need not tell.
            const QSize minimum = QLayout::closestAcceptableSize(m_window, QSize(0, 0));
            // Global positions are needed because dragging the left or top edge moves the window's
            // own origin.
            const QRect geometry = FrameRules::resizedGeometry(
                    m_startGeometry, m_resizing, mouse->globalPosition().toPoint() - m_pressGlobal,
                    minimum, m_window->maximumSize());
            m_window->setGeometry(geometry);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_resizing && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_resizing = {};
            return true;
        }
        break;
    case QEvent::WindowStateChange:
        applyWindowState();
        break;
    case QEvent::ActivationChange:
        // The border has an active and an inactive look.
        m_window->update(QRegion(m_window->rect()) - m_window->contentsRect());
        break;
    default:
        break;
    }
    // Events not consumed above still reach the window, so its own handling of hover, state and
    // activation goes on.
    return QObject::eventFilter(watched, event);
}
