// The print switch following the job it handed over: as long as the job moves, however long it
// takes; not past its bound when the print server stops answering; and naming the print server
// it could not reach. Each in both languages.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "PrintSwitchRun.h"
#include "PrivatePrintQueue.h"
#include "ScenarioSession.h"
#include "ScopedVariable.h"
#include "SolvedTask.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "support/WaitScale.h"

namespace
{
constexpr int kNoAnswer = 63455;
constexpr int kNoPrinter = 63355;
constexpr int kServerUnreachable = 63602;

// The switch gives up on a job after this long without progress, shortened here so that the
// long device prints for several times as long.
constexpr int kProgressLimitSeconds = 15;
static_assert(kLongDevicePages * kLongDevicePageSeconds >= 3 * kProgressLimitSeconds);
// The switch gives up on a server that does not answer after 20 s, and tries for 5 s more to
// cancel the job; a loaded machine adds a little for the program's own end.
constexpr int kFrozenRunLimitSeconds = 20 + 5 + 10;

std::string NameOf(const testing::TestParamInfo<std::string>& info)
{
    return LocaleName(info.param);
}

// A job the printer works on for longer than the bound on time without progress, its pages
// coming out one by one, is followed to its end: the switch succeeds and cancels nothing.
class LongJob : public testing::TestWithParam<std::string>
{
};

TEST_P(LongJob, IsFollowedToItsEndWhileItsPagesComeOut)
{
    const CScopedVariable bound("MEROVANE_PRINT_PROGRESS_LIMIT", std::to_string(kProgressLimitSeconds).c_str());
    RunOnAQueue(
        GetParam().c_str(),
        [](const CPrivatePrintServer&) {
            return std::vector<std::string>{"lpadmin", "-p", kPrivateQueue, "-v", kLongDevice};
        },
        [](const CSwitchRun& run, const CScenarioSession& session, const CPrivatePrintServer&) {
            ASSERT_TRUE(run.code.has_value()) << "the program did not end by itself";
            EXPECT_EQ(*run.code, 0) << session.StandardError();
            EXPECT_EQ(run.ownLines, std::vector<std::string>{});
            EXPECT_EQ(JobsLeft(), "");
            const std::vector<int> jobs = JobIdsGiven();
            ASSERT_EQ(jobs.size(), 1u) << JobsGiven();
            EXPECT_EQ(JobAttributeText(jobs[0], "job-state"), "completed");
            // The printer worked on it for longer than the bound.
            const std::string began = JobAttributeText(jobs[0], "time-at-processing");
            const std::string ended = JobAttributeText(jobs[0], "time-at-completed");
            ASSERT_FALSE(began.empty() || ended.empty());
            EXPECT_GT(std::stol(ended) - std::stol(began), 2 * kProgressLimitSeconds);
        });
}

INSTANTIATE_TEST_SUITE_P(PrintSwitchScenarioTest, LongJob, testing::ValuesIn(kLocaleParameters), NameOf);

// A print server that freezes while its printer prints the job ends the run within the bound on
// silence: one line saying the switch does not know whether the job printed, with a cause only
// where there is one (never the words of a system error that was no error).
class FrozenServer : public testing::TestWithParam<std::string>
{
};

TEST_P(FrozenServer, EndsTheRunWithinTheBoundOnSilenceAndQuotesNoEmptyCause)
{
    const CProgramLocale language(GetParam().c_str());
    CScenarioSession session;
    const CFrozenServerRun frozen = RunWithTheServerFrozenMidJob(session);
    ASSERT_TRUE(frozen.endedAfterTheFreeze) << "the job was never printing";
    ExpectOneFailureLine(frozen.run, session, {kPrivateQueue, LoadResString(kNoAnswer)});
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*frozen.endedAfterTheFreeze).count();
    std::printf("ended %lld s after the freeze\n", static_cast<long long>(seconds));
    EXPECT_LE(seconds, kFrozenRunLimitSeconds * WaitScale());
    const std::string line = frozen.run.ownLines.empty() ? std::string() : frozen.run.ownLines[0];
    for (const char* noCause : {"（）", "()", "Success", "成功"})
        EXPECT_EQ(line.find(noCause), std::string::npos) << noCause << " in: " << line;
}

INSTANTIATE_TEST_SUITE_P(PrintSwitchScenarioTest, FrozenServer, testing::ValuesIn(kLocaleParameters), NameOf);

// A print server that cannot be reached (nobody listens at its address) is named on the line,
// its address as the program used it, with the system's words on why; the switch does not say
// there is no printer.
class UnreachableServer : public testing::TestWithParam<std::string>
{
};

TEST_P(UnreachableServer, IsNamedWithItsAddressAndTheSystemsCause)
{
    const CProgramLocale language(GetParam().c_str());
    // A socket's path, and a port on this machine, at which nobody listens.
    for (const bool onASocket : {true, false})
    {
        CScenarioSession session;
        const std::string task = session.File("home/solved.pvf");
        ASSERT_TRUE(SaveSolvedSampleTask(task));
        // A short path: a session's folder is deeper than a socket's name may be long.
        const std::string address =
            onASocket ? "/tmp/merovane-nobody-" + std::to_string(getpid()) + ".sock" : std::string("127.0.0.1:1");
        SCOPED_TRACE(address);
        const CScopedVariable server("CUPS_SERVER", address.c_str());
        const CSwitchRun run = RunThePrintSwitch(session, task);
        // The system's words follow in brackets.
        ExpectOneFailureLine(run, session, {FormatMessageText(LoadResString(kServerUnreachable), {address}) + "（"});
        const std::string line = run.ownLines.empty() ? std::string() : run.ownLines[0];
        EXPECT_EQ(line.find(LoadResString(kNoPrinter)), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(PrintSwitchScenarioTest, UnreachableServer, testing::ValuesIn(kLocaleParameters), NameOf);
}  // namespace
