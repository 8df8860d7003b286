#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// Runs task(i) for i = 0 .. count - 1 on up to `threads` threads (0: one per core), the calling
// thread included. Tasks must be independent of each other; each writes only its own results, so
// the outcome does not depend on the number of threads. The first exception a task raises is
// raised again on the calling thread once every thread has stopped.
template <class Task>
void ParallelFor(int count, int threads, Task&& task)
{
    if (count <= 0)
        return;
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, count);
    if (threads == 1)
    {
        for (int i = 0; i < count; ++i)
            task(i);
        return;
    }

    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto work = [&]() {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1))
        {
            try
            {
                task(i);
            }
            catch (...)
            {
                std::lock_guard<std::mutex> lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                next.store(count);
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(threads - 1));
    try
    {
        for (int t = 1; t < threads; ++t)
            helpers.emplace_back(work);
    }
    catch (...)
    {
        // No thread to spare: the calling thread does the rest alone.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}
