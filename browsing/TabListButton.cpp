#include "browsing/TabListButton.h"

#include "browsing/TabStrip.h"

#include <QActionGroup>
#include <QMenu>

TabListButton::TabListButton(TabStrip *strip, QWidget *parent) : QToolButton(parent), m_strip(strip)
{
    setObjectName(QStringLiteral("TabListButton1"));
    setToolTip(tr("タブの一覧"));
    setAccessibleName(tr("タブの一覧"));
    setArrowType(Qt::DownArrow);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setPopupMode(QToolButton::InstantPopup);
    // The arrow is the button's picture; the style's menu mark beside it would repeat it.
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TabListMenu1"));
    // Menus taller than the screen scroll.
    menu->setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    setMenu(menu);
    // Filled as it opens: the tabs as they are then.
    connect(menu, &QMenu::aboutToShow, this, &TabListButton::fill);
}

void TabListButton::fill()
{
    QMenu *list = menu();
    list->clear();
    auto *group = new QActionGroup(list);
    for (int index = 0; index < m_strip->count(); ++index) {
        // The caption as the strip has it; "&" shows as itself.
        QString caption = m_strip->tabText(index);
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *entry = list->addAction(m_strip->tabIcon(index), caption);
        entry->setToolTip(m_strip->tabToolTip(index));
        entry->setCheckable(true);
        entry->setChecked(index == m_strip->currentIndex());
        group->addAction(entry);
        connect(entry, &QAction::triggered, m_strip, [strip = m_strip, index] {
            if (index < strip->count())
                strip->setCurrentIndex(index);
        });
    }
}
