#pragma once

#include <QToolButton>

// A tool bar button for a command that keeps a caption of its own (the same command may
// sit on a bar twice with different captions), whatever the command's state changes.
class ToolBarEntry : public QToolButton
{
    Q_OBJECT
public:
    ToolBarEntry(QAction *action, const QString &caption, Qt::ToolButtonStyle style,
                 QWidget *parent);

    QString caption() const { return m_caption; }

protected:
    void actionEvent(QActionEvent *event) override;

private:
    QString m_caption;
};
