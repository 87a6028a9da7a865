#include "platform/IdleThread.h"

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace {

// Both changes come from the owning thread, so they cannot arrive out of order. Elsewhere
// the thread runs at the ordinary priority throughout.
void runOnlyWhenIdle([[maybe_unused]] std::thread &thread, [[maybe_unused]] bool idle)
{
#ifdef __linux__
    const sched_param parameters{};
    pthread_setschedparam(thread.native_handle(), idle ? SCHED_IDLE : SCHED_OTHER, &parameters);
#endif
}

} // namespace

IdleThread::IdleThread(std::function<void()> work) : m_thread(std::move(work))
{
    runOnlyWhenIdle(m_thread, true);
}

IdleThread::~IdleThread()
{
    join();
}

void IdleThread::join()
{
    if (!m_thread.joinable())
        return;
    runOnlyWhenIdle(m_thread, false);
    m_thread.join();
}
