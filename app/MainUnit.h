#pragma once

#include "browsing/AddressBar.h"
#include "browsing/CertificateErrors.h"
#include "browsing/ClosedTabs.h"
#include "browsing/TabStrip.h"
#include "platform/TChromium.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <optional>

class BookmarkItem;
class FindBar;
class QLabel;
class QPrinter;
class BookmarkMenu;
class BookmarkStore;
class DownloadManager;
class DownloadsWindow;
class ImageList;
class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
class TForm2;
class TSaveDialog;
class TTabObject;
class BrowserTabs;
class SessionKeeper;
class TabLifecycle;
class StackingWatch;
struct Session;
struct BrowseTarget;
struct TabCommandState;

// The browser's main window: tool bars, address bar, tab strip with one browser view per
// tab, status bar, the commands and their menus, and the handlers the system names. It
// puts the subsystems together; each handler is a few lines that call them: the tabs
// (BrowserTabs), the bookmarks (BookmarkStore, BookmarkMenu), the downloads
// (DownloadManager), the inner layer window (TForm2) and the settings store (TRegistry).
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // arguments: the command line without the program's name; only the last one counts.
    TForm1(QWebEngineProfile *profile, const QStringList &arguments, QWidget *parent = nullptr);
    ~TForm1() override;

    // Controls, named as their objectName.
    QToolBar *ActionToolBar1 = nullptr;
    QToolBar *ActionToolBar2 = nullptr;
    AddressBar *Edit1 = nullptr;
    TabStrip *TabSet1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QMenu *PopupActionBar1 = nullptr;
    QMenu *PopupActionBar2 = nullptr;
    QMenu *PopupActionBar3 = nullptr;
    QMenu *PopupActionBar4 = nullptr;
    ImageList *ImageList1 = nullptr;
    ImageList *ImageList2 = nullptr;
    ImageList *ImageList3 = nullptr;
    ImageList *ImageList4 = nullptr;
    TSaveDialog *SaveDialog1 = nullptr;

    // Commands.
    QObject *ActionManager1 = nullptr;
    QAction *ActionSukeGuai = nullptr;
    QAction *ActionSuke1 = nullptr;
    QAction *ActionSuke2 = nullptr;
    QAction *ActionSuke3 = nullptr;
    QAction *About1 = nullptr;
    QAction *BackAction1 = nullptr;
    QAction *ForwardAction1 = nullptr;
    QAction *BrowseAction1 = nullptr;
    QAction *ReloadAction1 = nullptr;
    QAction *CancelAction1 = nullptr;
    QAction *setHomePageAction1 = nullptr;
    QAction *HomePageAction1 = nullptr;
    QAction *PreferenceAction1 = nullptr;
    QAction *AddTabAction1 = nullptr;
    QAction *TabCloseAction1 = nullptr;
    QAction *Action1 = nullptr;
    QAction *AddBookmarkAction1 = nullptr;
    QAction *BookmarkEditAction1 = nullptr;
    QAction *EditCut1 = nullptr;
    QAction *EditCopy1 = nullptr;
    QAction *EditPaste1 = nullptr;
    QAction *EditSelectAll1 = nullptr;
    QAction *EditDelete1 = nullptr;
    QAction *InnerPink = nullptr;
    QAction *InnerWaterBlue = nullptr;
    QAction *InnerDarkBlueStripe = nullptr;
    QAction *InnerNone = nullptr;
    // Commands that only keys run (KeyTable).
    QAction *ReopenTabAction1 = nullptr;
    QAction *SelectAddressAction1 = nullptr;
    QAction *NextTabAction1 = nullptr;
    QAction *PreviousTabAction1 = nullptr;
    QList<QAction *> TabActions; // Ctrl+1 ... Ctrl+8
    QAction *LastTabAction1 = nullptr;
    QAction *HardReloadAction1 = nullptr;
    QAction *FindAction1 = nullptr;
    QAction *FindNextAction1 = nullptr;
    QAction *FindPreviousAction1 = nullptr;
    QAction *ZoomInAction1 = nullptr;
    QAction *ZoomOutAction1 = nullptr;
    QAction *ZoomResetAction1 = nullptr;
    QAction *FullScreenAction1 = nullptr;
    QAction *ExitFullScreenAction1 = nullptr; // Escape while a page fills the screen
    QAction *PrintAction1 = nullptr;
    QAction *DownloadsAction1 = nullptr;
    QActionGroup *SukeGroup = nullptr;  // radio group 1
    QActionGroup *InnerGroup = nullptr; // radio group 10

    // Fields.
    QList<BookmarkItem *> BookMarkItemList; // added during the run; owned by the set
    QList<QWidget *> ProgressDlgList;
    int AlphaBlendValue = 210;
    TForm2 *Form2 = nullptr; // the inner layer window, made and destroyed with this window

    // The tab model: the view, the record and the command state of each tab position.
    QList<TChromium *> TabControlList() const;
    int CreateChromium(int Index);
    void FreeChromium(int Index);
    TChromium *GetChromium(int cnt) const;
    TTabObject *tabObject(int position) const;
    QString tabCaption(int position) const;

    // Tab commands and the tab switch.
    void AddTabAction1Execute(QObject *Sender);
    void TabCloseAction1Execute(QObject *Sender);
    void TabSet1Change(QObject *Sender, int NewTab, bool &AllowChange);
    // A later start of the program handed its address over (SingleInstance): a new tab with
    // it, or with the home page when it had none or one the command line would not take,
    // and the window comes to the front. accepted is false once the window has closed.
    void openFromAnotherStart(const QString &handed, bool &accepted);

    // Address input and navigation.
    void BrowseAction1Execute(QObject *Sender);
    void BackAction1Execute(QObject *Sender);
    void ForwardAction1Execute(QObject *Sender);
    void ReloadAction1Execute(QObject *Sender);
    void CancelAction1Execute(QObject *Sender);
    void HomePageAction1Execute(QObject *Sender);
    void setHomePageAction1Execute(QObject *Sender);
    void Edit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void Edit1KeyPress(QObject *Sender, QChar &Key);
    void Edit1KeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

    // Engine events of every view.
    void Chromium1LoadStart(TChromium *Sender, QWebEnginePage *browser, const ChromiumFrame &frame);
    void Chromium1LoadEnd(TChromium *Sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                          int httpStatusCode, bool &Result);
    void Chromium1LoadError(TChromium *Sender, QWebEnginePage *browser, const ChromiumFrame &frame,
                            int errorCode, const QString &failedUrl, QString &errorText,
                            bool &Result);
    void Chromium1AddressChange(TChromium *Sender, QWebEnginePage *browser,
                                const ChromiumFrame &frame, const QString &url);
    void Chromium1TitleChange(TChromium *Sender, QWebEnginePage *browser, const QString &title,
                              bool &Result);
    void Chromium1StatusMessage(TChromium *Sender, QWebEnginePage *browser, const QString &value,
                                TCefHandlerStatusType StatusType, bool &Result);
    void Chromium1BeforeBrowse(TChromium *Sender, QWebEnginePage *browser,
                               const ChromiumFrame &frame, const QUrl &request,
                               QWebEnginePage::NavigationType navType, bool isRedirect,
                               bool &Result);
    void Chromium1BeforePopup(TChromium *Sender, QWebEnginePage *parentBrowser,
                              QWebEngineNewWindowRequest::DestinationType windowType,
                              QString &url, QWebEngineNewWindowRequest *client, bool &Result);
    void Chromium1AuthCredentials(TChromium *Sender, QWebEnginePage *browser, bool isProxy,
                                  int Port, const QString &host, const QString &realm,
                                  const QString &scheme, QString &username, QString &password,
                                  bool &Result);
    void Chromium1GetDownloadHandler(TChromium *Sender, QWebEnginePage *browser,
                                     const QString &mimeType, const QString &fileName,
                                     qint64 contentLength, QWebEngineDownloadRequest *handler,
                                     bool &Result);
    QString ShortenTitle(int MaxWidth, const QString &Title) const;
    // A link to an address of another program's scheme: opened by the desktop only when the
    // user says so.
    void askToOpenExternalLink(TChromium *Sender, const QUrl &url);

    // The commands beyond the menus, run by their keys (MainWindowKeys.cpp and the files
    // of find, zoom, full screen and printing).
    void ReopenTabAction1Execute(QObject *Sender);
    void SelectAddressAction1Execute(QObject *Sender);
    void selectTab(int position);
    void HardReloadAction1Execute(QObject *Sender);
    void FindAction1Execute(QObject *Sender);
    void findAgain(bool backward);
    // One zoom step of the view (+1, -1), or back to 100 % (0); kept for the page's site.
    void zoomStep(TChromium *view, int direction);
    void FullScreenAction1Execute(QObject *Sender);
    void PrintAction1Execute(QObject *Sender);
    void DownloadsAction1Execute(QObject *Sender);
    // Prints the view's page to the printer, which it deletes once the page is printed.
    void printPage(TChromium *view, QPrinter *printer);
    FindBar *findBar() const { return m_findBar; }
    SessionKeeper *sessionKeeper() const { return m_session; }
    TabLifecycle *tabLifecycle() const { return m_lifecycle; }
    // The pop-up blocker kept a pop-up of the page from opening: the status bar says so,
    // and a click there opens it in a tab beside its opener.
    void showBlockedPopup(TChromium *opener, const QUrl &url);
    void openBlockedPopup();

    // Address-bar edit commands and their menu.
    void EditCut1Execute(QObject *Sender);
    void EditCopy1Execute(QObject *Sender);
    void EditPaste1Execute(QObject *Sender);
    void EditDelete1Execute(QObject *Sender);
    void EditSelectAll1Execute(QObject *Sender);
    void PopupActionBar4Popup(QObject *Sender);

    // See-through levels and the inner layer window.
    void ActionSukeGuaiExecute(QObject *Sender);
    void ActionSuke1Execute(QObject *Sender);
    void ActionSuke2Execute(QObject *Sender);
    void ActionSuke3Execute(QObject *Sender);
    void InnerWaterBlueExecute(QObject *Sender);
    void InnerPinkExecute(QObject *Sender);
    void InnerDarkBlueStripeExecute(QObject *Sender);
    void InnerNoneExecute(QObject *Sender);
    void WMMove();
    void FormResize(QObject *Sender);

    // What closing writes, while the window stays: for the end of the desktop session.
    void saveForSessionEnd();
    // Closes with nobody there to answer (a signal): a failed save goes to the console.
    void closeUnattended();

    // The settings menu.
    void PreferenceAction1Execute(QObject *Sender);
    bool FormHelp(quint16 Command, qintptr Data, bool &CallHelp);
    QPoint settingsMenuPosition() const;
    void About1Execute(QObject *Sender);

    // Bookmarks.
    void Action1Execute(QObject *Sender);
    void AddBookmarkAction1Execute(QObject *Sender);
    void BookmarkEditAction1Execute(QObject *Sender);
    void OpenBookMark(QObject *Sender);
    void LoadBookMarks(const QString &path);
    bool SaveBookMarks();

    QString startAddress() const { return m_startAddress; }
    QString programFolder() const { return m_programFolder; }

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Building the window (MainWindowLayout.cpp, MainWindowCommands.cpp, MainWindowTabs.cpp).
    void createImageLists();
    void createActions();
    void createToolBars();
    void createLayout();
    void createMenus();
    void connectCommands();
    void createTabs();
    void CreateParams(); // our own caption bar and sizing border
    QAction *createAction(const char *name, const QString &caption, int picture, bool enabled);

    // The creation and closing sequences (MainUnit.cpp).
    void FormCreate();
    void FormClose();
    void releaseTabs();
    // A message box once the window shows, for what the user must know.
    void showNotice(const QString &title, const QString &text);

    // The settings store (MainWindowSettings.cpp).
    void readWindowSettings();
    void readAddressHistory();
    QString homePageForNewTabs();
    QString homePageForHomeCommand();
    void storeHomePage(const QString &address);
    QString storedBookmarkPath();
    void recordBookmarkPath(const QString &path);
    int storedSeeThroughLevel(); // -1 when the stored one is none of the three
    std::optional<int> storedInnerPattern();
    QString writeSettings(int innerType); // answers why they could not be stored, else nothing
    void writeWindowSettings(int innerType);
    void writeAddressHistory();
    void showSettingsFailure(const QString &error);

    // The inner layer window and the see-through level (MainWindowSeeThrough.cpp).
    void createInnerWindow();
    void readInnerPattern();
    void showStoredInnerWindow(); // the pattern read at creation, once the first page is in
    void applySeeThroughLevel();
    int closeInnerWindow(); // answers the pattern index it had
    void watchStacking();
    void keepInnerWindowRightBelow(); // after the desktop restacked its windows
    void showInnerPattern(int index);
    // Once a run: the status bar says when the desktop cannot show see-through.
    void tellIfSeeThroughCannotShow();

    // Bookmarks (MainWindowBookmarks.cpp).
    void settleBookmarkPath();
    void loadBookmarks();
    void showBookmarkMessages(const QStringList &messages);
    QString saveBookmarks(); // waits; answers why the set could not be saved, else nothing

    // Keys, the closed tabs, find, zoom and full screen.
    void createKeyCommands();
    void closeTab(int position);
    void followSiteZoom(TChromium *view);
    void showZoom();
    enum class FullScreen { Off, Window, Page };
    void setFullScreen(FullScreen mode);
    void pageFullScreenRequested(TChromium *view, QWebEngineFullScreenRequest request);

    // Certificates the engine refused (MainWindowCertificates.cpp).
    void Chromium1CertificateError(TChromium *Sender, QWebEngineCertificateError error);
    void showInsecureMarker();

    // Downloads (MainWindowDownloads.cpp).
    void createDownloadHandling();
    // Asks before a close would stop running downloads; false when the user keeps them.
    bool mayStopDownloads();
    void cancelDownloads();
    QString saveDownloadHistory(); // waits; answers why it could not be saved, else nothing

    // Tabs and the address bar (MainWindowTabs.cpp, MainWindowNavigation.cpp).
    void openTabRightOf(int position, const QString &address, QWebEngineNewWindowRequest *popup,
                        TChromium *opener = nullptr);
    // The tabs of a run that did not close normally (MainWindowSession.cpp): they come back
    // as they were, each loading when it is first selected; false when none came back.
    bool restoreSession(const Session &session, bool withStartAddress);
    // The tabs a start found but only offered (SessionFile::StartRead::offerOnly), after the
    // open ones, the session's selected one selected.
    void restoreOfferedSession(const Session &session);
    // Marks a restore unsettled until the run has been up a while (SessionFile).
    void markRestoring();

    // The tab a tab command acts on: the one its menu was opened on, else the selected one.
    int commandTab() const;
    void showCommandState(const TabCommandState &state);
    static BrowseTarget typedTarget(const QString &text);

    QWebEngineProfile *m_profile = nullptr;
    DownloadManager *m_downloads = nullptr;
    QPointer<DownloadsWindow> m_downloadsWindow;
    QToolButton *m_downloadsButton = nullptr;
    QStackedWidget *m_viewArea = nullptr;
    BrowserTabs *m_tabs = nullptr;
    QStringList m_arguments;
    QString m_programFolder;
    QString m_startAddress;
    bool m_closed = false;
    bool m_unattended = false;
    bool m_innerHiddenWithWindow = false; // the layer went with the minimised window
    StackingWatch *m_stackingWatch = nullptr;
    int m_restacksInVain = 0; // restacks after which the layer still was not right below
    int m_menuTab = -1; // the tab the tab strip's menu was opened on, while it acts
    BookmarkStore *m_bookmarkStore = nullptr;
    BookmarkMenu *m_bookmarkMenu = nullptr;
    QString m_bookmarkPath;
    ClosedTabs m_closedTabs;
    CertificateExceptions m_certificateExceptions;
    FindBar *m_findBar = nullptr;
    SessionKeeper *m_session = nullptr;
    TabLifecycle *m_lifecycle = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_seeThroughNotice = nullptr; // made once a run, when see-through cannot show
    QWidget *m_topRow = nullptr;
    QToolButton *m_popupNotice = nullptr;
    QPointer<TChromium> m_blockedOpener;
    QUrl m_blockedPopup;
    FullScreen m_fullScreen = FullScreen::Off;
    bool m_findBarBeforeFullScreen = false;
};
