// Typing into the address bar, and the navigation commands of the current tab.
#include "app/MainUnit.h"

#include "platform/PageAddresses.h"

#include "browsing/AddressRules.h"
#include "browsing/BrowserTabs.h"
#include "browsing/LocalPages.h"

#include <QTabBar>

void TForm1::BrowseAction1Execute(QObject *)
{
    const QString text = Edit1->currentText();
    Edit1->remember(text);
    const BrowseTarget target = typedTarget(text);
    Edit1->setEditText(target.addressBarText);
    const int current = TabSet1->currentIndex();
    m_tabs->browseStarted(current);
    if (TChromium *view = GetChromium(current))
        view->Load(target.address);
}

BrowseTarget TForm1::typedTarget(const QString &text)
{
    // A typed "file:" address of a local page opens it as the command line would; any
    // other "file:" text keeps the address rules.
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        if (const QString page = localPagePath(text); !page.isEmpty())
            return {page, text};
    }
    // One of the engine's own pages goes to the view, which refuses it and says why in the
    // status bar, rather than to the search engine as words.
    const QString trimmed = text.trimmed();
    const QUrl typed(trimmed, QUrl::StrictMode);
    if (typed.isValid() && !trimmed.contains(QLatin1Char(' ')) && PageAddresses::isEngineInternal(typed))
        return {trimmed, text};
    return browseTarget(text);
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
    m_tabs->reloadStarted(current);
}

void TForm1::CancelAction1Execute(QObject *)
{
    const int current = TabSet1->currentIndex();
    if (TChromium *view = GetChromium(current))
        view->Browser()->triggerAction(QWebEnginePage::Stop);
    m_tabs->stopped(current);
}

void TForm1::HomePageAction1Execute(QObject *)
{
    if (TChromium *view = GetChromium(TabSet1->currentIndex()))
        view->Load(homePageForHomeCommand());
}

void TForm1::setHomePageAction1Execute(QObject *)
{
    storeHomePage(Edit1->currentText());
}
