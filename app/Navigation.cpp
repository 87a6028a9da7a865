#include "app/Navigation.h"

#include "app/Commands.h"
#include "app/WindowSettings.h"
#include "browsing/AddressBar.h"
#include "browsing/AddressRules.h"
#include "browsing/BrowserTabs.h"
#include "browsing/LocalPages.h"
#include "platform/PageAddresses.h"
#include "platform/TChromium.h"

#include <QDir>
#include <QLineEdit>
#include <QUrl>

Navigation::Navigation(AddressBar *bar, BrowserTabs *tabs, const Commands &commands, QObject *parent)
    : QObject(parent), m_bar(bar), m_tabs(tabs)
{
    setObjectName(QStringLiteral("Navigation"));
    using C = Command;
    const auto bind = [this, &commands](Command command, void (Navigation::*handler)(QObject *)) {
        commands.bind(command, this, [this, handler](QObject *sender) { (this->*handler)(sender); });
    };
    bind(C::BrowseAction1, &Navigation::BrowseAction1Execute);
    bind(C::BackAction1, &Navigation::BackAction1Execute);
    bind(C::ForwardAction1, &Navigation::ForwardAction1Execute);
    bind(C::ReloadAction1, &Navigation::ReloadAction1Execute);
    bind(C::CancelAction1, &Navigation::CancelAction1Execute);
    bind(C::HomePageAction1, &Navigation::HomePageAction1Execute);
    bind(C::setHomePageAction1, &Navigation::setHomePageAction1Execute);
    bind(C::HardReloadAction1, &Navigation::HardReloadAction1Execute);
    bind(C::SelectAddressAction1, &Navigation::SelectAddressAction1Execute);
    connect(bar, &AddressBar::keyDown, this, &Navigation::Edit1KeyDown);
    connect(bar, &AddressBar::keyPress, this, &Navigation::Edit1KeyPress);
    connect(bar, &AddressBar::keyUp, this, &Navigation::Edit1KeyUp);
    connect(bar, &AddressBar::historyEntryPicked, this, [this] { BrowseAction1Execute(m_bar); });
    connect(bar, &AddressBar::typingAbandoned, this, [this] {
        if (TChromium *view = m_tabs->GetChromium(m_tabs->current()))
            view->setFocus(Qt::OtherFocusReason);
    });
}

void Navigation::BrowseAction1Execute(QObject *)
{
    const QString text = m_bar->currentText();
    // A typed password goes to the server, and neither into the typed history nor the bar.
    m_bar->remember(withoutPassword(text));
    const BrowseTarget target = typedTarget(text, m_searchEngine);
    m_bar->setEditText(withoutPassword(target.addressBarText));
    const int current = m_tabs->current();
    m_tabs->browseStarted(current);
    if (TChromium *view = m_tabs->GetChromium(current))
        view->Load(target.address);
}

BrowseTarget Navigation::typedTarget(const QString &text, const QString &searchEngine)
{
    // A typed "file:" address of a local page opens it as the command line would; any
    // other "file:" text keeps the address rules.
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        if (const QString page = localPagePath(text); !page.isEmpty())
            return {page, text};
    }
    // So does the path of a local page, absolute or from the home folder; another path
    // keeps the address rules.
    if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1String("~/"))) {
        const QString path = text.startsWith(QLatin1Char('~')) ? QDir::homePath() + text.mid(1) : text;
        if (const QString page = localPagePath(path); !page.isEmpty())
            return {page, QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded)};
    }
    // One of the engine's own pages goes to the view, which refuses it and says why in the
    // status bar, rather than to the search engine as words.
    const QString trimmed = text.trimmed();
    const QUrl typed(trimmed, QUrl::StrictMode);
    if (typed.isValid() && !trimmed.contains(QLatin1Char(' ')) && PageAddresses::isEngineInternal(typed))
        return {trimmed, text};
    return browseTarget(text, searchEngine);
}

void Navigation::Edit1KeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == 13)
        Key = 0; // the combo box does not act on Enter
}

void Navigation::Edit1KeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13)) {
        Key = QChar();
        BrowseAction1Execute(m_bar);
    }
}

void Navigation::Edit1KeyUp(QObject *, int &, Qt::KeyboardModifiers)
{
}

void Navigation::BackAction1Execute(QObject *)
{
    if (TChromium *view = m_tabs->GetChromium(m_tabs->current()))
        view->Browser()->triggerAction(QWebEnginePage::Back);
}

void Navigation::ForwardAction1Execute(QObject *)
{
    if (TChromium *view = m_tabs->GetChromium(m_tabs->current()))
        view->Browser()->triggerAction(QWebEnginePage::Forward);
}

void Navigation::ReloadAction1Execute(QObject *)
{
    const int current = m_tabs->current();
    if (TChromium *view = m_tabs->GetChromium(current))
        view->Browser()->triggerAction(QWebEnginePage::Reload);
    m_tabs->reloadStarted(current);
}

void Navigation::HardReloadAction1Execute(QObject *)
{
    const int current = m_tabs->current();
    if (TChromium *view = m_tabs->GetChromium(current))
        view->Browser()->triggerAction(QWebEnginePage::ReloadAndBypassCache);
    m_tabs->reloadStarted(current);
}

void Navigation::CancelAction1Execute(QObject *)
{
    const int current = m_tabs->current();
    if (TChromium *view = m_tabs->GetChromium(current))
        view->Browser()->triggerAction(QWebEnginePage::Stop);
    m_tabs->stopped(current);
}

void Navigation::HomePageAction1Execute(QObject *)
{
    if (TChromium *view = m_tabs->GetChromium(m_tabs->current()))
        view->Load(WindowSettings::homePageForHomeCommand());
}

void Navigation::setHomePageAction1Execute(QObject *)
{
    QString error;
    if (!WindowSettings::storeHomePage(m_bar->currentText(), &error))
        emit settingsNotStored(error);
}

void Navigation::SelectAddressAction1Execute(QObject *)
{
    m_bar->setFocus(Qt::ShortcutFocusReason);
    m_bar->lineEdit()->selectAll();
}
