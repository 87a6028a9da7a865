/*
 * Connects two commands to their actions: one drops down the settings menu, the other runs the
 * About box, whose site request goes through the address bar to Navigation.
 */
#include "app/SettingsMenu.h"

#include "app/Commands.h"
#include "app/Navigation.h"
#include "app/WindowControls.h"
#include "browsing/AddressBar.h"
#include "dialogs/TAboutBox.h"

#include <QLabel>
#include <QMenu>

// Keeps a reference to controls, so that object must outlive this one; commands is used here just
// to bind.
SettingsMenu::SettingsMenu(QWidget *window, const WindowControls &controls, const Commands &commands,
                           Navigation *navigation)
    : QObject(window), m_window(window), m_controls(controls), m_navigation(navigation)
{
    setObjectName(QStringLiteral("SettingsMenu"));
    commands.bind(Command::PreferenceAction1, this,
                  [this](QObject *sender) { PreferenceAction1Execute(sender); });
    commands.bind(Command::About1, this, [this](QObject *sender) { About1Execute(sender); });
}

void SettingsMenu::PreferenceAction1Execute(QObject *)
{
    m_controls.settingsMenu()->popup(m_controls.settingsMenuPosition());
}

void SettingsMenu::About1Execute(QObject *)
{
    TAboutBox box(m_window);
    box.Version->setText(TAboutBox::VersionText);
    // The site loads into the current tab behind the box, which stays open.
    connect(&box, &TAboutBox::siteRequested, this, [this](const QString &address) {
        // The text goes in first, because Navigation is handed the address bar, not the address.
        m_controls.addressBar()->setEditText(address);
        m_navigation->BrowseAction1Execute(m_controls.addressBar());
    });
    // Blocks in its own event loop, so siteRequested arrives while the box on the stack still
    // exists.
    box.exec();
}
