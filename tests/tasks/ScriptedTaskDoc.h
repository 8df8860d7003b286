#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/MessageHook.h"
#include "tasks/LoadTaskDoc.h"
#include "tasks/TaskMessages.h"

// What the computations of a scripted task did, shared by the shown document and its copies.
struct CComputeTrace
{
    std::atomic<int> calls{0};
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    std::vector<const CLoadTaskDoc*> documents;
};

// A kind of task for tests: its inputs are two flags and a number, and its computation runs a
// script on the private copy.
class CScriptedTaskDoc : public CLoadTaskDoc
{
public:
    CScriptedTaskDoc() : CLoadTaskDoc("TEST") {}

    void Solve() override { SolveSequence(); }
    CResultArray& GetResults() override { return results; }

    int Compute() override
    {
        {
            std::lock_guard<std::mutex> lock(trace->mutex);
            trace->threads.push_back(std::this_thread::get_id());
            trace->documents.push_back(this);
        }
        ++trace->calls;
        return script ? script(*this) : 0;
    }

    bool hasGoods = true;
    bool hasContainers = true;
    int input = 0;
    std::function<int(CScriptedTaskDoc&)> script;
    std::shared_ptr<CComputeTrace> trace = std::make_shared<CComputeTrace>();
    CResultArray results;

protected:
    bool CheckInputs() override
    {
        if (!hasGoods)
        {
            ShowMessage(TaskMessage::kNoGoods, MessageButtons::ok, MessageIcon::warning);
            return false;
        }
        if (!hasContainers)
        {
            ShowMessage(TaskMessage::kNoContainer, MessageButtons::ok, MessageIcon::warning);
            return false;
        }
        return true;
    }
    std::unique_ptr<CLoadTaskDoc> CreateEmpty() const override { return std::make_unique<CScriptedTaskDoc>(); }
    void CopyInputsTo(CLoadTaskDoc& target) const override
    {
        CScriptedTaskDoc& work = static_cast<CScriptedTaskDoc&>(target);
        work.hasGoods = hasGoods;
        work.hasContainers = hasContainers;
        work.input = input;
        work.script = script;
        work.trace = trace;
    }
    void TakeContents(CLoadTaskDoc& loaded) override
    {
        results = static_cast<CScriptedTaskDoc&>(loaded).results;
    }
};

// Counts the refreshes a document asks of it.
class CCountingView : public CTaskDocView
{
public:
    void RefreshAll() override { ++refreshes; }
    void ShowPage(int pageId) override { pages.push_back(pageId); }

    int refreshes = 0;
    std::vector<int> pages;
};
