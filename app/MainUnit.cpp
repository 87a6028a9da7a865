#include "app/MainUnit.h"

#include "app/CommandLine.h"
#include "app/SettingsKeys.h"
#include "browsing/AddressRules.h"
#include "browsing/TTabObject.h"
#include "platform/TRegistry.h"
#include "resources/Resources.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>

TForm1::TForm1(QWebEngineProfile *profile, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_profile(profile), m_arguments(arguments)
{
    initMistpaneResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString()); // the main window shows no caption text
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    createImageLists();
    createActions();
    createLayout();
    createMenus();
    connectCommands();
    connect(TabSet1, &QTabBar::currentChanged, this, [this](int index) {
        if (m_tabStripBusy || index < 0)
            return;
        bool allowChange = true;
        TabSet1Change(TabSet1, index, allowChange);
    });

    move(0, 0);
    resize(847, 574);
    setWindowOpacity(AlphaBlendValue / 255.0);

    FormCreate();
}

TForm1::~TForm1()
{
    releaseTabs();
}

void TForm1::FormCreate()
{
    m_programFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    TabControlList.clear();
    BookMarkItemList.clear();
    ProgressDlgList.clear();
    CreateChromium(0);
    m_startAddress = FixedAddresses::DefaultStartURL;
    readWindowSettings();
    createInnerWindow();
    readInnerPattern();
    settleBookmarkPath();
    loadBookmarks();
    readAddressHistory();
    applySeeThroughLevel();
    if (m_startAddress.isEmpty())
        m_startAddress = FixedAddresses::DefaultStartURL;
    m_startAddress = startAddressFromCommandLine(m_arguments, m_startAddress);

    auto *record = new TTabObject;
    record->URL = m_startAddress;
    TabSet1->setTabData(0, QVariant::fromValue(record));
    refreshTabIcons();
    if (TChromium *view = GetChromium(TabSet1->currentIndex()))
        view->Load(m_startAddress);
}

std::optional<QString> TForm1::readStoredHomePage()
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    return registry.readString(SettingsKeys::DefaultURL);
}

void TForm1::readWindowSettings()
{
    // Of the settings read here, only the home page is kept so far; the window's place and
    // size and the see-through level do not persist yet.
    m_startAddress = readStoredHomePage().value_or(QString());
}

void TForm1::createInnerWindow()
{
    // The inner layer window does not exist yet.
}

void TForm1::readInnerPattern()
{
    // The inner pattern does not persist yet.
}

void TForm1::readAddressHistory()
{
    // The address history does not persist yet.
}

void TForm1::applySeeThroughLevel()
{
    // The see-through levels are not applied yet: the design opacity stays.
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    closeInnerWindow();
    saveBookmarks();
    releaseTabs();
    BookMarkItemList.clear();
    ProgressDlgList.clear();
    writeWindowSettings();
    writeAddressHistory();
}

void TForm1::closeInnerWindow()
{
    // The inner layer window does not exist yet.
}

void TForm1::writeWindowSettings()
{
    // The window's place and size, level and inner pattern do not persist yet.
}

void TForm1::writeAddressHistory()
{
    // The address history does not persist yet.
}

void TForm1::releaseTabs()
{
    // Each position's record goes before its view.
    for (int i = 0; i < TabControlList.size(); ++i) {
        delete tabObject(i);
        if (i < TabSet1->count())
            TabSet1->setTabData(i, QVariant());
        delete TabControlList.at(i);
        TabControlList[i] = nullptr;
    }
    TabControlList.clear();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1->lineEdit()
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const bool enter = keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter;
        int key = enter ? 13 : keyEvent->key();
        if (event->type() == QEvent::KeyRelease) {
            Edit1KeyUp(Edit1, key, keyEvent->modifiers());
            return false;
        }
        Edit1KeyDown(Edit1, key, keyEvent->modifiers());
        const QString text = keyEvent->text();
        QChar character = enter ? QChar(13) : (text.size() == 1 ? text.at(0) : QChar());
        const bool hadCharacter = !character.isNull();
        if (hadCharacter)
            Edit1KeyPress(Edit1, character);
        // A key or character taken by the handlers does not reach the combo box.
        return key == 0 || (hadCharacter && character.isNull());
    }
    return QMainWindow::eventFilter(watched, event);
}
