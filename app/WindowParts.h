#pragma once

#include "app/Command.h"

#include <QList>
#include <QPoint>

class AddressBar;
class AddressBarMenu;
class BookmarkCommands;
class BrowserTabs;
class DownloadCommands;
class FindBar;
class HistoryCommands;
class ImageList;
class InnerLayer;
class QAction;
class QMenu;
class QStatusBar;
class QToolBar;
class QWidget;
class SessionKeeper;
class TChromium;
class TForm1;
class TForm2;
class TTabObject;
class TabLifecycle;
class TabStrip;
class WindowPictures;

// The parts of a main window by their role, for whoever must reach them from outside
// (tests, the start-up): the selected tab's view and the others, the address bar, the tab
// strip, the commands, the menus and the subsystems' objects. The window itself keeps no
// public field; this asks it for what it holds.
class WindowParts
{
public:
    explicit WindowParts(const TForm1 &window) : m_window(window) { }

    QAction *command(Command command) const;
    QObject *actionManager() const;

    BrowserTabs *tabs() const;
    // The selected tab's view, or a tab's; none while that tab has no view.
    TChromium *view() const;
    TChromium *view(int position) const;
    TTabObject *record(int position) const;
    QString caption(int position) const;
    QList<TChromium *> views() const;

    AddressBar *addressBar() const;
    TabStrip *tabStrip() const;
    FindBar *findBar() const;
    QStatusBar *statusBar() const;
    QToolBar *leftToolBar() const;
    QToolBar *rightToolBar() const;
    QMenu *settingsMenu() const;
    QMenu *tabMenu() const;
    QMenu *bookmarkMenu() const;
    QMenu *editMenu() const;
    AddressBarMenu *addressBarMenu() const;
    QPoint settingsMenuPosition() const;
    const WindowPictures &pictures() const;

    InnerLayer *innerLayer() const;
    TForm2 *innerWindow() const;
    int alphaBlendValue() const;
    BookmarkCommands *bookmarks() const;
    DownloadCommands *downloads() const;
    HistoryCommands *history() const;
    SessionKeeper *session() const;
    TabLifecycle *lifecycle() const;

private:
    const TForm1 &m_window;
};
