#pragma once

#include <QObject>

class Commands;
class Navigation;
class QWidget;
class WindowControls;

// The settings button's commands: dropping the settings menu down under it (also for a
// help request) and the About box.
class SettingsMenu : public QObject
{
    Q_OBJECT
public:
    SettingsMenu(QWidget *window, const WindowControls &controls, const Commands &commands,
                 Navigation *navigation);

    void PreferenceAction1Execute(QObject *Sender);
    void About1Execute(QObject *Sender);

private:
    QWidget *m_window;
    const WindowControls &m_controls;
    Navigation *m_navigation;
};
