#include "app/MainUnit.h"

#include "app/AfterStartPage.h"
#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/FullScreen.h"
#include "app/HistoryCommands.h"
#include "app/KeyTable.h"
#include "app/Navigation.h"
#include "app/PreferencesCommands.h"
#include "app/SessionRestore.h"
#include "app/SettingsMenu.h"
#include "app/TabCommands.h"
#include "app/WindowControls.h"
#include "app/WindowPictures.h"
#include "app/SignInQuestion.h"
#include "app/WindowSettings.h"
#include "appearance/InnerLayer.h"
#include "appearance/WindowFrame.h"
#include "bookmarks/BookmarkCommands.h"
#include "browsing/AddressBar.h"
#include "browsing/AddressBarMenu.h"
#include "browsing/AddressRules.h"
#include "browsing/BlockedPopupNotice.h"
#include "browsing/BrowserTabs.h"
#include "browsing/ExternalLinks.h"
#include "browsing/PrintCommand.h"
#include "browsing/RestoreOffer.h"
#include "browsing/SessionKeeper.h"
#include "browsing/TabLifecycle.h"
#include "browsing/TitleRules.h"
#include "browsing/TabStrip.h"
#include "downloads/DownloadCommands.h"
#include "downloads/DownloadHistory.h"
#include "history/HistoryStore.h"
#include "platform/ProgramClosing.h"
#include "platform/TChromium.h"
#include "platform/TRegistry.h"
#include "resources/DesignFont.h"
#include "resources/Resources.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

namespace {
// A start page that takes longer than this does not keep the stored inner window back.
constexpr int InnerWindowLatestMs = 1000;
} // namespace

