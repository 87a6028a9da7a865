#include "platform/MemoryPressure.h"

#include <QFile>
#include <QList>

namespace MemoryPressure {

namespace {

constexpr double WaitingShare = 10.0;   // percent of the last ten seconds
constexpr double AvailableShare = 0.10; // of the whole memory

QByteArray readSmall(const char *path)
{
    QFile file{QString::fromLatin1(path)};
    return file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
}

// The number after "name" up to the next space, in a line of the text.
double field(const QByteArray &text, const QByteArray &lineStart, const QByteArray &name)
{
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith(lineStart))
            continue;
        const qsizetype at = line.indexOf(name);
        if (at < 0)
            return -1;
        const QByteArray rest = line.mid(at + name.size()).trimmed();
        bool ok = false;
        const double value = rest.left(rest.indexOf(' ') < 0 ? rest.size() : rest.indexOf(' ')).toDouble(&ok);
        return ok ? value : -1;
    }
    return -1;
}

} // namespace

bool isShort(const QByteArray &pressure, const QByteArray &meminfo)
{
    if (field(pressure, "some", "avg10=") >= WaitingShare)
        return true;
    const double total = field(meminfo, "MemTotal:", "MemTotal:");
    const double available = field(meminfo, "MemAvailable:", "MemAvailable:");
    return total > 0 && available >= 0 && available < total * AvailableShare;
}

bool memoryShort()
{
    return isShort(readSmall("/proc/pressure/memory"), readSmall("/proc/meminfo"));
}

} // namespace MemoryPressure
