#pragma once

#include <vector>

#include "platform/ComputeHook.h"

// Stands in for the computing dialog: starts the job, waits for it and records the state the
// job read before it was started and after it ended. Installs itself for its lifetime and puts
// back the hook it replaced.
class CScriptedComputeHook : public CComputeHook
{
public:
    CScriptedComputeHook();
    ~CScriptedComputeHook() override;
    CScriptedComputeHook(const CScriptedComputeHook&) = delete;
    CScriptedComputeHook& operator=(const CScriptedComputeHook&) = delete;

    void Run(CComputeJob& job) override;

    int GetRunCount() const { return static_cast<int>(m_statesBefore.size()); }
    const std::vector<CComputeJob::State>& GetStatesBefore() const { return m_statesBefore; }
    const std::vector<CComputeJob::State>& GetStatesAfter() const { return m_statesAfter; }

private:
    std::vector<CComputeJob::State> m_statesBefore;
    std::vector<CComputeJob::State> m_statesAfter;
    CComputeHook* m_previous = nullptr;
};
