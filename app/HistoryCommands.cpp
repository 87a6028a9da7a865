/*
 * Connects the tabs, the address bar, the bookmarks and the history window to one HistoryStore.
 * Visits and titles flow from the tabs into the store. Typed text goes from the suggestions to the
 * store as a query, and the answer comes back by signal to be marked up and shown. Pages picked
 * from the suggestions or the history window leave through openRequested, which this class emits
 * without loading anything itself.
 */
#include "app/HistoryCommands.h"

#include "app/Commands.h"
#include "app/WindowSettings.h"
#include "bookmarks/BookmarkStore.h"
#include "browsing/AddressBar.h"
#include "browsing/AddressSuggestions.h"
#include "browsing/BrowserTabs.h"
#include "history/ClearHistoryDialog.h"
#include "history/HistoryStore.h"
#include "history/HistoryWindow.h"
#include "history/SuggestionRules.h"
#include "platform/ProgramClosing.h"

#include <QDateTime>
#include <QStatusBar>

namespace {

// The bookmark flag is tested first and outranks the engine's type: a bookmark opened as a typed
// navigation is recorded as Bookmark. Form submissions count as links, and types not named here,
// such as redirects, become Other.
Transition transitionOf(QWebEnginePage::NavigationType type, bool bookmark)
{
    if (bookmark)
        return Transition::Bookmark;
    switch (type) {
    case QWebEnginePage::NavigationTypeTyped:
        return Transition::Typed;
    case QWebEnginePage::NavigationTypeLinkClicked:
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return Transition::Link;
    case QWebEnginePage::NavigationTypeReload:
        return Transition::Reload;
    case QWebEnginePage::NavigationTypeBackForward:
        return Transition::BackForward;
    default:
        return Transition::Other;
    }
}

} // namespace

HistoryCommands::HistoryCommands(QWidget *window, BrowserTabs *tabs, AddressBar *bar, BookmarkStore *bookmarks,
                                 const Commands &commands, QStatusBar *statusBar, const QString &path)
    : QObject(window),
      m_window(window),
      m_bar(bar),
      m_store(new HistoryStore(path, this)),
      m_suggestions(new AddressSuggestions(bar))
{
    setObjectName(QStringLiteral("HistoryCommands"));
    commands.bind(Command::HistoryAction1, this, [this](QObject *sender) { HistoryAction1Execute(sender); });
    connect(tabs, &BrowserTabs::pageVisited, m_store,
            [this](const QString &url, const QString &title, QWebEnginePage::NavigationType type, bool bookmark) {
                m_store->recordVisit(url, title, transitionOf(type, bookmark));
            });
    connect(tabs, &BrowserTabs::pageTitled, m_store, &HistoryStore::setTitle);
    connect(m_store, &HistoryStore::failed, statusBar,
            [statusBar](const QString &message) { statusBar->showMessage(message); });
    connect(m_store, &HistoryStore::opened, statusBar,
            [statusBar](const QString &notice) { statusBar->showMessage(notice); });

    // The bookmarks the suggestions may name: the menu's links, whenever the set changes.
    connect(bookmarks, &BookmarkStore::changed, m_store, [this, bookmarks] {
        // The whole list is built anew and handed over at each change, so removed bookmarks drop
        // out without being tracked. The store gets nothing from here until the first changed
        // signal after this connection.
        QList<BookmarkEntry> entries;
        for (const BookmarkLink &link : bookmarks->links())
            entries.append({link.Title, link.URL});
        m_store->setBookmarks(entries);
    });
    // The ticket goes out with the query, and the one that arrives with the answer is handed to
    // show(), so that an answer can be matched to its request.
    m_suggestions->setFinder([this](const QString &typed, quint64 ticket) { m_store->suggest(typed, ticket); });
    connect(m_store, &HistoryStore::suggestionsFound, m_suggestions,
            [this](quint64 ticket, const QString &typed, const QList<Suggestion> &found) {
                // The words come from the text delivered with the answer, not from the bar, whose
                // text may have changed meanwhile. The marks thus fit the entries that were found.
                const QStringList words = SuggestionRules::wordsOf(typed);
                QList<AddressSuggestions::Entry> entries;
                for (const Suggestion &suggestion : found) {
                    entries.append({suggestion.title, suggestion.url, suggestion.inHistory,
                                    SuggestionRules::marks(suggestion.title, words),
                                    SuggestionRules::marks(suggestion.url, words)});
                }
                m_suggestions->show(ticket, entries);
            });
    connect(m_suggestions, &AddressSuggestions::chosen, this, [this](const QString &url) {
        m_bar->setEditText(url); // no longer what was typed: the page's address follows
        emit openRequested(url, false);
    });
    connect(m_suggestions, &AddressSuggestions::removeRequested, m_store,
            [this](const QString &url) { m_store->removeUrls({url}); });
}

// Null until the window has first been opened, and again once it has been destroyed, because the
// member is a QPointer.
HistoryWindow *HistoryCommands::historyWindow() const
{
    return m_historyWindow;
}

void HistoryCommands::HistoryAction1Execute(QObject *)
{
    // Made on first use and then reused; if the window has been destroyed, the QPointer reads null
    // and a new one is made and connected.
    if (!m_historyWindow) {
        m_historyWindow = new HistoryWindow(m_store, m_window);
        connect(m_historyWindow, &HistoryWindow::openRequested, this, &HistoryCommands::openRequested);
        // The history window is passed as owner so that the dialog opens over it and not over the
        // main window.
        connect(m_historyWindow, &HistoryWindow::clearRequested, this, [this] { clearBrowsingData(m_historyWindow); });
    }
    m_historyWindow->show();
    m_historyWindow->raise();
    m_historyWindow->activateWindow();
}

void HistoryCommands::clearBrowsingData(QWidget *owner)
{
    ClearHistoryDialog dialog(owner ? owner : m_window);
    // exec() runs an event loop of its own, in which the program may begin to close. That is why
    // isClosing() is asked after it returns and before the store is touched.
    if (dialog.exec() != QDialog::Accepted || ProgramClosing::isClosing())
        return;
    const ClearHistoryDialog::Range range = dialog.range();
    // The clock is read after the dialog was accepted, so the time it stood open does not shift
    // the range.
    m_store->removeSince(ClearHistoryDialog::since(range, QDateTime::currentMSecsSinceEpoch()));
    // A shorter range removes visits from the store but leaves the typed addresses alone.
    if (range != ClearHistoryDialog::Range::Everything)
        return;
    // Everything: the typed addresses go too, from the bar and from the settings at once.
    const QString shown = m_bar->currentText();
    // The text on display is not part of what is cleared: it is saved before clear() and put back
    // after it.
    m_bar->clear();
    m_bar->setEditText(shown);
    WindowSettings::clearAddressHistory();
}
