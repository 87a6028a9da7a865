/*
 * Mirrors the download history as a list with one row per entry, tied together by the entry id.
 * The constructor fills the rows first and only then connects the history's signals, which call
 * add(), update() and remove() with an id; add() and update() read the entry afresh, so a row
 * keeps nothing but its texts and id. The buttons act on the current row's id. Opening happens
 * here, removal goes through the history and returns as its signal, and a cancel is only emitted
 * as cancelRequested for whoever is connected.
 */
#include "downloads/DownloadsWindow.h"

#include "downloads/DownloadHistory.h"
#include "downloads/DownloadMessages.h"
#include "resources/DesignFont.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

enum Column { NameColumn, SizeColumn, StateColumn };
// The name column keeps the entry id under this role; selected() reads it back from there, so the
// visible text plays no part in finding the entry.
constexpr int IdRole = Qt::UserRole;

QPushButton *createButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default, so Enter in the list could also click one of
    // them; Enter is meant to activate the row.
    button->setAutoDefault(false);
    return button;
}

} // namespace

DownloadsWindow::DownloadsWindow(DownloadHistory *history, QWidget *owner)
    : QDialog(owner), m_history(history)
{
    setObjectName(QStringLiteral("DownloadsForm"));
    setWindowTitle(tr("ダウンロード"));
    setFont(designFont());
    resize(560, 320);

    DownloadList1 = new QTreeWidget(this);
    DownloadList1->setObjectName(QStringLiteral("DownloadList1"));
    DownloadList1->setHeaderLabels({tr("名前"), tr("サイズ"), tr("状態")});
    DownloadList1->setRootIsDecorated(false);
    DownloadList1->setUniformRowHeights(true);
    DownloadList1->setSelectionMode(QAbstractItemView::SingleSelection);
    DownloadList1->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    DownloadList1->header()->setSectionResizeMode(SizeColumn, QHeaderView::ResizeToContents);
    DownloadList1->header()->setSectionResizeMode(StateColumn, QHeaderView::ResizeToContents);
    DownloadList1->header()->setStretchLastSection(false);

    OpenButton1 = createButton("OpenButton1", tr("開く"), this);
    OpenFolderButton1 = createButton("OpenFolderButton1", tr("フォルダを開く"), this);
    CancelButton1 = createButton("CancelButton1", tr("キャンセル"), this);
    RemoveButton1 = createButton("RemoveButton1", tr("一覧から消去"), this);
    CloseButton1 = createButton("CloseButton1", tr("閉じる"), this);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {OpenButton1, OpenFolderButton1, CancelButton1, RemoveButton1})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(CloseButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DownloadList1);
    layout->addLayout(buttons);

    for (const DownloadEntry &entry : history->entries())
        add(entry.id);
    if (DownloadList1->topLevelItemCount() > 0)
        DownloadList1->setCurrentItem(DownloadList1->topLevelItem(0));
    // The list's signals are not connected yet, so selecting the first row above has not set the
    // buttons.
    updateButtons();

    connect(history, &DownloadHistory::added, this, &DownloadsWindow::add);
    connect(history, &DownloadHistory::changed, this, &DownloadsWindow::update);
    connect(history, &DownloadHistory::removed, this, &DownloadsWindow::remove);
    connect(DownloadList1, &QTreeWidget::currentItemChanged, this, &DownloadsWindow::updateButtons);
    connect(DownloadList1, &QTreeWidget::itemActivated, this, &DownloadsWindow::openSelected);
    connect(OpenButton1, &QPushButton::clicked, this, &DownloadsWindow::openSelected);
    connect(OpenFolderButton1, &QPushButton::clicked, this, &DownloadsWindow::openSelectedFolder);
    connect(CancelButton1, &QPushButton::clicked, this, [this] {
        if (const quint64 id = selected())
            emit cancelRequested(id);
    });
    // The row is not touched here; it goes in remove(), once the history signals the removal.
    connect(RemoveButton1, &QPushButton::clicked, this, [this] {
        if (const quint64 id = selected())
            m_history->remove(id);
    });
    connect(CloseButton1, &QPushButton::clicked, this, &QDialog::close);
}

