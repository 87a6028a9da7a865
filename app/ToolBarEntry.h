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

    // A captioned entry is sized as its picture alone until it has been on screen. The
    // left bar's captioned entry never fits its 153 pixels, and measuring its Japanese
    // caption would open the CJK font (2 MiB of it mapped) before any Japanese text shows.
    // Shown once, it takes its caption's width and the bar lays itself out again.
    QSize sizeHint() const override;
    bool captionMeasured() const { return m_captionMeasured; }

protected:
    void actionEvent(QActionEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString shownText() const;

    QString m_caption;
    bool m_captionMeasured = false;
};

// The caption without its access-key marker ("戻る(&Z)" gives "戻る(Z)"; "&&" stays one "&").
QString withoutAccessKey(const QString &caption);

// The bar's extension button ("»") drops a menu of the entries that do not fit the bar,
// each with its caption and picture. Call once the bar holds its entries.
void listHiddenEntriesInExtension(QToolBar *bar);

// A right-click on a disabled button of the bar reaches the bar as a right-click on the bar
// (a disabled button would swallow it). Call once the bar holds its entries.
void passRightClicksOfDisabledButtons(QToolBar *bar);
