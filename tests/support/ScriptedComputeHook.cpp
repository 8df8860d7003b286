/*
 * Each Run blocks until the job ends and adds one state to each list, so both lists keep equal
 * length.
 */
#include "support/ScriptedComputeHook.h"

CScriptedComputeHook::CScriptedComputeHook()
{
    m_previous = SetComputeHook(this);
}

CScriptedComputeHook::~CScriptedComputeHook()
{
    SetComputeHook(m_previous);
}

void CScriptedComputeHook::Run(CComputeJob& job)
{
    m_statesBefore.push_back(job.GetState());
    job.Start();
    job.Wait();
    m_statesAfter.push_back(job.GetState());
}
