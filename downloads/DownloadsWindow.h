#pragma once

#include <QDialog>
#include <QHash>

class DownloadHistory;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The list of downloads (Ctrl+J): each download's name, size and state, newest first, with
// what can be done to the selected one: open a finished file or its folder, cancel a
// running download, remove an ended one from the list. It follows the history as it
// changes; it never closes by itself.
class DownloadsWindow : public QDialog
{
    Q_OBJECT
public:
    DownloadsWindow(DownloadHistory *history, QWidget *owner);

    QTreeWidget *DownloadList1 = nullptr;
    QPushButton *OpenButton1 = nullptr;
    QPushButton *OpenFolderButton1 = nullptr;
    QPushButton *CancelButton1 = nullptr;
    QPushButton *RemoveButton1 = nullptr;
    QPushButton *CloseButton1 = nullptr;

signals:
    void cancelRequested(quint64 entryId);

private:
    void add(quint64 id);
    void update(quint64 id);
    void remove(quint64 id);
    void updateButtons();
    quint64 selected() const;
    void openSelected();
    void openSelectedFolder();

    DownloadHistory *m_history;
    QHash<quint64, QTreeWidgetItem *> m_items;
};
