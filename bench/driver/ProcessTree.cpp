/*
 * Reads the process list, memory and processor time of a process tree from /proc. descendants()
 * finds the tree afresh at each call; measure() and processorMs() then read the files of each
 * process in it. Processes may end between these steps, so a file that cannot be read makes its
 * process drop out of the sum instead of failing the call. The memory figures come from two
 * sources: smaps_rollup gives each process's PSS and RSS, and pagemap gives the page frames that
 * uniqueResident() counts once across the tree.
 */
#include "ProcessTree.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace ProcessTree {

namespace {

// Answers an empty array when the file cannot be opened, as when the process has ended; callers
// take that as "skip this one".
QByteArray readProcFile(int pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parent's id in /proc/<pid>/stat: the command name in parentheses may hold spaces
// and parentheses, so the fields are counted from the last ')'.
int parentOf(const QByteArray &stat)
{
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return -1;
    // The text after the last ") " starts with the state, so the parent's id is the second field:
    // "7 (a b) S 1 ..." gives "S", "1", and so on.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toInt() : -1;
}

} // namespace

QList<int> descendants(int root)
{
    if (root <= 0 || !QFile::exists(QStringLiteral("/proc/%1").arg(root)))
        return {};
    QHash<int, QList<int>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool ok = false;
        const int pid = entry.toInt(&ok);
        // Names in /proc that are not numbers are passed over. A process that ended since the
        // listing lands under -1, which is never looked up because ids in the tree are positive.
        if (ok)
            children[parentOf(readProcFile(pid, "stat"))].append(pid);
    }
    QList<int> tree{root};
    // The list grows while it is walked, hence the index. With 11 and 12 under 10, and 13 under
    // 11, it becomes 10, 11, 12, 13.
    for (int i = 0; i < tree.size(); ++i)
        tree += children.value(tree.at(i));
    return tree;
}

Rollup parseRollup(const QByteArray &smapsRollup)
{
    Rollup rollup;
    for (const QByteArray &line : smapsRollup.split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        // The whole first word is compared, so lines such as "Pss_Anon:" do not overwrite the
        // total. A line that is absent leaves its figure at 0.
        if (parts.at(0) == "Pss:")
            rollup.pss = parts.at(1).toLongLong();
        else if (parts.at(0) == "Rss:")
            rollup.rss = parts.at(1).toLongLong();
    }
    return rollup;
}

qint64 uniqueResident(const QList<int> &pids)
{
    // A pagemap entry is 64 bits for one virtual page: the top bit says that the page is in
    // memory, and the low 55 bits hold its frame number.
    constexpr quint64 Present = quint64(1) << 63;
    constexpr quint64 FrameMask = (quint64(1) << 55) - 1;
    const quint64 pageSize = quint64(sysconf(_SC_PAGESIZE));
    std::vector<quint64> frames;
    std::vector<quint64> entries;
    for (int pid : pids) {
        const QByteArray maps = readProcFile(pid, "maps");
        const int pagemap = ::open(qPrintable(QStringLiteral("/proc/%1/pagemap").arg(pid)), O_RDONLY);
        if (pagemap < 0)
            continue;
        for (const QByteArray &line : maps.split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            // Reserved address space without access is never resident; Chromium reserves
            // terabytes of it.
            if (fields.size() < 2 || fields.at(1).startsWith("---"))
                continue;
            const QList<QByteArray> range = fields.at(0).split('-');
            // Addresses become page numbers: with 4096-byte pages, 400000-402000 (hexadecimal)
            // covers pages 1024 and 1025, whose entries start at byte 1024 * 8 = 8192 of pagemap.
            const quint64 start = range.value(0).toULongLong(nullptr, 16) / pageSize;
            const quint64 end = range.value(1).toULongLong(nullptr, 16) / pageSize;
            for (quint64 page = start; page < end;) {
                // Large mappings are read in pieces of at most 65536 entries, which keeps the
                // buffer at 512 KiB.
                const quint64 count = std::min<quint64>(end - page, 65536);
                entries.resize(count);
                const ssize_t got = ::pread(pagemap, entries.data(), count * sizeof(quint64),
                                            off_t(page * sizeof(quint64)));
                if (got <= 0)
                    break;
                for (size_t i = 0; i < size_t(got) / sizeof(quint64); ++i) {
                    // A present page with frame number 0 is one whose number the kernel hides, so
                    // it is left out; if all are hidden, the result is 0.
                    if ((entries[i] & Present) && (entries[i] & FrameMask))
                        frames.push_back(entries[i] & FrameMask);
                }
                page += count;
            }
        }
        ::close(pagemap);
    }
    std::sort(frames.begin(), frames.end());
    // Equal frames are neighbours after sorting, so a page shared by three processes counts once.
    // 300 different frames of 4096 bytes give 1200 KiB.
    const auto unique = std::unique(frames.begin(), frames.end()) - frames.begin();
    return qint64(unique) * qint64(pageSize) / 1024;
}

TreeMemory measure(int root)
{
    TreeMemory memory;
    const QList<int> tree = descendants(root);
    const qint64 unique = uniqueResident(tree);
    for (int pid : tree) {
        const QByteArray text = readProcFile(pid, "smaps_rollup");
        if (text.isEmpty())
            continue; // gone meanwhile
        const Rollup rollup = parseRollup(text);
        memory.pss += rollup.pss;
        memory.rss += rollup.rss;
        ++memory.processes;
        if (pid == root) {
            memory.mainPss = rollup.pss;
            memory.mainRss = rollup.rss;
        }
    }
    // A living tree has resident pages, so 0 means that the frames could not be read. With the
    // root gone the tree is empty and all figures stay 0.
    memory.uniqueExact = unique > 0;
    memory.unique = memory.uniqueExact ? unique : memory.pss;
    return memory;
}

double processorMs(int root)
{
    const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    double total = 0;
    for (int pid : descendants(root)) {
        const QByteArray stat = readProcFile(pid, "stat");
        const int close = stat.lastIndexOf(')');
        if (close < 0)
            continue;
        // Fields 14 and 15 of the line: utime and stime, in clock ticks.
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        // The fields after ')' start with the third of the line, so field 14 is at index 11. At
        // 100 ticks a second a tick is 10 ms, and 25 + 5 ticks add 300 ms.
        total += (fields.value(11).toDouble() + fields.value(12).toDouble()) * tick;
    }
    return total;
}

} // namespace ProcessTree
