#pragma once

#include "app/Command.h"

#include <QKeySequence>
#include <QList>
#include <QString>

// The keys of the window's commands, in one table: what sets the shortcuts, the tool-bar
// tooltips and the key list of --help all read it.
struct KeyCommand
{
    Command command;
    QList<QKeySequence> keys; // shown in tooltips and --help
    QString description; // in the language of the moment
    QList<QKeySequence> alternates = {}; // the same keys as a keyboard may send them
};

QList<KeyCommand> keyTable();
// Every key of a command, the alternates included.
QList<QKeySequence> shortcutsOf(Command command);
// The keys of a command, as shown ("Ctrl+W, Ctrl+F4"); empty when it has none.
QString keysOf(Command command);
// A command's tooltip: its caption and its keys in brackets.
QString toolTipWithKeys(const QString &caption, Command command);
// The table as --help lists it.
QString keyTableHelp();
