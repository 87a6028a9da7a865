#pragma once

#include <QHash>
#include <QPointer>
#include <QWebEnginePage>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWebEngineFindTextResult;

// The find bar below the tabs: finds the text in the page it is given, tells how many
// matches there are and which is shown ("3 / 12 件"), and turns red when there are none.
// Escape in it closes it; the window decides where it shows.
class FindBar : public QWidget
{
    Q_OBJECT
public:
    explicit FindBar(QWidget *parent = nullptr);

    // The page to search. The bar is open or closed, and holds its text, for each page on
    // its own: given another page, it shows as it was left for that one.
    void setPage(QWebEnginePage *page);
    QString text() const;
    // Shows the bar with its text selected and the keyboard in it.
    void openBar();
    // Hides the bar and takes the marks off the page.
    void closeBar();
    // The next (or previous) match of the text; opens the bar when it is closed.
    void find(bool backward);
    // "3 / 12 件", or what the bar says when nothing matches; empty before a search.
    QString countText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search(bool backward);
    void showResult(const QWebEngineFindTextResult &result);
    void markNotFound(bool notFound);

    QLineEdit *m_text;
    QCheckBox *m_matchCase;
    QLabel *m_count;
    QToolButton *m_previous;
    QToolButton *m_next;
    QToolButton *m_close;
    struct PageState
    {
        bool open = false;
        QString text;
    };
    QPointer<QWebEnginePage> m_page;
    QHash<const QWebEnginePage *, PageState> m_states;
    QMetaObject::Connection m_resultConnection;
    QWebEnginePage::FindFlags m_lastFlags;
};
