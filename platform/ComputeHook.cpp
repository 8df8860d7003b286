/*
 * Runs a job through the atomically held compute hook, or starts it directly when none is
 * installed.
 */
#include "platform/ComputeHook.h"

#include <atomic>

namespace
{
std::atomic<CComputeHook*> g_hook{nullptr};
}  // namespace

CComputeHook* SetComputeHook(CComputeHook* hook)
{
    return g_hook.exchange(hook);
}

void RunComputeJob(CComputeJob& job)
{
    if (CComputeHook* hook = g_hook.load())
        hook->Run(job);
    else
        job.Start();
    // Waits for the worker either way.
    job.Wait();
}
