#include "app/MainUnit.h"

#include "resources/DesignFont.h"

#include "app/AfterStartPage.h"
#include "app/CommandLine.h"
#include "appearance/WindowFrame.h"
#include "browsing/AddressRules.h"
#include "browsing/BrowserTabs.h"
#include "browsing/RestoreOffer.h"
#include "browsing/SessionKeeper.h"
#include "browsing/TTabObject.h"
#include "platform/PageDialogs.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"
#include "resources/Resources.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTimer>

namespace {
// A start page that takes longer than this does not keep the stored inner window back.
constexpr int InnerWindowLatestMs = 1000;
} // namespace

TForm1::TForm1(QWebEngineProfile *profile, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_profile(profile), m_arguments(arguments)
{
    initMistpaneResources();
    PageDialogs::setRefusingAll(false);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString()); // the main window shows no caption text
    setWindowRole(QStringLiteral("browser"));
    setFont(designFont());
    CreateParams();

    createImageLists();
    createActions();
    createLayout();
    createMenus();
    connectCommands();
    createKeyCommands();
    createTabs();

    move(0, 0);
    resize(WindowFrame::of(this)->outerSize(QSize(847, 574))); // the client area's design size
    setWindowOpacity(AlphaBlendValue / 255.0);

    FormCreate();
}

TForm1::~TForm1()
{
    // An orderly end, whether or not the window was closed first.
    SessionFile::markRestoreSettled();
    releaseTabs();
}

void TForm1::FormCreate()
{
    m_programFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    BookMarkItemList.clear();
    ProgressDlgList.clear();
    createDownloadHandling();
    CreateChromium(0);
    m_tabs->setCaption(0, QStringLiteral("Default"));
    m_startAddress = FixedAddresses::DefaultStartURL;
    // The settings are read once, here; what could not be read is told once the window shows.
    const QString storeNotice = TRegistry::reloadStore();
    if (!storeNotice.isEmpty())
        showNotice(tr("設定"), storeNotice);
    TRegistry::onSaveFailed([window = QPointer<TForm1>(this)](const QString &error) {
        if (window)
            window->showSettingsFailure(error);
    });
    readWindowSettings();
    if (m_startAddress.isEmpty())
        m_startAddress = FixedAddresses::DefaultStartURL;
    m_startAddress = startAddressFromCommandLine(m_arguments, m_startAddress);

    // The first page is asked for as soon as its address is known, before the inner window,
    // the bookmarks and the history. The engine sends the request once the event loop runs.
    // After a crash the tabs come back; the selected one loads now, the others when chosen.
    const SessionFile::StartRead crashed = SessionFile::readAtStart(SessionFile::path());
    if (!crashed.message.isEmpty())
        showNotice(tr("開いていたタブ"), crashed.message);
    const bool withAddress = !startAddressFromCommandLine(m_arguments, QString()).isEmpty();
    if (crashed.session && crashed.offerOnly) {
        // The last start that restored these ended before it settled: this one restores
        // nothing by itself, and so leaves no mark of a restore.
        SessionFile::markRestoreSettled();
        auto *offer = new RestoreOffer(*crashed.session, StatusBar1);
        connect(offer, &RestoreOffer::restoreRequested, this, &TForm1::restoreOfferedSession);
    }
    if (!crashed.session || crashed.offerOnly || !restoreSession(*crashed.session, withAddress)) {
        tabObject(0)->URL = m_startAddress;
        Edit1->setEditText(m_startAddress);
        if (TChromium *view = GetChromium(TabSet1->currentIndex()))
            view->Load(m_startAddress);
    }

    createInnerWindow();
    readInnerPattern();
    // Its first show takes 15-35 ms of this thread, which the first page would wait for.
    whenStartPageIsIn(GetChromium(TabSet1->currentIndex()), this, InnerWindowLatestMs,
                      [this] { showStoredInnerWindow(); });
    settleBookmarkPath();
    loadBookmarks();
    readAddressHistory();
    applySeeThroughLevel();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (!m_closed && !m_unattended && !mayStopDownloads()) {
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
    PageDialogs::setRefusingAll(true);
    SessionFile::markRestoreSettled();
    const int innerType = closeInnerWindow();
    QStringList errors;
    const QString bookmarkError = saveBookmarks();
    if (!bookmarkError.isEmpty())
        errors.append(tr("ブックマークを保存できませんでした: ") + bookmarkError);
    // The tabs as they stand, marked closed normally: the next start restores nothing.
    QString sessionError;
    if (!m_session->writeNow(true, &sessionError))
        errors.append(tr("開いているタブの記録を保存できませんでした: ") + sessionError);
    releaseTabs();
    BookMarkItemList.clear();
    cancelDownloads();
    ProgressDlgList.clear();
    const QString downloadsError = saveDownloadHistory();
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

void TForm1::showNotice(const QString &title, const QString &text)
{
    // Not while the window is being made: once the event loop shows it.
    QTimer::singleShot(0, this, [this, title, text] {
        if (!m_closed)
            QMessageBox::warning(this, title, text);
    });
}

void TForm1::releaseTabs()
{
    // Each position's record goes before its view; every page goes before the profile.
    if (m_tabs)
        m_tabs->clear();
}
