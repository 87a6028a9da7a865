#pragma once

#include "appearance/CaptionDecoration.h"

#include <QPoint>
#include <QWidget>

class QToolButton;

// The main window's own caption bar: the small window icon, the decoration text and the
// minimise, maximise/restore and close buttons. Dragging it moves the window, a double
// click maximises or restores it. It must sit in a frameless top-level window.
class CaptionBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 23;

    explicit CaptionBar(QWidget *mainWindow);

    // The metrics the decoration is placed by, as they stand now.
    CaptionDecoration::CaptionMetrics metrics() const;
    // The decoration's colour for the window's present activation state.
    QColor decorationColor() const;
    // The maximise button shows restore while the window is maximised.
    void setMaximized(bool maximized);

signals:
    void maximizeToggleRequested();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QToolButton *createButton(const char *name, const QString &tip, const QIcon &icon);

    QToolButton *m_minimize = nullptr;
    QToolButton *m_maximize = nullptr;
    QToolButton *m_close = nullptr;
    bool m_maximized = false;
    bool m_pressed = false;     // the left button went down on the bar
    bool m_dragging = false;    // the press became a drag
    bool m_movingItself = false; // no window manager took the move: we follow the mouse
    QPoint m_pressGlobal;
    QPoint m_windowStart;
};
