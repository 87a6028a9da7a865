/*
 * Gives other code read access to the parts of one main window by forwarding each call to
 * m_window's members or to the objects they point at. Nothing is cached, so a result reflects the
 * window at the moment of the call. No pointer is checked on the way: the member a call goes
 * through must already be set. The methods are const, yet most hand out pointers through which the
 * part itself can be changed.
 */
#include "app/WindowParts.h"

#include "app/Commands.h"
#include "app/MainUnit.h"
#include "app/WindowControls.h"
#include "app/WindowPictures.h"
#include "appearance/InnerLayer.h"
#include "bookmarks/BookmarkCommands.h"
#include "browsing/BrowserTabs.h"
#include "app/HistoryCommands.h"
#include "downloads/DownloadCommands.h"

QAction *WindowParts::command(Command command) const
{
    return m_window.m_commands->get(command);
}

QObject *WindowParts::actionManager() const
{
    return m_window.m_commands->actionManager();
}

BrowserTabs *WindowParts::tabs() const
{
    return m_window.m_tabs;
}

// The selected tab's view, looked up anew on each call; a pointer kept by the caller does not
// follow a later change of tab.
TChromium *WindowParts::view() const
{
    return m_window.m_tabs->GetChromium(m_window.m_tabs->current());
}

TChromium *WindowParts::view(int position) const
{
    return m_window.m_tabs->GetChromium(position);
}

TTabObject *WindowParts::record(int position) const
{
    return m_window.m_tabs->record(position);
}

QString WindowParts::caption(int position) const
{
    return m_window.m_tabs->caption(position);
}

QList<TChromium *> WindowParts::views() const
{
    return m_window.m_tabs->TabControlList();
}

AddressBar *WindowParts::addressBar() const
{
    return m_window.m_controls->addressBar();
}

TabStrip *WindowParts::tabStrip() const
{
    return m_window.m_controls->tabStrip();
}

FindBar *WindowParts::findBar() const
{
    return m_window.m_controls->findBar();
}

QStatusBar *WindowParts::statusBar() const
{
    return m_window.m_controls->statusBar();
}

QToolBar *WindowParts::leftToolBar() const
{
    return m_window.m_controls->leftToolBar();
}

QToolBar *WindowParts::rightToolBar() const
{
    return m_window.m_controls->rightToolBar();
}

QMenu *WindowParts::settingsMenu() const
{
    return m_window.m_controls->settingsMenu();
}

QMenu *WindowParts::tabMenu() const
{
    return m_window.m_controls->tabMenu();
}

QMenu *WindowParts::bookmarkMenu() const
{
    return m_window.m_controls->bookmarkMenu();
}

QMenu *WindowParts::editMenu() const
{
    return m_window.m_controls->editMenu();
}

// Not the same object as editMenu(): this one is held by the window itself, while editMenu()
// returns the controls' PopupActionBar4.
AddressBarMenu *WindowParts::addressBarMenu() const
{
    return m_window.m_editMenu;
}

// In screen coordinates and computed from the bar's present place, so ask for it just before
// opening the menu.
QPoint WindowParts::settingsMenuPosition() const
{
    return m_window.m_controls->settingsMenuPosition();
}

// The reference is valid only as long as the window's pictures object lives.
const WindowPictures &WindowParts::pictures() const
{
    return *m_window.m_pictures;
}

InnerLayer *WindowParts::innerLayer() const
{
    return m_window.m_innerLayer;
}

// Goes through the inner layer, as alphaBlendValue() does, so both need the layer to exist,
// whereas innerLayer() merely returns the pointer.
TForm2 *WindowParts::innerWindow() const
{
    return m_window.m_innerLayer->innerWindow();
}

int WindowParts::alphaBlendValue() const
{
    return m_window.m_innerLayer->alphaBlendValue();
}

BookmarkCommands *WindowParts::bookmarks() const
{
    return m_window.m_bookmarks;
}

DownloadCommands *WindowParts::downloads() const
{
    return m_window.m_downloads;
}

HistoryCommands *WindowParts::history() const
{
    return m_window.m_history;
}

SessionKeeper *WindowParts::session() const
{
    return m_window.m_session;
}

TabLifecycle *WindowParts::lifecycle() const
{
    return m_window.m_lifecycle;
}
