#pragma once

#include <QByteArray>

// Whether the machine runs short of memory: the kernel's pressure figure (the share of
// time tasks waited for memory over the last ten seconds) or the memory still available.
namespace MemoryPressure {

// From the text of /proc/pressure/memory and /proc/meminfo; either may be empty.
bool isShort(const QByteArray &pressure, const QByteArray &meminfo);
// Reads both files now.
bool memoryShort();

} // namespace MemoryPressure
