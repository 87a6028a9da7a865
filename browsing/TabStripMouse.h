#pragma once

#include <QObject>

class TabStrip;

// What the mouse does on the tab strip beyond Qt's own: a tab's close button shows on the
// selected tab and on the tab under the mouse only, and a middle click asks to close the
// tab clicked.
class TabStripMouse : public QObject
{
    Q_OBJECT
public:
    explicit TabStripMouse(TabStrip *strip);

signals:
    void middleClicked(int position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCloseButtons();

    TabStrip *m_strip;
    int m_hovered = -1;
    bool m_showPending = false;
};
