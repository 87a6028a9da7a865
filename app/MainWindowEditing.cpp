// The address bar's edit commands and its right-click menu.
#include "app/MainUnit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

// Acts only when its own action is the sender, as bind arranges.
void TForm1::EditCut1Execute(QObject *Sender)
{
    if (Sender != EditCut1)
        return;
    QLineEdit *edit = Edit1->lineEdit();
    QApplication::clipboard()->setText(edit->selectedText());
    // Inserting an empty text replaces the selection with nothing. It has to follow the copy,
    // since afterwards no text is selected.
    edit->insert(QString());
}

void TForm1::EditCopy1Execute(QObject *Sender)
{
    if (Sender != EditCopy1)
        return;
    QApplication::clipboard()->setText(Edit1->lineEdit()->selectedText());
}

void TForm1::EditPaste1Execute(QObject *Sender)
{
    if (Sender != EditPaste1)
        return;
    // Replaces the selection, or goes in at the caret.
    Edit1->lineEdit()->insert(QApplication::clipboard()->text());
}

// Removes the selection as cutting does but leaves the clipboard alone; without a selection
// nothing changes.
void TForm1::EditDelete1Execute(QObject *Sender)
{
    if (Sender != EditDelete1)
        return;
    QLineEdit *edit = Edit1->lineEdit();
    if (edit->hasSelectedText())
        edit->insert(QString());
}

void TForm1::EditSelectAll1Execute(QObject *Sender)
{
    if (Sender != EditSelectAll1)
        return;
    Edit1->lineEdit()->selectAll();
}

// Brings the commands up to date for the menu: cut, copy and delete need a selection, paste needs
// text on the clipboard. Select all is left as it is.
void TForm1::PopupActionBar4Popup(QObject *)
{
    const bool selection = !Edit1->lineEdit()->selectedText().isEmpty();
    EditCut1->setEnabled(selection);
    EditCopy1->setEnabled(selection);
    EditDelete1->setEnabled(selection);
    EditPaste1->setEnabled(!QApplication::clipboard()->text().isEmpty());
}
