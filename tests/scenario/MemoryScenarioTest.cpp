#include <cstdarg>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChooseMode.h"
#include "ProgramMemory.h"
#include "ScenarioSession.h"
#include "support/FileBytesFixtures.h"

namespace
{
constexpr const char* kChooseMode = kChooseModeTitle;
constexpr const char* kMainTitle = "Merovane";
// Waits on the program (scaled for the build): on a busy machine a Solve's computing dialog has
// taken seconds to come and a minute to go, and a report as long to show.
constexpr int kComputingComesLimit = 120000;
constexpr int kSolveLimit = 600000;
constexpr int kReportLimit = 240000;

double Megabytes(long kilobytes)
{
    return static_cast<double>(kilobytes) / 1024.0;
}

// A progress line, written out at once: a run ended for time still shows how far it got.
[[gnu::format(printf, 1, 2)]] void Progress(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fflush(stdout);
}

// Task windows opened and closed many times by a user, and the program's resident memory read
// between them. The program hands freed memory back to the system once a task window has gone
// (malloc_trim), so what the figures show is what a closed task left behind. They are printed;
// the bounds only catch a leak far beyond today's figures.
class MemoryScenarioTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(session.Start()); }

    // A failed wait leaves a picture of the screen as it failed.
    void TearDown() override
    {
        if (HasFailure())
            session.ShowFailedScene();
        EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
    }

    bool AnswerChooseMode(int rows) { return ::AnswerChooseMode(session, rows); }

    // The main window once it has the focus, with no task open.
    std::optional<WindowId> EmptyMainWindow()
    {
        if (!AnswerChooseMode(-1))
            return std::nullopt;
        const auto frame = session.WaitForWindow(kMainTitle);
        if (!frame || !WaitUntil([&] { return session.ActiveWindow() == *frame; }))
            return std::nullopt;
        return frame;
    }

    // Presses the keys until the condition holds: a task window just shown takes keys only a
    // moment later, and keys that come before are lost.
    bool PressUntil(const std::string& keys, const std::function<bool()>& done)
    {
        for (int press = 0; press < 60; ++press)
        {
            session.Key(keys);
            if (WaitUntil(done, 300))
                return true;
        }
        return false;
    }

    // The windows the window manager holds now that are not the main window (dialogs).
    std::vector<WindowId> OtherWindows(WindowId frame)
    {
        std::vector<WindowId> others;
        for (WindowId window : session.Stacking())
        {
            if (window != frame)
                others.push_back(window);
        }
        return others;
    }

    // Opens the task file from the home folder through File Open's dialog.
    bool OpenTaskFile(WindowId frame, const std::string& name)
    {
        if (!PressUntil("ctrl+o", [&] { return !OtherWindows(frame).empty(); }))
            return false;
        session.Key("ctrl+l");
        session.Type(name);
        session.Key("Return");
        return WaitUntil([&] {
            return session.TitleOf(frame) == std::string(kMainTitle) + " - " + name && OtherWindows(frame).empty() &&
                   session.ActiveWindow() == frame;
        });
    }

    // Solves the shown task from its menu: true once the computing dialog has come and gone and
    // the task window shows the solved task's report (its own 打印预览, the second of the window).
    bool Solve(WindowId frame, const std::string& taskTitle)
    {
        const auto computing = [&] { return !OtherWindows(frame).empty(); };
        // Keys pressed before the window takes them are lost: pressed again until the dialog comes.
        constexpr int kAttemptWait = 5000;
        for (int attempt = 0; attempt < kComputingComesLimit / kAttemptWait && !computing(); ++attempt)
        {
            session.Key("Escape");
            session.Key("alt+q");
            session.Key("Return");
            WaitUntil(computing, kAttemptWait);
        }
        if (!computing() || !WaitUntil([&] { return !computing(); }, kSolveLimit))
            return false;
        return WaitUntil(
            [&] { return FindControl(session.Controls(taskTitle), "push button", "打印预览", 1).has_value(); },
            kReportLimit);
    }

    // Closes the shown task without saving it (a solved task asks).
    bool CloseWithoutSaving(WindowId frame)
    {
        if (!PressUntil("ctrl+w", [&] { return !OtherWindows(frame).empty(); }))
            return false;
        session.Key("alt+n");
        return WaitUntil([&] { return session.TitleOf(frame) == kMainTitle && OtherWindows(frame).empty(); });
    }

    CScenarioSession session;
};

