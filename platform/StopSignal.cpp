#include "platform/StopSignal.h"

#include <atomic>
#include <csignal>

namespace
{
// A handler may do little more than store into a lock-free atomic.
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteStopSignal(int signal)
{
    g_stopSignal.store(signal, std::memory_order_relaxed);
}
}  // namespace

void CatchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: the toolkit and the print server's library are not written
    // for EINTR, and the steps look at the note often enough.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested()
{
    return g_stopSignal.load(std::memory_order_relaxed) != 0;
}

const char* StopSignalName()
{
    switch (g_stopSignal.load(std::memory_order_relaxed))
    {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "";
    }
}
