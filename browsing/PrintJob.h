#pragma once

#include <QObject>
#include <memory>

class QPrinter;
class TChromium;

// One page being printed: the engine prints the view's page to the printer, which the job
// holds until then, and the job tells how it went. It lives with the view it prints, so
// that no printer outlives its page or goes before it; a tab holds at most one.
class PrintJob : public QObject
{
    Q_OBJECT
public:
    // A PDF file is the engine's own, its text kept as text; a printer gets the pages drawn
    // as pictures.
    PrintJob(TChromium *view, std::unique_ptr<QPrinter> printer);
    ~PrintJob() override;

signals:
    // Once, when the engine is done; the job goes right after.
    void finished(bool success);

private:
    void finish(bool success);

    std::unique_ptr<QPrinter> m_printer;
    bool m_finished = false;
};
