/*
 * Prints one page through one of two engine calls, chosen by the printer's output format and file
 * name; both endings meet in finish(), which reports the outcome and then deletes the job.
 */
#include "browsing/PrintJob.h"

#include "platform/TChromium.h"

#include <QPrinter>
#include <utility>

PrintJob::PrintJob(TChromium *view, std::unique_ptr<QPrinter> printer)
    : QObject(view), m_printer(std::move(printer))
{
    setObjectName(QStringLiteral("PrintJob"));
    if (m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty()) {
        connect(view->page(), &QWebEnginePage::pdfPrintingFinished, this,
                [this](const QString &, bool success) { finish(success); });
        view->page()->printToPdf(m_printer->outputFileName(), m_printer->pageLayout());
        return;
    }
    connect(view, &QWebEngineView::printFinished, this, &PrintJob::finish);
    view->print(m_printer.get());
}

PrintJob::~PrintJob() = default;

void PrintJob::finish(bool success)
{
    // The flag is read and set in one step, so a repeated signal emits nothing more.
    if (std::exchange(m_finished, true))
        return;
    emit finished(success);
    deleteLater();
}
