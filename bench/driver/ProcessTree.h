#pragma once

#include <QList>
#include <QString>

// The memory of a process and all its descendants (the browser and the engine's helper
// processes), read from /proc on Linux. Figures are in KiB.
struct TreeMemory
{
    qint64 pss = 0;     // proportional set size of the whole tree
    qint64 rss = 0;     // resident set size of the whole tree (shared pages counted in each)
    qint64 unique = 0;  // the tree's resident pages, each counted once (see uniqueResident);
                        // the PSS when the page frames cannot be read (uniqueExact false)
    bool uniqueExact = false;
    qint64 mainPss = 0; // the root process alone
    qint64 mainRss = 0;
    int processes = 0;
};

namespace ProcessTree {

// The root and every process below it, the root first; none when the root is gone.
QList<int> descendants(int root);

// The Pss and Rss lines of a /proc/<pid>/smaps_rollup text, in KiB.
struct Rollup
{
    qint64 pss = 0;
    qint64 rss = 0;
};
Rollup parseRollup(const QByteArray &smapsRollup);

// The resident pages mapped by any of the processes, each page counted once, in KiB: what
// the tree's PSS would be if no process outside it mapped the same pages. Unlike PSS it does
// not move when another program that maps the same libraries starts or ends. Needs the
// page frame numbers of /proc/<pid>/pagemap, which only a process with CAP_SYS_ADMIN may
// read (the kernel shows other users zeros); 0 otherwise.
qint64 uniqueResident(const QList<int> &pids);

// The tree's memory; where uniqueResident cannot tell, unique is the tree's PSS, the
// nearest figure any user can read.
TreeMemory measure(int root);

// The processor time the tree has used so far (user and system, of every thread that ran),
// in milliseconds. Unlike the time on the clock it hardly moves when other programs load
// the machine.
double processorMs(int root);

} // namespace ProcessTree
