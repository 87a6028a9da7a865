#pragma once

#include "app/Command.h"

#include <QObject>
#include <array>

class ImageList;
class QAction;
class QActionGroup;
class QWidget;

// Makes every command of the window as a QAction named as the command: the system's
// command table as children of ActionManager1, with their captions, pictures, hints and
// radio groups, and the commands that only keys run as children of KeyCommands. Each key
// of KeyTable is bound to its command here, through the command's pointer, and works in
// the whole window. The jobs that carry out a command connect to its action themselves.
class Commands : public QObject
{
    Q_OBJECT
public:
    // pictures and disabled: ImageList1 and ImageList2; window: where the keys work.
    Commands(const ImageList &pictures, const ImageList &disabled, QWidget *window);

    QAction *get(Command command) const { return m_actions[size_t(command)]; }
    // The action that holds a command's keys: the command itself, or, for a command of the
    // system's table (which keeps no key), the one beside it that follows and runs it.
    QAction *keysOf(Command command) const;
    QObject *actionManager() const { return m_actionManager; }
    QActionGroup *seeThroughGroup() const { return m_seeThroughGroup; } // radio group 1
    QActionGroup *innerGroup() const { return m_innerGroup; }           // radio group 10

    // Runs the handler, with the command's action as sender, each time it is triggered.
    template<typename Handler>
    void bind(Command command, QObject *context, Handler handler) const;

private:
    QAction *make(Command command, const QString &caption, int picture, bool enabled,
                  QObject *owner);
    void makeSystemTable();
    void makeKeyCommands();
    void bindKeys(QWidget *window);

    const ImageList &m_pictures;
    const ImageList &m_disabled;
    QObject *m_actionManager = nullptr;
    QObject *m_keyCommands = nullptr;
    QActionGroup *m_seeThroughGroup = nullptr;
    QActionGroup *m_innerGroup = nullptr;
    std::array<QAction *, CommandCount> m_actions{};
    std::array<QAction *, CommandCount> m_keys{};
};

#include <QAction>

template<typename Handler>
void Commands::bind(Command command, QObject *context, Handler handler) const
{
    QAction *action = get(command);
    connect(action, &QAction::triggered, context, [action, handler] { handler(action); });
}
