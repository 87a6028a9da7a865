#pragma once

#include <QObject>
#include <QPointer>

class AddressBar;
class AddressSuggestions;
class BookmarkStore;
class BrowserTabs;
class Commands;
class HistoryStore;
class HistoryWindow;
class QStatusBar;
class QWidget;

// The window's side of the browsing history: the history itself (HistoryStore), fed with
// the visits and titles the tabs report; the address bar's suggestions from the history
// and the bookmarks; the history window (Ctrl+H); and clearing what was visited, which for
// everything also empties the bar's typed addresses.
class HistoryCommands : public QObject
{
    Q_OBJECT
public:
    // path: the database file (HistoryStore::defaultPath()).
    HistoryCommands(QWidget *window, BrowserTabs *tabs, AddressBar *bar, BookmarkStore *bookmarks,
                    const Commands &commands, QStatusBar *statusBar, const QString &path);

    HistoryStore *store() const { return m_store; }
    AddressSuggestions *suggestions() const { return m_suggestions; }
    HistoryWindow *historyWindow() const;

    void HistoryAction1Execute(QObject *Sender);
    // "閲覧履歴を消去…": asks for the range and clears it.
    // Over owner (the window without one).
    void clearBrowsingData(QWidget *owner = nullptr);

signals:
    // A page of the history or a suggestion to open: in the current tab, or a new one.
    void openRequested(const QString &url, bool newTab);

private:
    QWidget *m_window;
    AddressBar *m_bar;
    HistoryStore *m_store;
    AddressSuggestions *m_suggestions;
    QPointer<HistoryWindow> m_historyWindow;
};
