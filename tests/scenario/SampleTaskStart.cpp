/*
 * Starts the program on a fresh copy of the sample task and, when asked, takes it through a solve
 * from the menu bar to the plan page; each failed step adds a test failure and ends the chain.
 */
#include "SampleTaskStart.h"

#include <filesystem>

#include <gtest/gtest.h>

std::optional<std::string> StartOnTheSampleTask(CScenarioSession& session)
{
    const std::string task = session.File("home/task.pvf");
    std::filesystem::copy_file(std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf", task);
    if (!session.Start({task}))
        return std::nullopt;
    if (!session.WaitForTaskTree(kSampleTaskTitle).has_value())
    {
        ADD_FAILURE() << "no task window";
        return std::nullopt;
    }
    return task;
}

bool StartOnTheSolvedSamplesPlanPage(CScenarioSession& session)
{
    const std::optional<std::string> task = StartOnTheSampleTask(session);
    if (!task)
        return false;
    const auto step = [](bool done, const char* failure) {
        if (!done)
            ADD_FAILURE() << failure;
        return done;
    };
    // The && chain stops at the first failed step, so no later step acts on a window that is not
    // ready.
    return step(session.ChooseSolveFromTheMenuBar(kSampleTaskTitle), "no 求解 in the menu bar") &&
           step(session.WaitForReport(kSampleTaskTitle), "no report") &&
           step(session.ShowPlanPage(kSampleTaskTitle, *task), "no plan page");
}