void DownloadsWindow::add(quint64 id)
{
    const std::optional<DownloadEntry> entry = m_history->entry(id);
    // A second row for the same id would replace the first in m_items, and that first row could
    // then be neither updated nor removed.
    if (!entry || m_items.contains(id))
        return;
    auto *item = new QTreeWidgetItem;
    item->setData(NameColumn, IdRole, id);
    item->setToolTip(NameColumn, QDir::toNativeSeparators(entry->path) + QLatin1Char('\n') + entry->address);
    // Newest first, as the history keeps them.
    const int position = int(m_history->entries().indexOf(*entry));
    // An entry at index 0 goes on top of the existing rows. The clamp matters because Qt ignores
    // an insert outside the row count: -1 becomes 0, and index 5 with 3 rows appends at 3.
    DownloadList1->insertTopLevelItem(std::clamp(position, 0, DownloadList1->topLevelItemCount()), item);
    m_items.insert(id, item);
    // Comes after the insert into m_items, because update() looks the row up there.
    update(id);
}

void DownloadsWindow::update(quint64 id)
{
    QTreeWidgetItem *item = m_items.value(id);
    const std::optional<DownloadEntry> entry = m_history->entry(id);
    if (!item || !entry)
        return;
    item->setText(NameColumn, entry->name());
    item->setText(SizeColumn, downloadSizeText(*entry));
    item->setText(StateColumn, downloadStateText(*entry));
    // Progress on another row cannot change what the buttons offer.
    if (item == DownloadList1->currentItem())
        updateButtons();
}

void DownloadsWindow::remove(quint64 id)
{
    // take() clears the hash entry before the row is deleted, so no dangling pointer stays behind;
    // deleting the item also takes it out of the tree. An unknown id yields null, which delete
    // accepts.
    delete m_items.take(id);
    updateButtons();
}

// Returns 0 when no row is current; the cancel and remove handlers take that as nothing to do.
quint64 DownloadsWindow::selected() const
{
    const QTreeWidgetItem *item = DownloadList1->currentItem();
    return item ? item->data(NameColumn, IdRole).toULongLong() : 0;
}

void DownloadsWindow::updateButtons()
{
    // Without an entry all four buttons are disabled. With one, either Cancel or Remove is
    // enabled, never both, so a running download has to end before it can leave the list.
    const std::optional<DownloadEntry> entry = m_history->entry(selected());
    const bool done = entry && entry->state == DownloadEntry::State::Done;
    OpenButton1->setEnabled(done);
    OpenFolderButton1->setEnabled(done);
    CancelButton1->setEnabled(entry && entry->isRunning());
    RemoveButton1->setEnabled(entry && !entry->isRunning());
}

void DownloadsWindow::openSelected()
{
    const std::optional<DownloadEntry> entry = m_history->entry(selected());
    // Activating a row in the list leads here whatever the Open button's state, so the state is
    // checked again.
    if (entry && entry->state == DownloadEntry::State::Done)
        openDownloadedFile(this, entry->path);
}

void DownloadsWindow::openSelectedFolder()
{
    const std::optional<DownloadEntry> entry = m_history->entry(selected());
    if (!entry || entry->state != DownloadEntry::State::Done)
        return;
    // Only the folder has to exist: it still opens after the file itself was moved or deleted.
    const QString folder = QFileInfo(entry->path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        QMessageBox::information(this, QStringLiteral("Mistpane"),
                                 tr("フォルダ %1 が見つかりません。").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        QMessageBox::information(this, QStringLiteral("Mistpane"),
                                 tr("フォルダ %1 を開けませんでした。").arg(QDir::toNativeSeparators(folder)));
}
