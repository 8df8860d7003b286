#pragma once

#include <atomic>
#include <thread>
#include <vector>

// Threads that keep processors busy while they live: the loaded machine a user's program meets
// beside a compile or a second program, made on purpose for the scenarios that must hold there.
class CBusyLoops
{
public:
    explicit CBusyLoops(int count);
    ~CBusyLoops();
    CBusyLoops(const CBusyLoops&) = delete;
    CBusyLoops& operator=(const CBusyLoops&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};
