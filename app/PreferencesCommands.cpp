#include "app/PreferencesCommands.h"

#include "app/Commands.h"
#include "app/HistoryCommands.h"
#include "app/Navigation.h"
#include "bookmarks/BookmarkTransfer.h"
#include "dialogs/PreferencesDialog.h"
#include "downloads/DownloadManager.h"
#include "platform/ProgramClosing.h"

PreferencesCommands::PreferencesCommands(QWidget *window, const Commands &commands, Navigation *navigation,
                                         DownloadManager *downloads, BookmarkStore *bookmarks,
                                         HistoryCommands *history)
    : QObject(window),
      m_window(window),
      m_navigation(navigation),
      m_downloads(downloads),
      m_history(history),
      m_transfer(new BookmarkTransfer(bookmarks, this))
{
    setObjectName(QStringLiteral("PreferencesCommands"));
    commands.bind(Command::PreferencesDialogAction1, this,
                  [this](QObject *sender) { PreferencesDialogAction1Execute(sender); });
    connect(m_transfer, &BookmarkTransfer::finished, this, [this](bool ok, const QString &message) {
        if (m_dialog)
            m_dialog->showTransferResult(ok, message);
    });
}

const Preferences::Values &PreferencesCommands::applyStored()
{
    m_values = Preferences::read();
    apply();
    return m_values;
}

void PreferencesCommands::apply()
{
    m_navigation->setSearchEngine(m_values.searchEngine);
    m_downloads->setSaveChoice(m_values.downloadFolder, m_values.askWhereToSave);
}

void PreferencesCommands::PreferencesDialogAction1Execute(QObject *)
{
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    // The home page is the one command that sets it (setHomePageAction1) may have changed.
    m_values.homePage = Preferences::read().homePage;
    auto *dialog = new PreferencesDialog(m_window);
    m_dialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setHomePage(m_values.homePage);
    dialog->setSearchEngine(m_values.searchEngine);
    dialog->setStartWithLastTabs(m_values.start == Preferences::Start::LastTabs);
    dialog->setDownloadFolder(m_values.downloadFolder);
    dialog->setAskWhereToSave(m_values.askWhereToSave);
    connect(dialog, &PreferencesDialog::importRequested, this, [this](const QString &path) {
        if (m_transfer->importing())
            return;
        m_dialog->showTransferRunning();
        m_transfer->importFile(path, tr("インポート"));
    });
    connect(dialog, &PreferencesDialog::exportRequested, m_transfer, &BookmarkTransfer::exportFile);
    connect(dialog, &PreferencesDialog::clearHistoryRequested, this, [this] { m_history->clearBrowsingData(m_dialog); });
    // Stored from the window's own loop, not from one of the dialog's.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (!ProgramClosing::isClosing())
            take(*dialog);
    });
    dialog->open();
}

void PreferencesCommands::take(const PreferencesDialog &dialog)
{
    const Preferences::Values before = m_values;
    m_values.homePage = dialog.homePage();
    m_values.searchEngine = dialog.searchEngine();
    m_values.start = dialog.startWithLastTabs() ? Preferences::Start::LastTabs : Preferences::Start::HomePage;
    m_values.downloadFolder = dialog.downloadFolder();
    m_values.askWhereToSave = dialog.askWhereToSave();
    apply();
    if (m_values == before)
        return;
    QString error;
    if (!Preferences::write(before, m_values, &error))
        emit settingsNotStored(error);
}
