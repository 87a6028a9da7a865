#include "platform/IdleThread.h"

#include <pthread.h>
#include <sched.h>

namespace {

void setPolicy([[maybe_unused]] std::thread &thread, [[maybe_unused]] int policy)
{
#ifdef SCHED_IDLE
    // Both changes come from the owning thread, so they cannot arrive out of order.
    const sched_param parameters{};
    pthread_setschedparam(thread.native_handle(), policy, &parameters);
#endif
}

} // namespace

IdleThread::IdleThread(std::function<void()> work) : m_thread(std::move(work))
{
#ifdef SCHED_IDLE
    setPolicy(m_thread, SCHED_IDLE);
#endif
}

IdleThread::~IdleThread()
{
    join();
}

void IdleThread::join()
{
    if (!m_thread.joinable())
        return;
    setPolicy(m_thread, SCHED_OTHER);
    m_thread.join();
}
