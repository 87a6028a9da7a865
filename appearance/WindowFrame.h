#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class CaptionBar;
class QMainWindow;

// Gives a main window a frame of our own: no window-manager decoration, our caption bar
// above the client area and a sizing border on every edge. Where a window manager runs it
// moves and resizes the window; where none does, the frame follows the mouse itself.
class WindowFrame : public QObject
{
    Q_OBJECT
public:
    static constexpr int BorderWidth = 4;
    static constexpr int CornerReach = 12; // how far a corner's grip reaches along an edge

    // Before the window is shown for the first time. The frame lives as the window's child.
    static WindowFrame *install(QMainWindow *window);
    static WindowFrame *of(const QMainWindow *window);

    // The window's outer size for the given client area (below the caption, inside the
    // border). A frameless window's size is its outer size.
    QSize outerSize(const QSize &client) const;

    CaptionBar *captionBar() const { return m_caption; }
    bool maximized() const;
    void toggleMaximized();
    // The bounds the window has when it is not maximised (its restored place and size).
    QRect normalGeometry() const;
    // The whole screen without caption bar or border, and back to where it was (maximised
    // or not). Where no window manager gives the window the screen, the frame does.
    void setFullScreen(bool on);
    bool fullScreen() const { return m_fullScreen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowFrame(QMainWindow *window);
    void applyWindowState();
    bool resizable() const;
    void updateCursor(const QPoint &pos);
    bool startResize(const QPoint &pos, const QPoint &globalPos);

    QMainWindow *m_window = nullptr;
    CaptionBar *m_caption = nullptr;
    Qt::Edges m_cursorEdges;
    Qt::Edges m_resizing; // edges being dragged by our own resize
    QPoint m_pressGlobal;
    QRect m_startGeometry;
    bool m_maximizedOurselves = false; // where no window manager maximises
    QRect m_normalGeometry;            // the geometry to restore from our own maximise
    bool m_fullScreen = false;
    bool m_fullScreenOurselves = false;
    bool m_maximizedBeforeFullScreen = false;
    QRect m_geometryBeforeFullScreen;
};
