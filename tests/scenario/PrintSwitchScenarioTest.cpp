// The print switch as a script meets it: the real program started with "-p" and a task file, with
// no one to click anything. Whatever keeps it from printing ends it by itself with a failure and
// one line on standard error that names the file or the printer and the cause; no window shows.
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <cctype>
#include <vector>

#include <gtest/gtest.h>

#include "PrintSwitchRun.h"
#include "PrivatePrintQueue.h"
#include "ScenarioSession.h"
#include "SolvedTask.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageHook.h"
#include "tasks/IniFile.h"
#include "tasks/LoadTaskDoc.h"
#include "tasks/TaskFileOpen.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kCannotOpen = 63118;
constexpr int kWrongFormat = 63119;
constexpr int kUnexpectedFormat = 61728;
constexpr int kPrinterRefusesJobs = 63420;
constexpr int kNoFileToPrint = 63421;
constexpr int kNotCreated = 63450;
constexpr int kPrinterStopped = 63453;
constexpr int kNoAnswer = 63455;
constexpr int kJobCancelled = 63456;
constexpr int kCancelledInQueue = 63451;
constexpr int kJobHeld = 63470;
constexpr int kNoAnswerBeforeJob = 63472;

std::string SampleTask()
{
    return std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf";
}

// A queue that refuses jobs (cupsreject) prints nothing: the switch names the printer and says
// it takes no jobs, and fails; no job reaches the queue.
TEST(PrintSwitchScenarioTest, ARejectingQueueIsNamedOnOneLineAndTheSwitchFailsInEveryLocale)
{
    RunOnAQueueInEveryLocale(
        [](const CPrivatePrintServer&) {
            return std::vector<std::string>{"cupsreject", "-r", "closed for the test", kPrivateQueue};
        },
        [](const CSwitchRun& run, const CScenarioSession& session, const CPrivatePrintServer& server) {
            ExpectOneFailureLine(run, session, {kPrivateQueue, LoadResString(kPrinterRefusesJobs), "closed for the test"});
            EXPECT_EQ(JobsGiven(), "");
            EXPECT_FALSE(fs::exists(server.OutputPdf()));
        });
}

// A queue that stops with the job on it (its device jams, its device cannot write the job, the
// printer is paused while it prints) has printed nothing, although the job was handed over: the switch names the
// printer and why, fails, and takes the job off the queue, so that it does not print later
// behind the user's back when someone mends the printer. One case and language a test, so that
// each stays within its test's limit and a test ended for time names what ran.
struct CStoppingQueue
{
    const char* name;
    QueueChange spoil;
    std::vector<std::string> words;  // the printing system's own, in the line
    // Done now and then while the switch runs (nothing when empty).
    std::function<void(const CPrivatePrintServer&)> whileRunning;
};

const char* const kPausedReason = "paused for the test";

const CStoppingQueue kStoppingQueues[] = {
    {"jammed",
     [](const CPrivatePrintServer&) {
         return std::vector<std::string>{"lpadmin", "-p", kPrivateQueue, "-v", kJammedDevice};
     },
     {kJamMessage},
     {}},
    {"unwritable",
     [](const CPrivatePrintServer& server) {
         return std::vector<std::string>{"lpadmin", "-p", kPrivateQueue, "-v",
                                         "file://" + server.MissingFolder() + "/job.pdf"};
     },
     {},
     {}},
    {"paused",
     [](const CPrivatePrintServer&) {
         return std::vector<std::string>{"lpadmin", "-p", kPrivateQueue, "-v", kSlowDevice};
     },
     // The server words a job it stopped itself; a printer paused before the run, and its reason,
     // are told before drawing (PrintSwitchQueueScenarioTest).
     {},
     [](const CPrivatePrintServer&) {
         if (QueuePrinting())
             RunTool({AdminTool("cupsdisable"), "-r", kPausedReason, kPrivateQueue});
     }},
};

class AQueueThatStopsMidJobIsNamedOnOneLineAndTheJobIsTakenOff
    : public testing::TestWithParam<std::tuple<int, std::string>>
{
};

TEST_P(AQueueThatStopsMidJobIsNamedOnOneLineAndTheJobIsTakenOff, InTheLocale)
{
    const CStoppingQueue& c = kStoppingQueues[std::get<0>(GetParam())];
    const char* locale = std::get<1>(GetParam()).c_str();
    std::printf("case %s in %s\n", c.name, locale);
    std::fflush(stdout);
    RunOnAQueue(locale, c.spoil, [&](const CSwitchRun& run, const CScenarioSession& session, const CPrivatePrintServer&) {
        std::vector<std::string> words = {kPrivateQueue, LoadResString(kPrinterStopped), LoadResString(kJobCancelled)};
        words.insert(words.end(), c.words.begin(), c.words.end());
        ExpectOneFailureLine(run, session, words);
        EXPECT_NE(JobsGiven(), "") << "the job was never handed over";
        EXPECT_EQ(JobsLeft(), "");
    }, c.whileRunning);
}

