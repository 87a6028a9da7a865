#include "ProcessTree.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace ProcessTree {

namespace {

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
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toInt() : -1;
}

} // namespace

QList<int> descendants(int root)
{
    QHash<int, QList<int>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool ok = false;
        const int pid = entry.toInt(&ok);
        if (ok)
            children[parentOf(readProcFile(pid, "stat"))].append(pid);
    }
    QList<int> tree{root};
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
        if (parts.at(0) == "Pss:")
            rollup.pss = parts.at(1).toLongLong();
        else if (parts.at(0) == "Rss:")
            rollup.rss = parts.at(1).toLongLong();
    }
    return rollup;
}

TreeMemory measure(int root)
{
    TreeMemory memory;
    for (int pid : descendants(root)) {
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
    return memory;
}

} // namespace ProcessTree
