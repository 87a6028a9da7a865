#pragma once

#include "history/HistoryTypes.h"

#include <QDialog>

class HistoryStore;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// The history window (Ctrl+H): the pages visited, by day (today, yesterday, earlier),
// newest first, with a search over titles and addresses. Return or a double-click opens
// the entry in the current tab, Ctrl+Return in a new one; Delete removes the selected
// entries; "閲覧履歴を消去…" asks what to clear. It follows the history as it changes and
// never closes by itself.
class HistoryWindow : public QDialog
{
    Q_OBJECT
public:
    HistoryWindow(HistoryStore *store, QWidget *owner);

    QTreeWidget *list() const { return m_list; }
    QLineEdit *search() const { return m_search; }
    // The visits the list shows, in its order (for tests).
    QList<HistoryVisit> shown() const;

signals:
    void openRequested(const QString &url, bool newTab);
    void clearRequested();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ask();
    void fill(quint64 ticket, const QList<HistoryVisit> &visits);
    void openSelected(bool newTab);
    void removeSelected();
    void updateButtons();

    HistoryStore *m_store;
    QLineEdit *m_search;
    QTreeWidget *m_list;
    QPushButton *m_open;
    QPushButton *m_remove;
    QPushButton *m_clear;
    QTimer *m_searchDelay;
    quint64 m_ticket = 0;
};
