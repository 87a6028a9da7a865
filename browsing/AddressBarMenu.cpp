/*
 * Fills the address bar's context menu and carries out its commands on the bar's line edit and the
 * clipboard. The constructor does the wiring: a triggered action reaches its handler with itself
 * as the sender, and the enabled states are worked out just before the menu shows. Bar and actions
 * are held as plain pointers, so they must outlive their use here, and the bar must already have
 * its line edit at construction.
 */
#include "browsing/AddressBarMenu.h"

#include "browsing/AddressBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

AddressBarMenu::AddressBarMenu(AddressBar *bar, QMenu *menu, const Commands &commands, QObject *parent)
    : QObject(parent), m_bar(bar), m_commands(commands)
{
    menu->addActions({commands.cut, commands.copy, commands.paste, commands.deleteSelection,
                      commands.selectAll});
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { PopupActionBar4Popup(menu); });
    const auto bind = [this](QAction *action, void (AddressBarMenu::*handler)(QObject *)) {
        // The lambda hands over the action itself, which is what each handler compares with its
        // own command.
        connect(action, &QAction::triggered, this, [this, action, handler] { (this->*handler)(action); });
    };
    bind(commands.cut, &AddressBarMenu::EditCut1Execute);
    bind(commands.copy, &AddressBarMenu::EditCopy1Execute);
    bind(commands.paste, &AddressBarMenu::EditPaste1Execute);
    bind(commands.deleteSelection, &AddressBarMenu::EditDelete1Execute);
    bind(commands.selectAll, &AddressBarMenu::EditSelectAll1Execute);
    // It opens where the right-click was, on the bar or on its line edit.
    for (QWidget *clicked : {static_cast<QWidget *>(bar), static_cast<QWidget *>(bar->lineEdit())}) {
        // Without this policy the signal below is not emitted, and the line edit would show its
        // standard menu.
        clicked->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(clicked, &QWidget::customContextMenuRequested, menu,
                [clicked, menu](const QPoint &position) { menu->popup(clicked->mapToGlobal(position)); });
    }
}

void AddressBarMenu::EditCut1Execute(QObject *Sender)
{
    if (Sender != m_commands.cut)
        return;
    QLineEdit *edit = m_bar->lineEdit();
    QApplication::clipboard()->setText(edit->selectedText());
    // Inserting an empty text removes the selection, so the clipboard has to be filled first.
    edit->insert(QString());
}

void AddressBarMenu::EditCopy1Execute(QObject *Sender)
{
    if (Sender != m_commands.copy)
        return;
    QApplication::clipboard()->setText(m_bar->lineEdit()->selectedText());
}

void AddressBarMenu::EditPaste1Execute(QObject *Sender)
{
    if (Sender != m_commands.paste)
        return;
    // Replaces the selection, or goes in at the caret.
    m_bar->lineEdit()->insert(QApplication::clipboard()->text());
}

void AddressBarMenu::EditDelete1Execute(QObject *Sender)
{
    if (Sender != m_commands.deleteSelection)
        return;
    QLineEdit *edit = m_bar->lineEdit();
    if (edit->hasSelectedText())
        edit->insert(QString());
}

void AddressBarMenu::EditSelectAll1Execute(QObject *Sender)
{
    if (Sender != m_commands.selectAll)
        return;
    m_bar->lineEdit()->selectAll();
}

void AddressBarMenu::PopupActionBar4Popup(QObject *)
{
    // Select all keeps its state. A clipboard that holds just an image gives an empty text, so
    // paste is disabled.
    const bool selection = !m_bar->lineEdit()->selectedText().isEmpty();
    m_commands.cut->setEnabled(selection);
    m_commands.copy->setEnabled(selection);
    m_commands.deleteSelection->setEnabled(selection);
    m_commands.paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
}
