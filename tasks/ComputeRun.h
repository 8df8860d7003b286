#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "platform/ComputeHook.h"

class CLoadTaskDoc;

// Runs a task document's Compute once on its own worker thread. The worker stores done with
// release order after its last access to the document; GetState reads it with acquire order, so
// the caller sees every result once the state reads done. Nothing else is shared while it runs.
//
// An exception thrown by Compute must not end the program: the worker catches it, records the
// failure and still reports done.
class CComputeRun : public CComputeJob
{
public:
    explicit CComputeRun(CLoadTaskDoc& document);
    // Waits for a worker that is still running, so the document outlives its computation.
    ~CComputeRun() override;
    CComputeRun(const CComputeRun&) = delete;
    CComputeRun& operator=(const CComputeRun&) = delete;

    State GetState() const override { return m_state.load(std::memory_order_acquire); }
    void Start() override;
    void Wait() override;

    // Valid once the state reads done.
    bool HasFailed() const { return m_failed; }
    const std::string& GetFailure() const { return m_failure; }
    int GetResult() const { return m_result; }

private:
    void Work();

    CLoadTaskDoc& m_document;
    std::atomic<State> m_state{idle};
    std::thread m_worker;
    // Written by the worker before it stores done.
    int m_result = 0;
    bool m_failed = false;
    std::string m_failure;
};