INSTANTIATE_TEST_SUITE_P(PrintSwitchScenarioTest, AQueueThatStopsMidJobIsNamedOnOneLineAndTheJobIsTakenOff,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kStoppingQueues))),
                                          testing::ValuesIn(kLocaleParameters)),
                         [](const testing::TestParamInfo<std::tuple<int, std::string>>& info) {
                             return std::string(kStoppingQueues[std::get<0>(info.param)].name) + "_" +
                                    LocaleName(std::get<1>(info.param));
                         });

// A queue that takes no job from this user, although it says it accepts jobs, refuses the
// print's job as it comes: nothing was made, and the switch says so and fails.
TEST(PrintSwitchScenarioTest, AJobTheQueueRefusesAsItComesIsNamedOnOneLineAndTheSwitchFailsInEveryLocale)
{
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    RunOnAQueueInEveryLocale(
        [&](const CPrivatePrintServer&) {
            return std::vector<std::string>{"lpadmin", "-p", kPrivateQueue, "-u", std::string("deny:") + user->pw_name};
        },
        [](const CSwitchRun& run, const CScenarioSession& session, const CPrivatePrintServer& server) {
            ExpectOneFailureLine(run, session, {kPrivateQueue, LoadResString(kNotCreated)});
            EXPECT_EQ(JobsGiven(), "");
            EXPECT_FALSE(fs::exists(server.OutputPdf()));
        });
}

// A queue that prints: the switch ends with success once the job has printed, says nothing, and
// leaves nothing on the queue, in whatever language it runs.
TEST(PrintSwitchScenarioTest, AGoodQueuePrintsAndTheSwitchSucceedsInEveryLocale)
{
    RunOnAQueueInEveryLocale(
        [](const CPrivatePrintServer&) { return std::vector<std::string>{}; },
        [](const CSwitchRun& run, const CScenarioSession& session, const CPrivatePrintServer& server) {
            ASSERT_TRUE(run.code.has_value()) << "the program did not end by itself";
            EXPECT_EQ(*run.code, 0) << session.StandardError();
            EXPECT_EQ(run.ownLines, std::vector<std::string>{});
            EXPECT_TRUE(run.windows.empty()) << run.windows.size() << " window(s) shown";
            EXPECT_GT(PrintedPages(server.OutputPdf()), 0);
            EXPECT_EQ(JobsLeft(), "");
            EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
            // The job asks for what a print from the print dialog asks for: colour, and the
            // program's paper (A4), not the queue's own default (US Letter).
            const std::vector<int> jobs = JobIdsGiven();
            ASSERT_EQ(jobs.size(), 1u) << JobsGiven();
            EXPECT_EQ(JobAttributeText(jobs[0], "print-color-mode"), "color");
            std::string media = JobAttributeText(jobs[0], "media");
            std::transform(media.begin(), media.end(), media.begin(), [](unsigned char c) { return std::tolower(c); });
            EXPECT_NE(media.find("a4"), std::string::npos) << media;
        });
}

// A queue whose error policy is retry-job and whose device fails: the server holds the job and
// sends it again by itself after a while. The device is mended while the switch runs. Either
// the switch waits and ends with success once the job has printed, or it fails and takes the
// job off the queue, so that nothing prints after the retry interval (a script that tries again
// would print twice). In both languages.
class AJobOnARetryingQueue : public testing::TestWithParam<std::string>
{
};

TEST_P(AJobOnARetryingQueue, PrintsOnceOrIsTakenOff)
{
    std::printf("in %s\n", GetParam().c_str());
    std::fflush(stdout);
    RunOnAQueue(
        GetParam().c_str(),
        [](const CPrivatePrintServer&) {
            return std::vector<std::string>{"lpadmin", "-p", kPrivateQueue, "-v", kFailingDevice, "-o",
                                            "printer-error-policy=retry-job"};
        },
        [](const CSwitchRun& run, const CScenarioSession& session, const CPrivatePrintServer& server) {
            ASSERT_TRUE(run.code.has_value()) << "the program did not end by itself";
            EXPECT_TRUE(server.DeviceFailed()) << "the device never failed";
            server.MendDevice();
            if (*run.code == 0)
            {
                EXPECT_EQ(run.ownLines, std::vector<std::string>{});
                EXPECT_GT(PrintedPages(server.OutputPdf()), 0);
            }
            else
            {
                ExpectOneFailureLine(run, session, {kPrivateQueue});
                EXPECT_EQ(JobsLeft(), "");
                // Past the interval the server would have sent a job it kept.
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3 * kJobRetrySeconds);
                WaitUntil([&] { return std::chrono::steady_clock::now() > until || fs::exists(server.OutputPdf()); },
                          6 * kJobRetrySeconds * 1000);
                EXPECT_FALSE(fs::exists(server.OutputPdf())) << "the job printed after the switch gave up on it";
            }
            EXPECT_EQ(JobsLeft(), "");
            EXPECT_EQ(JobIdsGiven().size(), 1u) << JobsGiven();
        },
        [](const CPrivatePrintServer& server) {
            if (server.DeviceFailed())
                server.MendDevice();
        });
}

