#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>

class AddressBar;
class QCompleter;
class QStandardItemModel;

// The list that drops below the address bar while the user types: pages that hold every
// typed word, each a title and an address with the words marked. Up and Down move through
// it, Return or a click opens the entry chosen (with none chosen, Return browses what was
// typed, as ever), Escape closes it, Shift+Delete removes a history entry. What is found
// is someone else's (the finder, answered by show()); only the answer to the latest text
// is shown. It is not the bar's own drop-down of typed addresses.
class AddressSuggestions : public QObject
{
    Q_OBJECT
public:
    struct Entry
    {
        QString title;
        QString url;
        bool removable = false; // from the history, not only a bookmark
        QList<QPair<int, int>> titleMarks; // (start, length) of the typed words
        QList<QPair<int, int>> urlMarks;
    };
    static constexpr int MaxEntries = 8;

    explicit AddressSuggestions(AddressBar *bar);

    // Asked with the typed text and a ticket whenever the user types.
    using Finder = std::function<void(const QString &typed, quint64 ticket)>;
    void setFinder(Finder finder) { m_finder = std::move(finder); }
    // The entries found for the ticket's text: shown while that text is still the bar's.
    void show(quint64 ticket, const QList<Entry> &entries);
    void hide();
    bool isShown() const;
    // The list's own view (for tests and accessibility tools).
    QWidget *popup() const;

signals:
    // An entry was chosen (Return, a click): its address.
    void chosen(const QString &url);
    // Shift+Delete on a history entry: it leaves the list at once.
    void removeRequested(const QString &url);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textEdited(const QString &text);
    void choose(int row);

    AddressBar *m_bar;
    QCompleter *m_completer;
    QStandardItemModel *m_model;
    QList<Entry> m_entries;
    Finder m_finder;
    quint64 m_ticket = 0;
    QString m_askedFor;
};
