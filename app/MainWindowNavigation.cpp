// Typing into the address bar, and the navigation commands of the current tab.
#include "app/MainUnit.h"

#include "app/CommandLine.h"
#include "browsing/AddressRules.h"
#include "browsing/TabModel.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <QTabBar>

void TForm1::BrowseAction1Execute(QObject *)
{
    const QString text = Edit1->currentText();
    if (Edit1->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
        Edit1->addItem(text);
        setAddressBarText(text); // adding the first item would select it
    }

    BrowseTarget target = browseTarget(text);
    // A typed "file:" address of a local page opens it as the command line would; any
    // other "file:" text keeps the rules above.
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QString page = startAddressFromCommandLine({text}, QString());
        if (!page.isEmpty())
            target = {page, text};
    }
    setAddressBarText(target.addressBarText);
    const int current = TabSet1->currentIndex();
    // The tab starts waiting before the load is asked for, so that whatever the load
    // reports comes after.
    TabCommandState state = tabState(current);
    state.cancel = true;
    state.browse = false;
    state.reload = false;
    state.addressBar = false;
    setTabState(current, state);
    if (TChromium *view = GetChromium(current))
        view->Load(target.address);
}

void TForm1::Edit1KeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == 13)
        Key = 0; // the combo box does not act on Enter
}

void TForm1::Edit1KeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13)) {
        Key = QChar();
        BrowseAction1Execute(this);
    }
}

void TForm1::Edit1KeyUp(QObject *, int &, Qt::KeyboardModifiers)
{
}

void TForm1::BackAction1Execute(QObject *)
{
    if (TChromium *view = GetChromium(TabSet1->currentIndex()))
        view->Browser()->triggerAction(QWebEnginePage::Back);
}

void TForm1::ForwardAction1Execute(QObject *)
{
    if (TChromium *view = GetChromium(TabSet1->currentIndex()))
        view->Browser()->triggerAction(QWebEnginePage::Forward);
}

void TForm1::ReloadAction1Execute(QObject *)
{
    const int current = TabSet1->currentIndex();
    if (TChromium *view = GetChromium(current))
        view->Browser()->triggerAction(QWebEnginePage::Reload);
    TabCommandState state = tabState(current);
    state.reload = false;
    setTabState(current, state);
}

void TForm1::CancelAction1Execute(QObject *)
{
    const int current = TabSet1->currentIndex();
    if (TChromium *view = GetChromium(current))
        view->Browser()->triggerAction(QWebEnginePage::Stop);
    TabCommandState state = tabState(current);
    state.cancel = false;
    state.browse = true;
    state.addressBar = true;
    setTabState(current, state);
}

void TForm1::HomePageAction1Execute(QObject *)
{
    // Unlike the start page and new tabs, home falls back on the maker's site when the
    // stored home page is missing or empty, and on the start page when it is not text.
    QString address = readStoredHomePage().value_or(FixedAddresses::DefaultStartURL);
    if (address.isEmpty())
        address = FixedAddresses::ProductSiteURL;
    if (TChromium *view = GetChromium(TabSet1->currentIndex()))
        view->Load(address);
}

void TForm1::setHomePageAction1Execute(QObject *)
{
    TRegistry registry;
    registry.openKey(SettingsKeys::Settings, true);
    registry.writeString(SettingsKeys::DefaultURL, Edit1->currentText());
    if (!registry.closeKey())
        QMessageBox::warning(this, QStringLiteral("Mistpane"),
                             QStringLiteral("ホームページを保存できませんでした。\n%1: %2")
                                     .arg(TRegistry::storageLocation(), registry.errorString()));
}
