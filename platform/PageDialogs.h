#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// A page's own alert, confirm and prompt, asked in the program's language. From a page's
// second dialog on, the dialog offers to let the page make no more until the user leaves
// it, so a page that asks again as soon as one closes cannot hold the window. Once the
// program closes (ProgramClosing), no page asks anything: every dialog answers at once as
// cancelled, and those open are cancelled, so that the closing sequence is not held up.
class PageDialogs
{
public:
    enum class Kind { Alert, Confirm, Prompt };


    // The page was left for another document: it may ask again.
    void pageLeft();

    // Runs the dialog over parent (a loop of its own) and answers whether the user said
    // OK; a prompt's text goes to answer. A page that may not ask gets false at once.
    bool ask(QWidget *parent, Kind kind, const QUrl &origin, const QString &message,
             const QString &defaultValue = QString(), QString *answer = nullptr);

    bool suppressed() const { return m_suppressed; }

private:
    int m_shown = 0;
    bool m_suppressed = false;
};
