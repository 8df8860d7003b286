// The print switch and the printer's queue: the queue asked before a page is drawn, the temporary
// PDF of the pages gone as soon as the server has it and when the run is ended from outside, and
// a print from a task window named on the queue after its task.
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "FolderWatch.h"
#include "PrintSwitchRun.h"
#include "PrivatePrintQueue.h"
#include "ScenarioSession.h"
#include "SolvedTask.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"

namespace
{
constexpr int kPrinterRefusesJobs = 63420;
constexpr int kJobCancelled = 63456;
constexpr int kStoppedMidJob = 63620;
constexpr int kPrinterStoppedBeforeJob = 63623;

// The name the program's temporary PDFs start with.
constexpr const char* kTemporaryPdf = "merovane-print-";

// A solved task in the session's home, and the switch started on it with its temporary folder
// watched from before the program starts.
bool StartWatchedSwitch(CScenarioSession& session, CFolderWatch& watch)
{
    const std::string task = session.File("home/solved.pvf");
    if (!SaveSolvedSampleTask(task))
    {
        ADD_FAILURE() << "the sample task was not solved";
        return false;
    }
    bool watching = false;
    return session.StartSpoiled([&] { watching = watch.Watch(session.TemporaryFolder()); }, SwitchArguments(task)) &&
           watching;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += name + " ";
    return joined;
}

// A queue that would take no job (it refuses jobs, its printer is stopped) is told before any page
// is drawn: no temporary PDF is ever made for the pages, no job reaches the queue, and the line
// quotes the queue's reason.
struct CRefusingQueue
{
    const char* name;
    const char* command;
    int message;
};

const char* const kReason = "closed for test";

const CRefusingQueue kRefusingQueues[] = {
    {"refusing", "cupsreject", kPrinterRefusesJobs},
    {"stopped", "cupsdisable", kPrinterStoppedBeforeJob},
};

class RefusedBeforeDrawing : public testing::TestWithParam<std::tuple<int, std::string>>
{
};

TEST_P(RefusedBeforeDrawing, NoPageIsDrawn)
{
    const CRefusingQueue& c = kRefusingQueues[std::get<0>(GetParam())];
    const CProgramLocale language(std::get<1>(GetParam()).c_str());
    CPrivatePrintServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ChangeTheQueue(server, [&](const CPrivatePrintServer&) {
        return std::vector<std::string>{c.command, "-r", kReason, kPrivateQueue};
    }));
    CScenarioSession session;
    CFolderWatch temporary;
    ASSERT_TRUE(StartWatchedSwitch(session, temporary));
    const CSwitchRun run = FollowThePrintSwitch(session);

    ExpectOneFailureLine(run, session, {kPrivateQueue, LoadResString(c.message), kReason});
    EXPECT_EQ(temporary.Made(kTemporaryPdf), std::vector<std::string>{}) << "pages were drawn";
    EXPECT_EQ(JobsGiven(), "");
}

INSTANTIATE_TEST_SUITE_P(PrintSwitchScenarioTest, RefusedBeforeDrawing,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kRefusingQueues))),
                                          testing::ValuesIn(kLocaleParameters)),
                         [](const testing::TestParamInfo<std::tuple<int, std::string>>& info) {
                             return std::string(kRefusingQueues[std::get<0>(info.param)].name) + "_" +
                                    LocaleName(std::get<1>(info.param));
                         });

// The temporary PDF of the pages is gone while the switch still follows its job on a printer
// that takes its time; a SIGTERM or SIGINT (Ctrl+C) then ends the run in order: the job is
// cancelled, nothing is left in the temporary folder, and the run fails with one line that says
// so.
const int kStopSignals[] = {SIGTERM, SIGINT};

std::string SignalName(int signal)
{
    return signal == SIGTERM ? "SIGTERM" : "SIGINT";
}

class TemporaryPdf : public testing::TestWithParam<std::tuple<int, std::string>>
{
};

