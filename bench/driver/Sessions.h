#pragma once

#include "BenchHome.h"
#include "Figures.h"
#include "PageServer.h"
#include "ProcessTree.h"
#include "XDisplay.h"

#include <QElapsedTimer>
#include <QList>
#include <QPoint>
#include <QSize>
#include <memory>
#include <optional>

class BrowserRun;

// A measured program and how a user gives it the commands the sessions need.
struct Program
{
    QString name;
    QString path;
    bool isBrowser = false; // Mistpane: commands through the tab strip's menu; bare: keys
};

struct SessionOptions
{
    int tabs = 20;     // new tabs per session
    int tenTabs = 10;  // tabs open when the second memory figure is taken
    int cycles = 300;  // pop-up open-and-close cycles
    int manyTabs = 50; // tabs of the many-tabs and restored sessions
    int idleMs = 40000; // the many tabs left alone: the browser's freeze period and a review
    QSize windowSize{1024, 768}; // both programs' window, frame included
    QPoint tabStrip{20, 64}; // a point on the browser's tab strip (below its own caption bar), in screen pixels
    QString logFolder;
    QString self;      // this program, to write the settings stores
    QStringList wrapper; // a profiler the programs are run under
    QString smapsFolder; // where the main process's smaps are saved at each pop-up figure
    bool trimProbe = false; // after the pop-up cycles, trim the main process's heap (gdb)
    bool verbose = false;
};

// The measured sessions. Each one starts a program in a fresh temporary HOME on the private
// display, takes its figures into the samples and stops it.
class Sessions : public QObject
{
    Q_OBJECT
public:
    explicit Sessions(const SessionOptions &options);
    bool start(QString *error);

    // Start-up and memory at one tab; with a fresh HOME also the new tabs and the memory at
    // ten tabs.
    bool tabs(const Program &program, int run, BenchHome::Kind kind, Figures::Samples &samples);
    // Memory over the pop-up cycles.
    bool popups(const Program &program, int run, Figures::Samples &samples);
    // Many tabs (Ctrl+T), left alone for the freeze period: the tree's memory; then a tab
    // left alone longest selected again, against a fresh load of the same page.
    bool manyTabs(const Program &program, int run, Figures::Samples &samples);
    // Many distinct pages opened one after another in front (the browser: each handed over by
    // a later start, as a link from another program opens; the bare program: as each loads),
    // the tree's memory as the last loads and a minute later; the bare program also with
    // all of them loaded at once.
    bool freshTabs(const Program &program, int run, Figures::Samples &samples);
    // The browser started after a crash with many tabs to restore, against a start with one.
    bool restoredStart(const Program &program, int run, Figures::Samples &samples);

private:
    struct Report
    {
        QString path;
        QUrlQuery query;
        qint64 at = 0;
    };
    std::optional<Report> waitForReport(const BrowserRun &run, int timeoutMs);
    std::optional<Report> waitForLoad(const BrowserRun &run, const QString &key,
                                      const QString &value, int timeoutMs);
    // The program in the HOME, on this display, its output to its log; not started yet.
    // The reports of earlier runs are dropped.
    std::unique_ptr<BrowserRun> launch(const Program &program, const QStringList &arguments,
                                       const QString &home);
    void pause(int ms);
    TreeMemory settledMemory(const BrowserRun &run);
    void prepareNewTab(const Program &program);
    void giveNewTab(const Program &program);
    void finishNewTab(const Program &program);
    void closeTab(const Program &program);
    QPoint pageCentre() const { return {420, 300}; }
    void log(const QString &text) const;

    SessionOptions m_options;
    QElapsedTimer m_clock;
    PageServer m_server;
    XDisplay m_display;
    QList<Report> m_reports;
    qint64 m_requestedAt = 0; // when the page last waited for was asked for
};