TForm1::TForm1(QWebEngineProfile *profile, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_profile(profile), m_arguments(arguments)
{
    initMistpaneResources();
    ProgramClosing::setClosing(false);
    setObjectName(QStringLiteral("Form1"));
    // The caption bar draws no text; the title is for task switchers and window lists.
    setWindowTitle(windowTitleFor(QString()));
    setWindowRole(QStringLiteral("browser"));
    setFont(designFont());
    // Our own caption bar and sizing border in place of the platform's frame.
    WindowFrame::install(this);

    createJobs();
    connectJobs();

    move(0, 0);
    resize(WindowFrame::of(this)->outerSize(QSize(847, 574))); // the client area's design size
    FormCreate();
}

TForm1::~TForm1()
{
    // An orderly end, whether or not the window was closed first.
    SessionFile::markRestoreSettled();
    // Each position's record goes before its view; every page goes before the profile.
    m_tabs->clear();
}

void TForm1::createJobs()
{
    m_pictures = new WindowPictures(this);
    m_commands = new Commands(m_pictures->commands(), m_pictures->disabledCommands(), this);
    m_controls = new WindowControls(this, *m_commands);
    const WindowControls &controls = *m_controls;
    using C = Command;

    m_tabs = new BrowserTabs(controls.tabStrip(), controls.viewArea(), controls.findBar(),
                             &m_pictures->tabs(), this);
    m_tabs->setViewMaker([this] { return new TChromium(m_profile, nullptr); });
    m_tabs->setAddressBarText([bar = controls.addressBar()] { return bar->currentText(); });
    m_tabs->setSignInAsker([this](const SignInRequest &request, QString &username, QString &password) {
        return askSignIn(this, request, username, password);
    });
    // The open tabs are kept on disk for a crash; the ones left alone are made cheap.
    m_session = new SessionKeeper(m_tabs, SessionFile::path(), this);
    m_lifecycle = new TabLifecycle(m_tabs, TabLifecycle::Rules(), this);
    m_restore = new SessionRestore(m_tabs, m_session, this);

    m_navigation = new Navigation(controls.addressBar(), m_tabs, *m_commands, this);
    m_tabCommands = new TabCommands(m_tabs, controls.tabStrip(), controls.tabMenu(), *m_commands,
                                    m_navigation, this);
    m_fullScreen = new FullScreen(this, controls, m_tabs, *m_commands);
    m_innerLayer = new InnerLayer(this,
                                  {{m_commands->get(C::ActionSuke1), m_commands->get(C::ActionSuke2),
                                    m_commands->get(C::ActionSuke3)},
                                   m_commands->seeThroughGroup(),
                                   m_commands->get(C::InnerNone),
                                   m_commands->get(C::InnerWaterBlue),
                                   m_commands->get(C::InnerPink),
                                   m_commands->get(C::InnerDarkBlueStripe)},
                                  controls.statusBar());
    m_bookmarks = new BookmarkCommands(controls.bookmarkMenu(), m_pictures->bookmarks(), this,
                                       controls.statusBar());
    m_downloads = new DownloadCommands(m_profile, this, controls.statusBar(), DownloadHistory::defaultPath(),
                                       toolTipWithKeys(tr("ダウンロード一覧"), C::DownloadsAction1));
    m_editMenu = new AddressBarMenu(controls.addressBar(), controls.editMenu(),
                                    {m_commands->get(C::EditCut1), m_commands->get(C::EditCopy1),
                                     m_commands->get(C::EditPaste1), m_commands->get(C::EditDelete1),
                                     m_commands->get(C::EditSelectAll1)},
                                    this);
    m_history = new HistoryCommands(this, m_tabs, controls.addressBar(), m_bookmarks->store(), *m_commands,
                                    controls.statusBar(), HistoryStore::defaultPath());
    m_popupNotice = new BlockedPopupNotice(m_tabs, controls.statusBar());
    m_printing = new PrintCommand(m_tabs, this, controls.statusBar());
    m_settingsMenu = new SettingsMenu(this, controls, *m_commands, m_navigation);
    m_preferences = new PreferencesCommands(this, *m_commands, m_navigation, m_downloads->manager(),
                                            m_bookmarks->store(), m_history);
}

void TForm1::connectJobs()
{
    const WindowControls &controls = *m_controls;
    AddressBar *bar = controls.addressBar();
    QStatusBar *statusBar = controls.statusBar();
    using C = Command;

    // What the window shows of the selected tab.
    connect(m_tabs, &BrowserTabs::selectedCommandState, this, [this, bar](const TabCommandState &state) {
        m_commands->get(Command::BrowseAction1)->setEnabled(state.browse);
        m_commands->get(Command::CancelAction1)->setEnabled(state.cancel);
        m_commands->get(Command::ReloadAction1)->setEnabled(state.reload);
        bar->setEnabled(state.addressBar);
    });
    connect(m_tabs, &BrowserTabs::selectedAddress, bar, &AddressBar::showAddress);
    connect(m_tabs, &BrowserTabs::selectedTitle, this,
            [this](const QString &title) { setWindowTitle(windowTitleFor(title)); });
    connect(m_tabs, &BrowserTabs::selectedHistory, this, [this](bool back, bool forward) {
        m_commands->get(Command::BackAction1)->setEnabled(back);
        m_commands->get(Command::ForwardAction1)->setEnabled(forward);
    });
    connect(m_tabs, &BrowserTabs::selectedStatus, statusBar,
            [statusBar](const QString &status) { statusBar->showMessage(status); });
    connect(m_tabs, &BrowserTabs::selectedZoom, m_controls, &WindowControls::showZoom);
    connect(m_tabs, &BrowserTabs::selectedInsecure, bar, &AddressBar::setInsecure);
    // The bar shows the chosen tab's address, even over what was being typed.
    connect(m_tabs, &BrowserTabs::selectedChanged, bar, [bar] { bar->lineEdit()->setModified(false); });
    connect(m_tabs, &BrowserTabs::externalLinkClicked, this, [this](const QUrl &url) {
        if (!m_closed)
            ExternalLinks::askAndOpen(this, url);
    });
    connect(m_tabs, &BrowserTabs::changed, m_session, &SessionKeeper::changed);
    connect(m_tabs, &BrowserTabs::typedInto, m_session, &SessionKeeper::typedInto);
    connect(m_session, &SessionKeeper::saveFailed, statusBar, [statusBar](const QString &error) {
        statusBar->showMessage(tr("開いているタブの記録を保存できませんでした: ") + error);
    });
    connect(m_navigation, &Navigation::settingsNotStored, this, &TForm1::showSettingsFailure);
    connect(m_preferences, &PreferencesCommands::settingsNotStored, this, &TForm1::showSettingsFailure);

    m_bookmarks->setMenuPosition([&controls] { return controls.bookmarkMenuPosition(); });
    m_bookmarks->setCurrentPage([this]() -> BookmarkCommands::Page {
        const TTabObject *record = m_tabs->record(m_tabs->current());
        return record ? BookmarkCommands::Page{record->Title, record->URL} : BookmarkCommands::Page{};
    });
    connect(m_bookmarks, &BookmarkCommands::openRequested, this,
            [this](const QString &address) { m_tabs->loadBookmark(m_tabs->current(), address); });
    connect(m_bookmarks, &BookmarkCommands::openInNewTabRequested, this,
            [this](const QString &address) { m_tabs->openRightOf(m_tabs->current(), address); });
    connect(m_history, &HistoryCommands::openRequested, this, [this](const QString &url, bool newTab) {
        if (newTab)
            m_tabs->openRightOf(m_tabs->current(), url);
        else if (TChromium *view = m_tabs->GetChromium(m_tabs->current()))
            view->Load(url);
    });
    connect(m_bookmarks, &BookmarkCommands::saved, this, &WindowSettings::recordBookmarkPath);
    m_commands->bind(C::Action1, m_bookmarks, [this](QObject *sender) { m_bookmarks->Action1Execute(sender); });
    m_commands->bind(C::AddBookmarkAction1, m_bookmarks,
                     [this](QObject *sender) { m_bookmarks->AddBookmarkAction1Execute(sender); });
    m_commands->bind(C::BookmarkEditAction1, m_bookmarks,
                     [this](QObject *sender) { m_bookmarks->BookmarkEditAction1Execute(sender); });

    m_commands->bind(C::ActionSukeGuai, m_innerLayer,
                     [this](QObject *sender) { m_innerLayer->ActionSukeGuaiExecute(sender); });
    m_commands->bind(C::DownloadsAction1, m_downloads,
                     [this](QObject *sender) { m_downloads->DownloadsAction1Execute(sender); });
    m_commands->bind(C::PrintAction1, m_printing,
                     [this](QObject *sender) { m_printing->PrintAction1Execute(sender); });
    m_commands->bind(C::FindAction1, m_tabs, [this](QObject *) { m_tabs->FindAction1Execute(); });
    m_commands->bind(C::FindNextAction1, m_tabs, [this](QObject *) { m_tabs->findAgain(false); });
    m_commands->bind(C::FindPreviousAction1, m_tabs, [this](QObject *) { m_tabs->findAgain(true); });
    m_commands->bind(C::ZoomInAction1, m_tabs, [this](QObject *) { m_tabs->zoomStep(m_tabs->current(), 1); });
    m_commands->bind(C::ZoomOutAction1, m_tabs, [this](QObject *) { m_tabs->zoomStep(m_tabs->current(), -1); });
    m_commands->bind(C::ZoomResetAction1, m_tabs, [this](QObject *) { m_tabs->zoomStep(m_tabs->current(), 0); });

    // F1 drops the settings menu down instead of opening a help file.
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    help->setObjectName(QStringLiteral("HelpShortcut"));
    connect(help, &QShortcut::activated, this, [this] {
        bool callHelp = true;
        FormHelp(0, 0, callHelp);
    });
}

void TForm1::FormCreate()
{
    m_tabs->CreateChromium(0);
    m_tabs->setCaption(0, QStringLiteral("Default"));
    m_startAddress = FixedAddresses::DefaultStartURL;
    if (const QString notice = m_downloads->startNotice(); !notice.isEmpty())
        showNotice(tr("ダウンロード"), notice);
    // The settings are read once, here; what could not be read is told once the window shows.
    const QString storeNotice = TRegistry::reloadStore();
    if (!storeNotice.isEmpty())
        showNotice(tr("設定"), storeNotice);
    TRegistry::onSaveFailed([window = QPointer<TForm1>(this)](const QString &error) {
        if (window)
            window->showSettingsFailure(error);
    });
    const WindowSettings::Placement placement = WindowSettings::placement(geometry());
    move(placement.bounds.topLeft());
    resize(placement.bounds.size());
    // Maximised once it shows, over the normal bounds just set.
    if (placement.maximized)
        QTimer::singleShot(0, this, [this] {
            if (!m_closed && !WindowFrame::of(this)->maximized())
                WindowFrame::of(this)->toggleMaximized();
        });
    const Preferences::Values &preferences = m_preferences->applyStored();
    m_startAddress = preferences.homePage;
    if (m_startAddress.isEmpty())
        m_startAddress = FixedAddresses::DefaultStartURL;
    m_startAddress = startAddressFromCommandLine(m_arguments, m_startAddress);

    // The first page is asked for as soon as its address is known, before the inner window,
    // the bookmarks and the history. The engine sends the request once the event loop runs.
    // After a crash the tabs come back, and after any run when so chosen; the selected one
    // loads now, the others when chosen.
    const SessionFile::StartRead lastRun = SessionFile::readAtStart(
            SessionFile::path(), preferences.start == Preferences::Start::LastTabs);
    if (!lastRun.message.isEmpty())
        showNotice(tr("開いていたタブ"), lastRun.message);
    const bool withAddress = !startAddressFromCommandLine(m_arguments, QString()).isEmpty();
    if (lastRun.session && lastRun.offerOnly) {
        // The last start that restored these ended before it settled: this one restores
        // nothing by itself, and so leaves no mark of a restore.
        SessionFile::markRestoreSettled();
        auto *offer = new RestoreOffer(*lastRun.session, m_controls->statusBar());
        connect(offer, &RestoreOffer::restoreRequested, this, [this](const Session &session) {
            if (!m_closed)
                m_restore->restoreOfferedSession(session);
        });
    }
    if (!lastRun.session || lastRun.offerOnly
        || !m_restore->restoreSession(*lastRun.session, withAddress ? m_startAddress : QString())) {
        m_tabs->record(0)->URL = m_startAddress;
        m_controls->addressBar()->setEditText(m_startAddress);
        m_tabs->GetChromium(0)->Load(m_startAddress);
    } else {
        m_controls->addressBar()->setEditText(m_tabs->record(0)->URL);
    }

    m_innerLayer->createInnerWindow();
    m_innerLayer->readInnerPattern(WindowSettings::innerPattern());
    // Its first show takes 15-35 ms of this thread, which the first page would wait for.
    whenStartPageIsIn(m_tabs->GetChromium(m_tabs->current()), this, InnerWindowLatestMs,
                      [this] { m_innerLayer->showStoredInnerWindow(); });
    m_bookmarks->settleBookmarkPath(WindowSettings::bookmarkPath(),
                                    QCoreApplication::applicationDirPath() + QLatin1Char('/'),
                                    TRegistry::storeValuesLost());
    m_bookmarks->loadBookmarks();
    AddressBar *bar = m_controls->addressBar();
    const QString text = bar->currentText();
    bar->addItems(WindowSettings::addressHistory());
    bar->setEditText(text); // adding the first item would select it
    m_innerLayer->applySeeThroughLevel(WindowSettings::seeThroughLevel());
}

void TForm1::openFromAnotherStart(const QString &handed, bool &accepted)
{
    accepted = !m_closed;
    if (m_closed)
        return;
    // Anyone of this user may write to the socket: what comes is held to the command
    // line's own rule, so no script, data or other local file opens this way.
    const QString address = startAddressFromCommandLine({handed}, QString());
    if (address.isEmpty())
        m_commands->get(Command::AddTabAction1)->trigger();
    else
        m_tabs->openRightOf(m_tabs->current(), address);
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

bool TForm1::FormHelp(quint16, qintptr, bool &CallHelp)
{
    m_controls->settingsMenu()->popup(m_controls->settingsMenuPosition());
    CallHelp = false;
    return false;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (!m_closed && !m_unattended && !(m_downloads->mayStopDownloads() && !m_closed)) {
        event->ignore();
        return;
    }
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::closeUnattended()
{
    m_unattended = true;
    close();
}

void TForm1::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    ProgramClosing::setClosing(true);
    SessionFile::markRestoreSettled();
    const int innerType = m_innerLayer->closeInnerWindow();
    QStringList errors;
    const QString bookmarkError = m_bookmarks->saveBookmarks();
    if (!bookmarkError.isEmpty())
        errors.append(tr("ブックマークを保存できませんでした: ") + bookmarkError);
    // The tabs as they stand, marked closed normally: the next start restores nothing.
    QString sessionError;
    if (!m_session->writeNow(true, &sessionError))
        errors.append(tr("開いているタブの記録を保存できませんでした: ") + sessionError);
    m_tabs->clear();
    m_downloads->cancelDownloads();
    const QString downloadsError = m_downloads->saveDownloadHistory();
    if (!downloadsError.isEmpty())
        errors.append(tr("ダウンロードの一覧を保存できませんでした: ") + downloadsError);
    const QString settingsError = writeSettings(innerType);
    if (!settingsError.isEmpty())
        errors.append(tr("設定を保存できませんでした: ") + settingsError);
    // The files are as they were before; whoever closed the window must know. Nobody may
    // be there when a signal or the session's end closed it: the console has it then.
    if (errors.isEmpty())
        return;
    if (m_unattended)
        qWarning("Mistpane: %s", qPrintable(errors.join(QLatin1Char(' '))));
    else
        QMessageBox::critical(this, QStringLiteral("Mistpane"), errors.join(QLatin1Char('\n')));
}

QString TForm1::writeSettings(int innerType)
{
    const WindowFrame *frame = WindowFrame::of(this);
    const AddressBar *bar = m_controls->addressBar();
    QStringList history;
    for (int i = 0; i < bar->count(); ++i)
        history.append(bar->itemText(i));
    return WindowSettings::write({frame->normalGeometry(), frame->maximized(), m_innerLayer->storedLevel(),
                                  innerType, history});
}

void TForm1::saveForSessionEnd()
{
    // The session may end after this or go on; the window stays as it is. Failures go to
    // the console (StoreFile, BookmarkStore): no box may hold the session's end up.
    m_bookmarks->saveBookmarks();
    writeSettings(m_innerLayer->innerPattern());
    m_session->writeNow(true);
    m_downloads->saveDownloadHistory();
}

void TForm1::showNotice(const QString &title, const QString &text)
{
    // Not while the window is being made: once the event loop shows it.
    QTimer::singleShot(0, this, [this, title, text] {
        if (!m_closed)
            QMessageBox::warning(this, title, text);
    });
}

void TForm1::showSettingsFailure(const QString &error)
{
    if (m_closed)
        return;
    QMessageBox::warning(this, QStringLiteral("Mistpane"),
                         tr("設定を保存できませんでした。\n%1: %2").arg(TRegistry::storageLocation(), error));
}
