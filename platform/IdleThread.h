#pragma once

#include <functional>
#include <thread>

// A worker thread for work that may wait until the processor has nothing else to do:
// the kernel runs it only on an otherwise idle core (SCHED_IDLE on Linux), so
// it takes nothing from the threads that show the first page. Whoever must have the
// result waits through join(), which first gives the thread the ordinary priority, so
// that the wait is not at the mercy of busy cores.
class IdleThread
{
public:
    explicit IdleThread(std::function<void()> work);
    ~IdleThread(); // joins
    IdleThread(IdleThread &&) = delete;
    IdleThread &operator=(IdleThread &&) = delete;

    void join();

private:
    std::thread m_thread;
};
