#pragma once

#include "app/Preferences.h"

#include <QObject>
#include <QPointer>

class BookmarkStore;
class BookmarkTransfer;
class Commands;
class DownloadManager;
class HistoryCommands;
class Navigation;
class PreferencesDialog;
class QWidget;

// The preferences: read at the start and handed to whom they concern (the search engine to
// navigation, the downloads' folder to the download manager), and the preferences dialog
// ("設定…", Ctrl+,), whose accepted values are stored and applied at once. Its bookmark
// buttons import and export through a BookmarkTransfer, its history button opens the
// clearing dialog.
class PreferencesCommands : public QObject
{
    Q_OBJECT
public:
    PreferencesCommands(QWidget *window, const Commands &commands, Navigation *navigation,
                        DownloadManager *downloads, BookmarkStore *bookmarks, HistoryCommands *history);

    // Once the settings store is read: the stored preferences, applied.
    const Preferences::Values &applyStored();

    void PreferencesDialogAction1Execute(QObject *Sender);

signals:
    // What was chosen could not be stored (why); it holds for this run.
    void settingsNotStored(const QString &error);

private:
    void apply();
    void take(const PreferencesDialog &dialog);

    QWidget *m_window;
    Navigation *m_navigation;
    DownloadManager *m_downloads;
    HistoryCommands *m_history;
    BookmarkTransfer *m_transfer;
    Preferences::Values m_values;
    QPointer<PreferencesDialog> m_dialog;
};
