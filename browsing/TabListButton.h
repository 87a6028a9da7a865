#pragma once

#include <QToolButton>

class TabStrip;

// The button at the tab strip's right end that lists every tab, its picture and caption,
// the selected one checked; choosing one selects it. With dozens of tabs the strip shows
// only some, and its scroll arrows are small.
class TabListButton : public QToolButton
{
    Q_OBJECT
public:
    TabListButton(TabStrip *strip, QWidget *parent);

private:
    void fill();

    TabStrip *m_strip;
};
