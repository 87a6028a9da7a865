/*
 * Shows the visits the store finds, grouped under day headings, and passes the user's wishes on.
 * Showing the window, typing in the search and changes in the history all end in a numbered
 * question to the store, and the answer rebuilds the whole list if it belongs to the newest
 * question. Each row carries its address and time as item data, which opening, removing and
 * refreshing read back instead of the displayed text. Headings are the top-level items and visits
 * their children, so having a parent is what marks a row as a visit.
 */
#include "history/HistoryWindow.h"

#include "history/HistoryStore.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Under this role column 0 holds the visit's address and column 1 its time in milliseconds.
constexpr int VisitRole = Qt::UserRole + 1;
constexpr int SearchDelayMs = 150;

// The day group a visit falls into, as of today.
int dayGroup(qint64 time, const QDate &today)
{
    const QDate day = QDateTime::fromMSecsSinceEpoch(time).date();
    return day >= today ? 0 : day == today.addDays(-1) ? 1 : 2;
}

} // namespace

HistoryWindow::HistoryWindow(HistoryStore *store, QWidget *owner)
    : QDialog(owner), m_store(store), m_searchDelay(new QTimer(this))
{
    setObjectName(QStringLiteral("HistoryWindow1"));
    setWindowTitle(tr("閲覧履歴"));
    resize(640, 480);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("HistorySearch1"));
    m_search->setPlaceholderText(tr("タイトルとアドレスを検索"));
    m_search->setAccessibleName(tr("閲覧履歴を検索"));
    m_search->installEventFilter(this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("HistoryList1"));
    m_list->setAccessibleName(tr("閲覧履歴"));
    m_list->setHeaderLabels({tr("タイトル"), tr("アドレス"), tr("時刻")});
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_list->installEventFilter(this);

    m_open = new QPushButton(tr("開く"), this);
    m_open->setObjectName(QStringLiteral("HistoryOpenButton1"));
    m_remove = new QPushButton(tr("削除"), this);
    m_remove->setObjectName(QStringLiteral("HistoryRemoveButton1"));
    m_clear = new QPushButton(tr("閲覧履歴を消去…"), this);
    m_clear->setObjectName(QStringLiteral("ClearHistoryButton1"));
    auto *close = new QPushButton(tr("閉じる"), this);
    close->setObjectName(QStringLiteral("HistoryCloseButton1"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_open);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(m_clear);
    buttons->addWidget(close);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_search);
    column->addWidget(m_list, 1);
    column->addLayout(buttons);

    m_searchDelay->setSingleShot(true);
    m_searchDelay->setInterval(SearchDelayMs);
    connect(m_searchDelay, &QTimer::timeout, this, &HistoryWindow::ask);
    // Each keystroke starts the delay over: changes at 0, 100 and 200 ms lead to one question, at
    // 350 ms. The empty qOverload picks the start() that takes no interval.
    connect(m_search, &QLineEdit::textChanged, m_searchDelay, qOverload<>(&QTimer::start));
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { openSelected(false); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &HistoryWindow::updateButtons);
    connect(m_open, &QPushButton::clicked, this, [this] { openSelected(false); });
    connect(m_remove, &QPushButton::clicked, this, &HistoryWindow::removeSelected);
    // Nothing is cleared here; the signal leaves that to whoever is connected.
    connect(m_clear, &QPushButton::clicked, this, &HistoryWindow::clearRequested);
    // Hiding keeps the window and its search text for the next time it is shown.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(store, &HistoryStore::visitsFound, this, &HistoryWindow::fill);
    connect(store, &HistoryStore::changed, this, [this] {
        // A hidden window does not follow changes, since showing it asks anew. A visible one
        // shares the search delay, so a burst of visits causes one refresh.
        if (isVisible())
            m_searchDelay->start();
    });
    updateButtons();
}

void HistoryWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ask();
}

void HistoryWindow::ask()
{
    // The number goes up with every question, which makes answers to earlier ones recognizable in
    // fill.
    m_store->findVisits(m_search->text(), ++m_ticket);
}

