// Printing the selected page: Qt's print dialog, to a printer or a PDF file.
#include "app/MainUnit.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTabBar>
#include <memory>

void TForm1::PrintAction1Execute(QObject *)
{
    TChromium *view = GetChromium(TabSet1->currentIndex());
    if (!view)
        return;
    auto *printer = new QPrinter(QPrinter::HighResolution);
    QPrintDialog dialog(printer, this);
    dialog.setWindowTitle(tr("印刷"));
    // The view may be gone once the dialog is (a signal closed the window meanwhile).
    const QPointer<TChromium> printed = view;
    if (dialog.exec() != QDialog::Accepted || !printed || m_closed) {
        delete printer;
        return;
    }
    printPage(printed, printer);
}

void TForm1::printPage(TChromium *view, QPrinter *printer)
{
    StatusBar1->showMessage(tr("印刷しています..."));
    const auto tell = [this](bool success) {
        StatusBar1->showMessage(success ? tr("印刷しました")
                                        : tr("印刷できませんでした"));
    };
    // The printer goes with the connection: when the page is printed, or with the view.
    const std::shared_ptr<QPrinter> held(printer);
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        // A PDF file is the engine's own, its text kept as text; a printer gets the pages
        // drawn as pictures.
        connect(view->page(), &QWebEnginePage::pdfPrintingFinished, this,
                [this, view, held, tell](const QString &, bool success) {
                    disconnect(view->page(), &QWebEnginePage::pdfPrintingFinished, this, nullptr);
                    tell(success);
                });
        view->page()->printToPdf(printer->outputFileName(), printer->pageLayout());
        return;
    }
    connect(view, &QWebEngineView::printFinished, this, [this, view, held, tell](bool success) {
        disconnect(view, &QWebEngineView::printFinished, this, nullptr);
        tell(success);
    });
    view->print(printer);
}
