#pragma once

#include <QMainWindow>
#include <QStringList>

class AddressBarMenu;
class BlockedPopupNotice;
class BookmarkCommands;
class BrowserTabs;
class Commands;
class DownloadCommands;
class FullScreen;
class HistoryCommands;
class InnerLayer;
class Navigation;
class PreferencesCommands;
class PrintCommand;
class QWebEngineProfile;
class SessionKeeper;
class SessionRestore;
class SettingsMenu;
class TabCommands;
class TabLifecycle;
class WindowControls;
class WindowPictures;

// The browser's main window. It only assembles: it makes one object per job (the
// commands, the controls, the tabs with everything of each tab, navigation, the tab
// commands, the session, full screen, the see-through level and the inner layer, the
// bookmarks, the history, the downloads, printing, the address bar's menu, the settings
// menu, the preferences), connects
// them once, and runs the creation and closing sequences. WindowParts reaches its parts.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // arguments: the command line without the program's name; only the last one counts.
    TForm1(QWebEngineProfile *profile, const QStringList &arguments, QWidget *parent = nullptr);
    ~TForm1() override;

    // A later start of the program handed its address over (SingleInstance): a new tab with
    // it, or with the home page when it had none or one the command line would not take,
    // and the window comes to the front. accepted is false once the window has closed.
    void openFromAnotherStart(const QString &handed, bool &accepted);
    // What closing writes, while the window stays: for the end of the desktop session.
    void saveForSessionEnd();
    // Closes with nobody there to answer (a signal): a failed save goes to the console.
    void closeUnattended();
    // A help request drops the settings menu down; no help file opens.
    bool FormHelp(quint16 Command, qintptr Data, bool &CallHelp);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend class WindowParts;

    void createJobs();
    void connectJobs();
    // The creation and closing sequences.
    void FormCreate();
    void FormClose();
    QString writeSettings(int innerType);
    // A message box once the window shows, for what the user must know.
    void showNotice(const QString &title, const QString &text);
    void showSettingsFailure(const QString &error);

    QWebEngineProfile *m_profile;
    QStringList m_arguments;
    QString m_startAddress;
    bool m_closed = false;
    bool m_unattended = false;

    WindowPictures *m_pictures = nullptr;
    Commands *m_commands = nullptr;
    WindowControls *m_controls = nullptr;
    BrowserTabs *m_tabs = nullptr;
    SessionKeeper *m_session = nullptr;
    TabLifecycle *m_lifecycle = nullptr;
    SessionRestore *m_restore = nullptr;
    Navigation *m_navigation = nullptr;
    TabCommands *m_tabCommands = nullptr;
    FullScreen *m_fullScreen = nullptr;
    InnerLayer *m_innerLayer = nullptr;
    BookmarkCommands *m_bookmarks = nullptr;
    DownloadCommands *m_downloads = nullptr;
    HistoryCommands *m_history = nullptr;
    AddressBarMenu *m_editMenu = nullptr;
    BlockedPopupNotice *m_popupNotice = nullptr;
    PrintCommand *m_printing = nullptr;
    SettingsMenu *m_settingsMenu = nullptr;
    PreferencesCommands *m_preferences = nullptr;
};
