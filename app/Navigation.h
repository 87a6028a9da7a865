#pragma once

#include <QObject>

class AddressBar;
class BrowserTabs;
class Commands;
struct BrowseTarget;

// What is typed into the address bar and the navigation commands, on the selected tab:
// browse, back, forward, reload (and past the cache), stop, home, set home, and the key
// that puts the keyboard in the bar.
class Navigation : public QObject
{
    Q_OBJECT
public:
    Navigation(AddressBar *bar, BrowserTabs *tabs, const Commands &commands, QObject *parent);

    // What the typed text is (the address rules): a full address, a bare domain, a local
    // page or search words for the engine given (the default without one), and what the
    // bar shows.
    static BrowseTarget typedTarget(const QString &text, const QString &searchEngine = QString());
    // Where typed search words go from now on (SearchEngines: "%s" for the words).
    void setSearchEngine(const QString &engine) { m_searchEngine = engine; }

    // The system's handlers.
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
    // Beyond the menus, by their keys.
    void HardReloadAction1Execute(QObject *Sender);
    void SelectAddressAction1Execute(QObject *Sender);

signals:
    // The home page could not be stored (why).
    void settingsNotStored(const QString &error);

private:
    AddressBar *m_bar;
    BrowserTabs *m_tabs;
    QString m_searchEngine;
};
