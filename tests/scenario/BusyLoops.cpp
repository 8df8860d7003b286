/*
 * Starts count threads that spin on a shared stop flag until the destructor sets it and joins
 * them.
 */
#include "BusyLoops.h"

CBusyLoops::CBusyLoops(int count)
{
    for (int i = 0; i < count; ++i)
        m_threads.emplace_back([this] {
            while (!m_stop.load(std::memory_order_relaxed))
            {
            }
        });
}

CBusyLoops::~CBusyLoops()
{
    m_stop = true;
    for (std::thread& thread : m_threads)
        thread.join();
}
