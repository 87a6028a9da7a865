#pragma once

#include <QObject>

class BrowserTabs;
class QStatusBar;
class QWidget;

// Printing the selected tab's page: Qt's print dialog, to a printer or a PDF file; the
// status bar tells how it went. The job is the tab's: closing the tab ends it.
class PrintCommand : public QObject
{
    Q_OBJECT
public:
    PrintCommand(BrowserTabs *tabs, QWidget *window, QStatusBar *statusBar);
    void PrintAction1Execute(QObject *Sender);

private:
    BrowserTabs *m_tabs;
    QWidget *m_window;
    QStatusBar *m_statusBar;
};
