#pragma once

#include <QToolButton>

class QToolBar;

// A tool bar button for a command that keeps a caption of its own (the same command may
// sit on a bar twice with different captions), whatever the command's state changes. Only
// a caption that is shown registers its access key: an icon-only entry carries its caption
// without the marker, so it claims no Alt key of its own.
class ToolBarEntry : public QToolButton
{
    Q_OBJECT
public:
    ToolBarEntry(QAction *action, const QString &caption, Qt::ToolButtonStyle style,
                 QWidget *parent);

    static constexpr int PictureEntryWidth = 22;

    // The entry's caption with its access-key marker, as designed.
    QString caption() const { return m_caption; }

protected:
    void actionEvent(QActionEvent *event) override;

private:
    QString shownText() const;

    QString m_caption;
};

// The caption without its access-key marker ("戻る(&Z)" gives "戻る(Z)"; "&&" stays one "&").
QString withoutAccessKey(const QString &caption);

// A right-click on a disabled button of the bar reaches the bar as a right-click on the bar
// (a disabled button would swallow it). Call once the bar holds its entries.
void passRightClicksOfDisabledButtons(QToolBar *bar);
