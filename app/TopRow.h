#pragma once

#include <QRect>
#include <QWidget>

// Where the top row's three controls go for a given client width: the left tool bar and
// the right tool bar keep their size, anchored left and right; the address bar between
// them stretches with the window. At the design width of 847 the row is exactly as laid out.
struct TopRowGeometry
{
    QRect leftBar;
    QRect addressBar;
    QRect rightBar;
};
TopRowGeometry topRowGeometry(int clientWidth);

// The main window's top row, 29 pixels high; the tab strip follows right below it.
class TopRow : public QWidget
{
    Q_OBJECT
public:
    TopRow(QWidget *leftBar, QWidget *addressBar, QWidget *rightBar, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_leftBar;
    QWidget *m_addressBar;
    QWidget *m_rightBar;
};
