#pragma once

#include <QObject>
#include <QPoint>

class AddressBar;
class Commands;
class FindBar;
class QLabel;
class QMainWindow;
class QMenu;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class QWidget;
class TabStrip;
class WindowPictures;

// The main window's controls, made and laid out as designed, each named by its system
// name: the tool bars ActionToolBar1 and ActionToolBar2 with their entries, the address
// bar Edit1, the tab strip TabSet1, the find bar, the area of the views, the status bar
// StatusBar1 with the zoom label, and the menus PopupActionBar1 to PopupActionBar4 (the
// settings menu filled, and opening on a right-click on either tool bar).
class WindowControls : public QObject
{
    Q_OBJECT
public:
    WindowControls(QMainWindow *window, const Commands &commands);

    QToolBar *leftToolBar() const { return ActionToolBar1; }
    QToolBar *rightToolBar() const { return ActionToolBar2; }
    AddressBar *addressBar() const { return Edit1; }
    TabStrip *tabStrip() const { return TabSet1; }
    FindBar *findBar() const { return m_findBar; }
    QStackedWidget *viewArea() const { return m_viewArea; }
    QStatusBar *statusBar() const { return StatusBar1; }
    QWidget *topRow() const { return m_topRow; }
    QMenu *settingsMenu() const { return PopupActionBar1; }
    QMenu *tabMenu() const { return PopupActionBar2; }
    QMenu *bookmarkMenu() const { return PopupActionBar3; }
    QMenu *editMenu() const { return PopupActionBar4; }

    // The status bar's zoom: "150%", nothing at 100 %.
    void showZoom(int percent);
    // Under the settings button: 25 pixels into the right tool bar, just below it.
    QPoint settingsMenuPosition() const;
    // 25 pixels to the left of the left tool bar's right end, just below it.
    QPoint bookmarkMenuPosition() const;

private:
    void createToolBars(QWidget *client, const Commands &commands);
    void createMenus(QMainWindow *window, const Commands &commands);

    QToolBar *ActionToolBar1 = nullptr;
    QToolBar *ActionToolBar2 = nullptr;
    AddressBar *Edit1 = nullptr;
    TabStrip *TabSet1 = nullptr;
    FindBar *m_findBar = nullptr;
    QStackedWidget *m_viewArea = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QWidget *m_topRow = nullptr;
    QMenu *PopupActionBar1 = nullptr;
    QMenu *PopupActionBar2 = nullptr;
    QMenu *PopupActionBar3 = nullptr;
    QMenu *PopupActionBar4 = nullptr;
};
