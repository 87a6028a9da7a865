#pragma once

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

    // How the bar stands for one page: each tab keeps its own.
    struct PageState
    {
        bool open = false;
        QString text;
    };
    // The page to search, and how the bar stood when it was left for that page: open (and
    // searching again) or closed, with its text.
    void setPage(QWebEnginePage *page, const PageState &state);
    // How the bar stands for its page now.
    PageState state() const;
    QString text() const;
    // While not allowed (a page fills the screen) the bar stays hidden, whatever its page's
    // state; allowed again, it shows as that says.
    void setAllowed(bool allowed);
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
    QPointer<QWebEnginePage> m_page;
    bool m_open = false;
    bool m_allowed = true;
    QMetaObject::Connection m_resultConnection;
    QMetaObject::Connection m_loadConnection;
    QWebEnginePage::FindFlags m_lastFlags;
};
