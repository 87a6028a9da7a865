#include "platform/HeapTrim.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapTrim {

namespace {

// Chromium destroys a closed page's objects in tasks of its own after the view has gone.
constexpr int DelayMs = 2000;

QTimer *timer()
{
    static QPointer<QTimer> instance;
    if (!instance && QCoreApplication::instance()) {
        instance = new QTimer(QCoreApplication::instance());
        instance->setSingleShot(true);
        instance->setInterval(DelayMs);
        QObject::connect(instance, &QTimer::timeout, instance, [] { trimNow(); });
    }
    return instance;
}

} // namespace

void requestSoon()
{
    // A timer already running is not restarted: closing tabs one after another still
    // gives memory back every few seconds.
    if (QTimer *t = timer(); t && !t->isActive())
        t->start();
}

bool isPending()
{
    QTimer *t = timer();
    return t && t->isActive();
}

bool trimNow()
{
#if defined(__GLIBC__)
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}

} // namespace HeapTrim
