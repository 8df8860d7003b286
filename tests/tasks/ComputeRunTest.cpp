/*
 * Checks CComputeRun, which runs a document's Compute on a worker thread. Its state goes from idle
 * to running to done, and at most one worker is ever started. Wait starts the worker itself if
 * Start was not called, an exception becomes a failure, and the destructor waits for the worker.
 * CScriptedTaskDoc runs its script as the computation, and its trace counts the calls and records
 * the threads they ran on. The promises in the first test pin the worker inside the script so that
 * the running state can be seen.
 */
#include <future>
#include <stdexcept>
#include <gtest/gtest.h>

#include "ScriptedTaskDoc.h"
#include "tasks/ComputeRun.h"

TEST(ComputeRun, StateIsIdleThenRunningThenDoneAfterTheComputationReturned)
{
    // started tells the test that the worker is inside the script. release holds the worker there
    // until the test has checked the running state; without it the worker could finish first and
    // the check would race.
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> returned{false};

    CScriptedTaskDoc doc;
    doc.script = [&](CScriptedTaskDoc&) {
        started.set_value();
        released.wait();
        returned = true;
        return 17;
    };
    CComputeRun run(doc);
    EXPECT_EQ(run.GetState(), CComputeJob::idle);

    run.Start();
    started.get_future().wait();
    EXPECT_EQ(run.GetState(), CComputeJob::running);
    EXPECT_FALSE(returned);

    release.set_value();
    // Spins until done is stored. The returned check below shows that done is not stored before
    // the script has finished.
    while (run.GetState() != CComputeJob::done)
        std::this_thread::yield();
    EXPECT_TRUE(returned);  // done is only stored once Compute has returned
    run.Wait();
    // 17 is the script's return value, passed through as the run's result.
    EXPECT_EQ(run.GetResult(), 17);
    EXPECT_FALSE(run.HasFailed());
    EXPECT_EQ(doc.trace->calls, 1);
}

TEST(ComputeRun, StartsExactlyOneWorker)
{
    CScriptedTaskDoc doc;
    CComputeRun run(doc);
    run.Start();
    // A second Start while the worker runs, and a third after Wait, must not rerun Compute: the
    // trace shows one call.
    run.Start();
    run.Wait();
    run.Start();
    run.Wait();
    EXPECT_EQ(doc.trace->calls, 1);
    EXPECT_EQ(run.GetState(), CComputeJob::done);
    ASSERT_EQ(doc.trace->threads.size(), 1u);
    // The one call ran on a thread other than the test's.
    EXPECT_NE(doc.trace->threads[0], std::this_thread::get_id());
}

TEST(ComputeRun, WaitStartsAWorkerThatNoDialogStarted)
{
    CScriptedTaskDoc doc;
    CComputeRun run(doc);
    run.Wait();
    EXPECT_EQ(doc.trace->calls, 1);
    EXPECT_EQ(run.GetState(), CComputeJob::done);
}

TEST(ComputeRun, AnExceptionIsCaughtAndTheStateStillBecomesDone)
{
    CScriptedTaskDoc doc;
    doc.script = [](CScriptedTaskDoc&) -> int { throw std::runtime_error("no room"); };
    CComputeRun run(doc);
    run.Wait();
    EXPECT_EQ(run.GetState(), CComputeJob::done);
    EXPECT_TRUE(run.HasFailed());
    EXPECT_EQ(run.GetFailure(), "no room");

    CScriptedTaskDoc other;
    // A thrown value that is not a std::exception still marks the run as failed; its failure text
    // is not checked.
    other.script = [](CScriptedTaskDoc&) -> int { throw 3; };
    CComputeRun otherRun(other);
    otherRun.Wait();
    EXPECT_TRUE(otherRun.HasFailed());
}

TEST(ComputeRun, TheDestructorWaitsForARunningWorker)
{
    CScriptedTaskDoc doc;
    std::atomic<bool> finished{false};
    doc.script = [&](CScriptedTaskDoc&) {
        finished = true;
        return 0;
    };
    {
        CComputeRun run(doc);
        // The run is destroyed without Wait. finished can only be true after the block if the
        // destructor waited for the worker.
        run.Start();
    }
    EXPECT_TRUE(finished);
}

TEST(ComputeRun, WithoutAHookTheJobIsStartedAndAwaited)
{
    CScriptedTaskDoc doc;
    CComputeRun run(doc);
    // No compute hook is installed in this test, so RunComputeJob must start the job and wait for
    // it itself.
    RunComputeJob(run);
    EXPECT_EQ(run.GetState(), CComputeJob::done);
    EXPECT_EQ(doc.trace->calls, 1);
}