INSTANTIATE_TEST_SUITE_P(PrintSwitchScenarioTest, AJobOnARetryingQueue, testing::ValuesIn(kLocaleParameters),
                         [](const testing::TestParamInfo<std::string>& info) { return LocaleName(info.param); });

// A queue that holds every job until someone releases it (job-hold-until) has printed nothing
// yet and may print later: the switch says the job is held there, fails, and leaves the job on
// the queue for whoever releases it.
TEST(PrintSwitchScenarioTest, AJobTheQueueHeldIsSaidHeldAndStaysOnTheQueueInEveryLocale)
{
    RunOnAQueueInEveryLocale(
        [](const CPrivatePrintServer&) {
            return std::vector<std::string>{"lpadmin", "-p", kPrivateQueue, "-o", "job-hold-until-default=indefinite"};
        },
        [](const CSwitchRun& run, const CScenarioSession& session, const CPrivatePrintServer& server) {
            ExpectOneFailureLine(run, session, {kPrivateQueue, LoadResString(kJobHeld)});
            EXPECT_EQ(run.ownLines.size() == 1 ? run.ownLines[0].find(LoadResString(kJobCancelled)) : 0,
                      std::string::npos);
            EXPECT_NE(JobsLeft(), "") << "the held job was taken off the queue";
            EXPECT_FALSE(fs::exists(server.OutputPdf()));
        });
}

// Two runs of the switch at once on one queue each follow the job they handed over: the queue's
// device prints one of the two jobs and cancels the other, and each run reports what became of
// its own (one succeeds; the other fails saying the queue cancelled its job).
TEST(PrintSwitchScenarioTest, TwoParallelSwitchesOnOneQueueEachReportTheirOwnJobInEveryLocale)
{
    for (const char* locale : kLocales)
    {
        SCOPED_TRACE(locale);
        const CProgramLocale language(locale);
        CPrivatePrintServer server;
        ASSERT_TRUE(server.Start());
        ASSERT_EQ(RunTool({AdminTool("lpadmin"), "-p", kPrivateQueue, "-v", kPickyDevice}).exitCode, 0);
        CScenarioSession first;
        CScenarioSession second;
        const std::string firstTask = first.File("home/solved.pvf");
        const std::string secondTask = second.File("home/solved.pvf");
        ASSERT_TRUE(SaveSolvedSampleTask(firstTask));
        ASSERT_TRUE(SaveSolvedSampleTask(secondTask));

        ASSERT_TRUE(first.Start(SwitchArguments(firstTask)));
        ASSERT_TRUE(second.Start(SwitchArguments(secondTask)));
        CSwitchRun firstRun;
        CSwitchRun secondRun;
        WaitUntil(
            [&] {
                const bool firstEnded = WatchTheSwitch(first, firstRun);
                const bool secondEnded = WatchTheSwitch(second, secondRun);
                return firstEnded && secondEnded;
            },
            kPrintSwitchRunLimit);
        ASSERT_TRUE(firstRun.code.has_value()) << "the first run did not end by itself";
        ASSERT_TRUE(secondRun.code.has_value()) << "the second run did not end by itself";
        const bool firstPrinted = *firstRun.code == 0;
        const CSwitchRun& printed = firstPrinted ? firstRun : secondRun;
        const CSwitchRun& turnedAway = firstPrinted ? secondRun : firstRun;
        const CScenarioSession& turnedAwaySession = firstPrinted ? second : first;
        EXPECT_EQ(*printed.code, 0) << "neither run printed: " << first.StandardError() << second.StandardError();
        EXPECT_EQ(printed.ownLines, std::vector<std::string>{});
        ExpectOneFailureLine(turnedAway, turnedAwaySession, {kPrivateQueue, LoadResString(kCancelledInQueue)});
        EXPECT_EQ(JobsLeft(), "");
        const std::string given = JobsGiven();
        EXPECT_EQ(std::count(given.begin(), given.end(), '\n'), 2) << given;
    }
}

