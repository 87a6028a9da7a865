/*
 * Prints the selected tab: the dialog sets up a printer, which is then handed over to the tabs for
 * the print job, and the status bar tells of the start and the outcome.
 */
#include "browsing/PrintCommand.h"

#include "browsing/BrowserTabs.h"
#include "platform/ProgramClosing.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>

PrintCommand::PrintCommand(BrowserTabs *tabs, QWidget *window, QStatusBar *statusBar)
    : QObject(window), m_tabs(tabs), m_window(window), m_statusBar(statusBar)
{
}

void PrintCommand::PrintAction1Execute(QObject *)
{
    // The dialog runs its own event loop, in which the tab can be deleted; the guarded pointer is
    // then null in the check after it.
    const QPointer<BrowserTab> tab = m_tabs->selected();
    if (!tab || !tab->view() || tab->printJob())
        return;
    // The printer is the dialog's until it has closed; the tab may be gone by then.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), m_window);
    dialog.setWindowTitle(tr("印刷"));
    if (dialog.exec() != QDialog::Accepted || !tab || ProgramClosing::isClosing())
        return;
    // The callback holds this guarded pointer and not the command itself, so a call after the
    // status bar is gone does nothing.
    const QPointer<QStatusBar> statusBar = m_statusBar;
    const auto tell = [statusBar](bool success) {
        if (statusBar)
            statusBar->showMessage(success ? tr("印刷しました") : tr("印刷できませんでした"));
    };
    if (m_tabs->print(tab->position(), std::move(printer), tell))
        m_statusBar->showMessage(tr("印刷しています..."));
}
