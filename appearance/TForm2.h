#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QStatusBar;

// The inner layer window: a window of its own exactly behind the see-through main window,
// painting a flat colour or navy stripes that tint the main window. It has no owner and no
// task-bar entry; it goes when the main window it follows goes. The main window stays in
// front: whenever the inner window is painted or activated while the program is active,
// it hands the focus back.
class TForm2 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *mainWindow);
    ~TForm2() override;

    QStatusBar *StatusBar1 = nullptr;
    // The pattern index (InnerPattern::Index); any other value paints the previous fill.
    int Inner = 0;

    void FormCreate(QObject *Sender);
    // Only from paintEvent, which gives it the window to paint on.
    void FormPaint(QObject *Sender);
    void FormClick(QObject *Sender);
    // Paints at once, not through the event queue.
    void Paint();

    // Pattern 1, 2 or 3: shown with the focus and painted at once (which hands the focus
    // back). The bounds stay where they were last aligned.
    void showPattern(int index);
    // "なし": index 0, hidden.
    void hidePattern();
    // Lies exactly over the main window's outer bounds.
    void alignTo(const QRect &mainFrame);

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void handFocusBack();

    QPointer<QWidget> m_mainWindow;
    // The fill of the last paint, as a canvas keeps its brush: navy after stripes.
    QColor m_canvasColour;
};