// A print server that stops answering while the printer prints the job leaves the switch not
// knowing whether the job printed: it says so and fails within its bound, and does not wait for
// ever.
TEST(PrintSwitchScenarioTest, APrintServerThatStopsAnsweringMidJobEndsTheSwitchWithAFailure)
{
    CScenarioSession session;
    const CFrozenServerRun frozen = RunWithTheServerFrozenMidJob(session);
    ASSERT_TRUE(frozen.endedAfterTheFreeze) << "the job was never printing";
    ExpectOneFailureLine(frozen.run, session, {kPrivateQueue, LoadResString(kNoAnswer)});
}

// A print server that stops answering before the job reaches its queue (before the program's
// first question, or once it has found the printer and goes on to print) ends the switch with a
// failure within the bound the README states (a minute and a half from the start; two minutes
// here, for the program's own start on a loaded machine), whatever the server does after.
TEST(PrintSwitchScenarioTest, APrintServerStoppedBeforeTheJobReachesItEndsTheSwitchWithinItsBound)
{
    struct Case
    {
        const char* name;
        // The server's answers the program has had when the server stops.
        const char* answeredRequest;
        int answeredCount;
    };
    for (const Case& c : {Case{"before its first question", "", 0}, Case{"once it found the printer", "CUPS-Get-Printers", 2},
                          Case{"as it prints", "Create-Job", 1}})
    {
        SCOPED_TRACE(c.name);
        CPrivatePrintServer server;
        ASSERT_TRUE(server.Start());
        CScenarioSession session;
        const std::string task = session.File("home/solved.pvf");
        ASSERT_TRUE(SaveSolvedSampleTask(task));
        const auto answered = [&] {
            const std::string requests = server.Requests();
            int count = 0;
            for (std::size_t at = requests.find(c.answeredRequest); at != std::string::npos && *c.answeredRequest != 0;
                 at = requests.find(c.answeredRequest, at + 1))
                ++count;
            return count;
        };
        const int before = answered();
        if (c.answeredCount == 0)
            server.Freeze();
        bool frozen = c.answeredCount == 0;
        const CSwitchRun run = RunThePrintSwitch(
            session, task,
            [&] {
                if (!frozen && answered() - before >= c.answeredCount)
                {
                    server.Freeze();
                    frozen = true;
                }
            },
            120000);
        server.Thaw();
        ASSERT_TRUE(frozen) << "the program never asked the server so much: " << server.Requests();
        ExpectOneFailureLine(run, session, {});
        const std::string line = run.ownLines.empty() ? std::string() : run.ownLines[0];
        EXPECT_TRUE(line.find(LoadResString(kNoAnswer)) != std::string::npos ||
                    line.find(LoadResString(kNoAnswerBeforeJob)) != std::string::npos)
            << line;
    }
}

// A file that cannot serve (missing, a folder, not a task file, a task file cut short) is named
// with the cause, on one line, and the switch fails without a box waiting for a click.
TEST(PrintSwitchScenarioTest, AFileThatCannotBePrintedIsNamedOnOneLineAndNoBoxWaits)
{
    CPrivatePrintServer server;
    ASSERT_TRUE(server.Start());
    struct Case
    {
        const char* name;
        int cause;
        bool systemReason;  // the system's own reason why it cannot be read follows in brackets
    };
    const Case cases[] = {
        {"missing.pvf", kCannotOpen, true},
        {"folder.pvf", kCannotOpen, true},
        {"notes.pvf", kWrongFormat, false},
        {"cut.pvf", kUnexpectedFormat, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScenarioSession session;
        const std::string file = session.File(std::string("home/") + c.name);
        if (std::string(c.name) == "folder.pvf")
            fs::create_directories(file);
        else if (std::string(c.name) == "notes.pvf")
            std::ofstream(file, std::ios::binary) << "notes, not a task\n";
        else if (std::string(c.name) == "cut.pvf")
        {
            // The header is whole; the task's members end early.
            std::ifstream sample(SampleTask(), std::ios::binary);
            std::string bytes(64, '\0');
            sample.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            std::ofstream(file, std::ios::binary) << bytes;
        }
        // It ends before it looks for a printer: the program's start is all it waits for.
        const CSwitchRun run = RunThePrintSwitch(session, file, {}, kProgramStartLimit);
        const std::string cause = LoadResString(c.cause);
        ExpectOneFailureLine(run, session, {file, c.systemReason ? cause + "（" : cause});
    }
    EXPECT_EQ(JobsGiven(), "");
}

// The switch without a file has nothing to print: it says so and fails, and the main window with
// its choose-mode dialog never shows.
TEST(PrintSwitchScenarioTest, TheSwitchWithoutAFileSaysSoAndNoWindowShows)
{
    CPrivatePrintServer server;
    ASSERT_TRUE(server.Start());
    CScenarioSession session;
    const CSwitchRun run = RunThePrintSwitch(session, std::string());
    ExpectOneFailureLine(run, session, {"-p", LoadResString(kNoFileToPrint)});
}
}  // namespace
