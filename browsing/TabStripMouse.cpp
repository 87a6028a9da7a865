#include "browsing/TabStripMouse.h"

#include "browsing/TabStrip.h"

#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>

TabStripMouse::TabStripMouse(TabStrip *strip) : QObject(strip), m_strip(strip)
{
    strip->setAttribute(Qt::WA_Hover);
    strip->installEventFilter(this);
    connect(strip, &QTabBar::currentChanged, this, &TabStripMouse::showCloseButtons);
    connect(strip, &QTabBar::tabMoved, this, &TabStripMouse::showCloseButtons);
}

bool TabStripMouse::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_strip)
        return false;
    switch (event->type()) {
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
        m_hovered = m_strip->tabAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        showCloseButtons();
        break;
    case QEvent::HoverLeave:
        m_hovered = -1;
        showCloseButtons();
        break;
    case QEvent::ChildAdded:
    case QEvent::LayoutRequest:
        // A new tab's button, or a strip laid out again: shown or hidden once in place,
        // once for a thousand buttons made at once.
        if (!m_showPending) {
            m_showPending = true;
            QTimer::singleShot(0, this, [this] {
                m_showPending = false;
                showCloseButtons();
            });
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::MiddleButton)
            break;
        const int position = m_strip->tabAt(mouse->position().toPoint());
        if (position >= 0)
            emit middleClicked(position);
        return true;
    }
    default:
        break;
    }
    return false;
}

void TabStripMouse::showCloseButtons()
{
    // Only the selected tab and the one under the mouse show one.
    m_strip->showCloseButtonsOn(m_strip->currentIndex(), m_hovered);
}
