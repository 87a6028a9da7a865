#include "app/ToolBarEntry.h"

#include <QActionEvent>

ToolBarEntry::ToolBarEntry(QAction *action, const QString &caption, Qt::ToolButtonStyle style,
                           QWidget *parent)
    : QToolButton(parent), m_caption(caption)
{
    setDefaultAction(action);
    setToolButtonStyle(style);
    setText(m_caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void ToolBarEntry::actionEvent(QActionEvent *event)
{
    // QToolButton copies the command's text back on every change of the command.
    QToolButton::actionEvent(event);
    if (text() != m_caption)
        setText(m_caption);
}
