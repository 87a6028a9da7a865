#pragma once

#include <QList>
#include <QString>

// The memory of a process and all its descendants (the browser and the engine's helper
// processes), read from /proc on Linux. Figures are in KiB.
struct TreeMemory
{
    qint64 pss = 0;     // proportional set size of the whole tree
    qint64 rss = 0;     // resident set size of the whole tree (shared pages counted in each)
    qint64 mainPss = 0; // the root process alone
    qint64 mainRss = 0;
    int processes = 0;
};

namespace ProcessTree {

// The root and every process below it, the root first.
QList<int> descendants(int root);

// The Pss and Rss lines of a /proc/<pid>/smaps_rollup text, in KiB.
struct Rollup
{
    qint64 pss = 0;
    qint64 rss = 0;
};
Rollup parseRollup(const QByteArray &smapsRollup);

TreeMemory measure(int root);

} // namespace ProcessTree
