/*
 * Runs the document's Compute once on a worker thread at lowered priority and keeps its result, or
 * the exception's text, then marks the run done through an atomic state. Start moves the state
 * from idle to running once; Wait starts the run if needed and joins, and the destructor joins
 * too.
 */
#include "tasks/ComputeRun.h"

#include <cerrno>
#include <exception>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

#include "tasks/LoadTaskDoc.h"

namespace
{
// Below the user-interface thread, so the dialog and the desktop stay responsive.
void LowerThreadPriority()
{
    const id_t thread = static_cast<id_t>(gettid());
    // errno is cleared first because -1 is a valid priority, so only errno tells a failure apart;
    // the niceness rises by one, up to 19.
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (errno == 0 && current < 19)
        setpriority(PRIO_PROCESS, thread, current + 1);  // a failure only leaves the priority as it was
}
}  // namespace

CComputeRun::CComputeRun(CLoadTaskDoc& document) : m_document(document) {}

CComputeRun::~CComputeRun()
{
    if (m_worker.joinable())
        m_worker.join();
}

void CComputeRun::Start()
{
    State expected = idle;
    // A second Start, or one after Wait, finds the state not idle and does nothing.
    if (!m_state.compare_exchange_strong(expected, running, std::memory_order_acq_rel))
        return;
    try
    {
        m_worker = std::thread(&CComputeRun::Work, this);
    }
    catch (const std::system_error& e)
    {
        // No thread was made: the run is done and failed at once, and Wait finds nothing to join.
        m_failed = true;
        m_failure = e.what();
        m_state.store(done, std::memory_order_release);
    }
}

void CComputeRun::Wait()
{
    Start();
    if (m_worker.joinable())
        m_worker.join();
}

void CComputeRun::Work()
{
    LowerThreadPriority();
    try
    {
        m_result = m_document.Compute();
    }
    catch (const std::exception& e)
    {
        m_failed = true;
        m_failure = e.what();
    }
    catch (...)
    {
        m_failed = true;
        m_failure = "unknown exception";
    }
    // The release store comes after m_result and m_failure are written, so a reader that acquires
    // done sees both.
    m_state.store(done, std::memory_order_release);
}