TEST_F(MemoryScenarioTest, TwoHundredTaskWindowsOpenedAndClosedKeepLittleMemory)
{
    const auto frame = EmptyMainWindow();
    ASSERT_TRUE(frame.has_value());
    const std::optional<int> process = ProgramProcess(session.File("bin/merovane"));
    ASSERT_TRUE(process.has_value());
    constexpr int kRounds = 200;
    long first = 0;
    const long start = SteadyResidentKilobytes(*process);
    for (int round = 1; round <= kRounds; ++round)
    {
        ASSERT_TRUE(PressUntil("ctrl+n", [&] { return session.WaitForWindow(kChooseMode, 2000).has_value(); }))
            << "round " << round;
        ASSERT_TRUE(AnswerChooseMode(round % 4)) << "round " << round;
        ASSERT_TRUE(WaitUntil([&] {
            return session.TitleOf(*frame) != kMainTitle && session.ActiveWindow() == *frame;
        })) << "round " << round;
        ASSERT_TRUE(PressUntil("ctrl+w", [&] { return session.TitleOf(*frame) == kMainTitle; })) << "round " << round;
        if (round == 1)
        {
            first = SteadyResidentKilobytes(*process);
            Progress("at start: %.1f MB; after the first task window: %.1f MB\n", Megabytes(start), Megabytes(first));
        }
        if (round % 50 == 0)
            Progress("after %3d task windows: %.1f MB\n", round, Megabytes(SteadyResidentKilobytes(*process)));
        else if (round % 10 == 0)
            Progress("after %3d task windows\n", round);
    }
    const long last = SteadyResidentKilobytes(*process);
    Progress("own resident memory (anonymous and shared pages): %.1f MB at start, %.1f MB after the first "
                "task window, %.1f MB after %d (%+.1f MB, %+.1f kB a window)\n",
                Megabytes(start), Megabytes(first), Megabytes(last), kRounds, Megabytes(last - first),
                static_cast<double>(last - first) / (kRounds - 1));
    // About 3 MB today; the web engine's leak of a text view in every closed page was over 12 MB.
    EXPECT_LT(last - first, 40 * 1024) << "kB kept by " << kRounds - 1 << " closed task windows";
}

// A solved task holds its plans, pictures and report; closing it gives that memory back. The
// first round warms up what the program keeps for the rest of its run (the solver, the 3-D
// rendering, the web engine); the rounds after it are measured. One round's figure can swing by a
// few MB either way (what the allocator hands back depends on where the last blocks lie), so the
// figure that tells a leak is the drift over several solved tasks: a leak grows round by round.
TEST_F(MemoryScenarioTest, ClosingASolvedTaskGivesItsMemoryBack)
{
    const std::string sample = std::string(MEROVANE_SOURCE_DIR) + "/tests/fuzz/corpus/taskfile/sample-mbmc-one.pvf";
    WriteFileText(session.File("home/sample.pvf"), ReadFileText(sample));
    const auto frame = EmptyMainWindow();
    ASSERT_TRUE(frame.has_value());
    const std::optional<int> process = ProgramProcess(session.File("bin/merovane"));
    ASSERT_TRUE(process.has_value());
    std::vector<long> before;
    std::vector<long> solved;
    std::vector<long> after;
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round)
    {
        before.push_back(SteadyResidentKilobytes(*process));
        ASSERT_TRUE(OpenTaskFile(*frame, "sample.pvf")) << "round " << round;
        ASSERT_TRUE(Solve(*frame, std::string(kMainTitle) + " - sample.pvf")) << "round " << round << ": not solved";
        solved.push_back(SteadyResidentKilobytes(*process));
        if (round == 1)
        {
            // The report shows once the screen holds still.
            std::size_t shown = session.ScreenDigest();
            int still = 0;
            WaitUntil([&] {
                const std::size_t now = session.ScreenDigest();
                still = now == shown ? still + 1 : 0;
                shown = now;
                return still >= 10;
            }, 20000);
            session.Shot("solved");
        }
        ASSERT_TRUE(CloseWithoutSaving(*frame)) << "round " << round;
        after.push_back(SteadyResidentKilobytes(*process));
        Progress("solved task, round %d: %.1f MB before it was opened, %.1f MB solved, %.1f MB after it "
                    "closed (%+.1f MB)\n",
                    round + 1, Megabytes(before[round]), Megabytes(solved[round]), Megabytes(after[round]),
                    Megabytes(after[round] - before[round]));
    }
    Progress("solved tasks 2 to %d: %.1f MB before the first of them was opened, %.1f MB after the last "
                "closed (%+.1f MB)\n",
                kRounds, Megabytes(before[1]), Megabytes(after.back()), Megabytes(after.back() - before[1]));
    // Measured after the last round: memory one round holds on to and a later one gives back is no
    // leak, and what every round kept adds up here.
    EXPECT_LT(after.back() - before[1], 20 * 1024) << "kB kept by " << kRounds - 1 << " closed solved tasks (after "
                                                   << "round 2: " << after[1] - before[1] << " kB)";
}
}  // namespace