TEST_P(TemporaryPdf, GoesOnceTheServerHasItAndTheJobGoesOnAStopSignal)
{
    const int signal = std::get<0>(GetParam());
    const CProgramLocale language(std::get<1>(GetParam()).c_str());
    CPrivatePrintServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ChangeTheQueue(server, [](const CPrivatePrintServer&) {
        return std::vector<std::string>{"lpadmin", "-p", kPrivateQueue, "-v", kSlowDevice};
    }));
    CScenarioSession session;
    CFolderWatch temporary;
    ASSERT_TRUE(StartWatchedSwitch(session, temporary));
    // The job is on the printer, which prints it for two minutes: the switch follows it.
    bool goneWhileFollowing = false;
    const CSwitchRun run = FollowThePrintSwitch(session, [&] {
        if (goneWhileFollowing || !QueuePrinting() || temporary.Made(kTemporaryPdf).empty())
            return;
        if (temporary.Present(kTemporaryPdf).empty())
        {
            goneWhileFollowing = true;
            session.SignalProgram(signal);
        }
    });

    EXPECT_TRUE(goneWhileFollowing) << "the PDF stayed while the switch followed the job: "
                                    << Joined(temporary.Present(kTemporaryPdf));
    EXPECT_EQ(temporary.Made(kTemporaryPdf).size(), 1u);
    const std::string stopped = FormatMessageText(LoadResString(kStoppedMidJob), {SignalName(signal)});
    ExpectOneFailureLine(run, session, {kPrivateQueue, stopped, LoadResString(kJobCancelled)});
    EXPECT_EQ(temporary.Present(kTemporaryPdf), std::vector<std::string>{});
    EXPECT_EQ(JobsLeft(), "");
    const std::vector<int> jobs = JobIdsGiven();
    ASSERT_EQ(jobs.size(), 1u) << JobsGiven();
    EXPECT_EQ(JobAttributeText(jobs[0], "job-state"), "canceled");
}

// A SIGTERM while the pages are drawn ends the run before any job is made, or cancels the one
// just made: either way nothing is left on the queue or in the temporary folder.
TEST_P(TemporaryPdf, GoesOnAStopSignalWhileThePagesAreDrawn)
{
    const int signal = std::get<0>(GetParam());
    const CProgramLocale language(std::get<1>(GetParam()).c_str());
    CPrivatePrintServer server;
    ASSERT_TRUE(server.Start());
    CScenarioSession session;
    CFolderWatch temporary;
    ASSERT_TRUE(StartWatchedSwitch(session, temporary));
    bool signalled = false;
    const CSwitchRun run = FollowThePrintSwitch(session, [&] {
        if (!signalled && !temporary.Made(kTemporaryPdf).empty() && JobsGiven().empty())
        {
            signalled = true;
            session.SignalProgram(signal);
        }
    });

    ASSERT_TRUE(signalled) << "no PDF was drawn before a job was given";
    ExpectOneFailureLine(run, session, {kPrivateQueue, SignalName(signal)});
    EXPECT_EQ(temporary.Present(kTemporaryPdf), std::vector<std::string>{});
    EXPECT_EQ(JobsLeft(), "");
    EXPECT_EQ(PdfPageCount(server.OutputPdf()), 0) << "the job printed";
}

INSTANTIATE_TEST_SUITE_P(PrintSwitchScenarioTest, TemporaryPdf,
                         testing::Combine(testing::ValuesIn(kStopSignals), testing::ValuesIn(kLocaleParameters)),
                         [](const testing::TestParamInfo<std::tuple<int, std::string>>& info) {
                             return SignalName(std::get<0>(info.param)) + "_" + LocaleName(std::get<1>(info.param));
                         });

// A print from the task window, through the print dialog, reaches the queue under the task's
// name, as a print of the switch does, not under the toolkit's numbered name.
class WindowPrintJob : public testing::TestWithParam<std::string>
{
};

TEST_P(WindowPrintJob, IsNamedAfterTheTask)
{
    const CProgramLocale language(GetParam().c_str());
    CPrivatePrintServer server;
    ASSERT_TRUE(server.Start());
    CScenarioSession session;
    const std::string task = session.File("home/solved.pvf");
    ASSERT_TRUE(SaveSolvedSampleTask(task));
    const std::string title = "Merovane - solved.pvf";
    ASSERT_TRUE(session.Start({task}) && session.ShowPlanPage(title, task)) << "no plan page";
    const std::optional<CControl> print = session.WaitForControl(title, "push button", "打印");
    ASSERT_TRUE(print.has_value());
    ASSERT_TRUE(PrintThroughTheDialog(session, title, *print));
    ASSERT_GT(PrintedPages(server.OutputPdf()), 0) << "no job reached the queue";
    const std::vector<int> jobs = JobIdsGiven();
    ASSERT_EQ(jobs.size(), 1u) << JobsGiven();
    EXPECT_EQ(JobAttributeText(jobs[0], "job-name"), "solved.pvf");
    EXPECT_EQ(NoisyLinesBesideThePrintDialog(session), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(PrintQueueScenarioTest, WindowPrintJob, testing::ValuesIn(kLocaleParameters),
                         [](const testing::TestParamInfo<std::string>& info) { return LocaleName(info.param); });
}  // namespace
