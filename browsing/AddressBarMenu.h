#pragma once

#include <QObject>

class AddressBar;
class QAction;
class QMenu;

// The address bar's right-click menu (PopupActionBar4) and its five edit commands, which
// act on the bar's text and the clipboard's, never on a page.
class AddressBarMenu : public QObject
{
    Q_OBJECT
public:
    struct Commands
    {
        QAction *cut;
        QAction *copy;
        QAction *paste;
        QAction *deleteSelection;
        QAction *selectAll;
    };
    // menu: gets the five entries and opens where the bar is right-clicked.
    AddressBarMenu(AddressBar *bar, QMenu *menu, const Commands &commands, QObject *parent);

    // The commands; each does nothing when the sender is another object than its action.
    void EditCut1Execute(QObject *Sender);
    void EditCopy1Execute(QObject *Sender);
    void EditPaste1Execute(QObject *Sender);
    void EditDelete1Execute(QObject *Sender);
    void EditSelectAll1Execute(QObject *Sender);
    // Before the menu opens: cut, copy and delete while there is a selection, paste while
    // the clipboard holds text.
    void PopupActionBar4Popup(QObject *Sender);

private:
    AddressBar *m_bar;
    Commands m_commands;
};