void HistoryWindow::fill(quint64 ticket, const QList<HistoryVisit> &visits)
{
    // An answer to an older search arriving late must not replace the list of the newer one.
    if (ticket != m_ticket)
        return;
    // Read before clear(), which deletes the items. The selection is remembered by address,
    // because the rows themselves are made anew.
    const QStringList selected = [this] {
        QStringList urls;
        for (const QTreeWidgetItem *item : m_list->selectedItems())
            urls.append(item->data(0, VisitRole).toString());
        return urls;
    }();
    m_list->clear();
    const QDate today = QDate::currentDate();
    const QString names[] = {tr("今日"), tr("昨日"), tr("それ以前")};
    QTreeWidgetItem *groups[3] = {};
    for (const HistoryVisit &visit : visits) {
        const int group = dayGroup(visit.time, today);
        // A heading is made with the first visit of its group, so a day without visits has none.
        // As the visits come newest first, the headings fall into the right order by themselves.
        if (!groups[group]) {
            groups[group] = new QTreeWidgetItem(m_list, {names[group]});
            // Enabled but not selectable, so a heading cannot become part of the selection that is
            // removed.
            groups[group]->setFlags(Qt::ItemIsEnabled);
            QFont bold = groups[group]->font(0);
            bold.setBold(true);
            groups[group]->setFont(0, bold);
            // Works only on an item that is already in the tree, as this one is through its
            // constructor.
            groups[group]->setFirstColumnSpanned(true);
        }
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(visit.time);
        auto *item = new QTreeWidgetItem(groups[group],
                                         {visit.title.isEmpty() ? visit.url : visit.title, visit.url,
                                          group < 2 ? when.toString(QStringLiteral("HH:mm"))
                                                    : when.toString(QStringLiteral("yyyy-MM-dd HH:mm"))});
        item->setData(0, VisitRole, visit.url);
        item->setData(1, VisitRole, visit.time);
        item->setToolTip(0, visit.url);
        if (selected.contains(visit.url))
            item->setSelected(true);
    }
    m_list->expandAll();
    updateButtons();
}

QList<HistoryVisit> HistoryWindow::shown() const
{
    QList<HistoryVisit> visits;
    for (int group = 0; group < m_list->topLevelItemCount(); ++group) {
        const QTreeWidgetItem *day = m_list->topLevelItem(group);
        for (int i = 0; i < day->childCount(); ++i) {
            const QTreeWidgetItem *item = day->child(i);
            // Equal texts in both columns mean that fill put the address in place of a missing
            // title, so the title is given back empty. A page whose title really is its address
            // comes back without one as well.
            visits.append({item->data(0, VisitRole).toString(), item->text(0) == item->text(1) ? QString() : item->text(0),
                           item->data(1, VisitRole).toLongLong()});
        }
    }
    return visits;
}

void HistoryWindow::openSelected(bool newTab)
{
    // Opens the current item, a single one even when several rows are selected. No current item,
    // or a heading, does nothing.
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item || !item->parent())
        return;
    emit openRequested(item->data(0, VisitRole).toString(), newTab);
}

void HistoryWindow::removeSelected()
{
    // The addresses are collected before the rows are deleted, because they are stored in the
    // rows. The store forgets whole addresses, so visits of the same page on other days go too and
    // disappear from the list with the refresh that follows.
    QStringList urls;
    for (const QTreeWidgetItem *item : m_list->selectedItems()) {
        if (item->parent())
            urls.append(item->data(0, VisitRole).toString());
    }
    if (urls.isEmpty())
        return;
    // Gone from the list at once; the history follows.
    for (QTreeWidgetItem *item : m_list->selectedItems())
        delete item;
    m_store->removeUrls(urls);
}

void HistoryWindow::updateButtons()
{
    // Opening depends on the current item and removing on the selection, matching what
    // openSelected and removeSelected act on.
    const bool entry = m_list->currentItem() && m_list->currentItem()->parent();
    m_open->setEnabled(entry);
    m_remove->setEnabled(!m_list->selectedItems().isEmpty());
}

// Sees the keys of the search field and the list before they do. Returning true ends the key
// there, so that Return does not reach the dialog, which would press its default button.
bool HistoryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == m_list && enter) {
            openSelected(key->modifiers() & Qt::ControlModifier);
            return true;
        }
        if (watched == m_list && key->key() == Qt::Key_Delete) {
            removeSelected();
            return true;
        }
        // Down from the search goes into the list; Return there opens what is chosen.
        if (watched == m_search && key->key() == Qt::Key_Down) {
            m_list->setFocus();
            return true;
        }
        if (watched == m_search && enter) {
            openSelected(key->modifiers() & Qt::ControlModifier);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
