// The report page of the real program after a second 求解, started from the plan page or from the
// report page itself, on a busy machine: once the Solve is over the old report is never on the
// screen again; the page shows nothing until the new report is drawn.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "MessageAnswer.h"
#include "ScenarioSession.h"
#include "support/ScriptedMessageHook.h"
#include "tasks/IniFile.h"
#include "tasks/LoadTaskDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/TaskFileOpen.h"

namespace
{
constexpr const char* kTitle = "Merovane - changed.pvf";
// Waits on the program (scaled for the build): a busy machine has taken over a minute to show a
// page or end a Solve.
constexpr int kPageLimit = 240000;
constexpr int kSolveLimit = 600000;

// The sample task solved and saved, then given a third of its boxes: the saved report's figures
// are not those the next Solve gives.
bool SaveSolvedThenChangedTask(const std::string& path)
{
    const std::string sample = std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf";
    CScriptedMessageHook answers{IDYES, IDYES, IDYES};
    theConfig.SetValueInt("Algorithm", "ComputeLevel", 1, true);
    theConfig.SetValueInt("Algorithm", "MaxBlockSingleBox", -1, true);
    COpenedTask opened = OpenTaskFile(sample, {});
    auto task = dynamic_cast<CMBMCDoc*>(opened.loaded.get());
    if (task == nullptr)
        return false;
    task->OnSolve();
    if (task->GetResults().GetSize() == 0)
        return false;
    for (CTaskGoods& line : task->goodsLines)
        line.quantity = std::max(1, line.quantity / 3);
    task->SaveFile(path);
    return true;
}

// The area of the report page above its buttons, found from its 打印.
CScreenRect ReportArea(const CControl& print)
{
    return CScreenRect{print.rect.x + 4, print.rect.y - 330, 480, 300};
}

// The report page's 打印 (the toolbar has one before it), when the page shows.
std::optional<CControl> ReportPrint(CScenarioSession& session)
{
    return FindControl(session.Controls(kTitle), "push button", "打印", 1);
}

// What the report page's area shows once the page is up and the area has stayed the same over
// several looks in a row; each look is also noted in looks, and beforeEachLook runs before each.
std::optional<std::size_t> SteadyReport(CScenarioSession& session, const CScreenRect& area,
                                        std::vector<std::size_t>& looks,
                                        const std::function<void()>& beforeEachLook = {})
{
    constexpr int kSameLooks = 8;
    int same = 0;
    if (!WaitUntil(
            [&] {
                if (beforeEachLook)
                    beforeEachLook();
                const std::size_t digest = session.AreaDigest(area);
                same = !looks.empty() && looks.back() == digest ? same + 1 : 0;
                looks.push_back(digest);
                if (same < kSameLooks)
                    return false;
                if (ReportPrint(session).has_value())
                    return true;
                same = 0;
                return false;
            },
            kSolveLimit))
        return std::nullopt;
    return looks.back();
}

// Up in the tree until the report page (its 打印) shows. Each Up waits long for the page it
// chose: an Up pressed while a busy program still shows the page would go past 报表.
std::optional<CControl> ShowReportPageFromTheTree(CScenarioSession& session)
{
    constexpr int kPageSwitchLimit = 30000;
    std::optional<CControl> print;
    WaitUntil(
        [&] {
            session.Key("Up");
            return WaitUntil([&] { return (print = ReportPrint(session)).has_value(); }, kPageSwitchLimit);
        },
        kPageLimit);
    return print;
}

// Three loops that keep cores busy beside the program, as on a loaded machine; each ends by
// itself after a while, and all end with the test.
class CBusyLoops
{
public:
    explicit CBusyLoops(const std::string& log)
    {
        for (CChildProcess& loop : m_loops)
            EXPECT_TRUE(loop.Start({"timeout", "1800", "sh", "-c", "while :; do :; done"}, {}, log));
    }

private:
    std::array<CChildProcess, 3> m_loops;
};

enum class SolvedFrom
{
    planPage,
    reportPage,
};

class ReportAfterSolveScenarioTest : public testing::TestWithParam<SolvedFrom>
{
protected:
    // A failed wait leaves a picture of the screen as it failed.
    void TearDown() override
    {
        if (HasFailure())
            session.ShowFailedScene();
    }

    CScenarioSession session;
};

TEST_P(ReportAfterSolveScenarioTest, AfterASecondSolveTheOldReportIsNeverShown)
{
    const std::string task = session.File("home/changed.pvf");
    ASSERT_TRUE(SaveSolvedThenChangedTask(task));
    CBusyLoops busy(session.File("busy-loops.txt"));
    ASSERT_TRUE(session.Start({task}));
    const std::optional<WindowId> frame = session.WaitForWindow(kTitle);
    ASSERT_TRUE(frame.has_value());
    ASSERT_TRUE(session.ShowPlanPage(kTitle, task)) << "no plan page";

    // The saved report, read down to its end.
    const std::optional<CControl> print = ShowReportPageFromTheTree(session);
    ASSERT_TRUE(print.has_value()) << "no report page";
    const CScreenRect area = ReportArea(*print);
    std::vector<std::size_t> looks;
    const std::optional<std::size_t> top = SteadyReport(session, area, looks);
    ASSERT_TRUE(top.has_value());
    session.Click(area.CentreX(), area.CentreY());
    session.Key("End");
    ASSERT_TRUE(WaitUntil([&] { return session.AreaDigest(area) != *top; }, kPageLimit)) << "the report did not scroll";
    looks.clear();
    const std::optional<std::size_t> old = SteadyReport(session, area, looks);
    ASSERT_TRUE(old.has_value());
    session.Shot("old-report-read-down");

    // 求解 from the plan page, or from the report page still showing the old report, its question
    // answered: the report page comes up with the new plans.
    if (GetParam() == SolvedFrom::planPage)
    {
        ASSERT_TRUE(session.ShowPlanPage(kTitle, task)) << "no plan page";
    }
    const std::optional<CControl> solveMenu = session.WaitForControl(kTitle, "menu", "求解(Q)", kPageLimit);
    ASSERT_TRUE(solveMenu.has_value());
    session.Click(*solveMenu);
    const std::optional<CControl> solve = session.WaitForControl(kTitle, "menu item", "求解", kPageLimit);
    ASSERT_TRUE(solve.has_value());
    session.Click(*solve);
    const std::optional<std::string> question =
        session.WaitForWindowWith("label", "确实要刷新当前的计算结果吗？", kPageLimit);
    ASSERT_TRUE(question.has_value()) << "no question before the results are replaced";
    ASSERT_TRUE(AnswerMessageWithReturn(session, *question));

    // Each look notes whether the computing dialog (the one window beside the task's) is up: the
    // old report is the task's own until the Solve is over, and never after.
    looks.clear();
    std::vector<bool> computing;
    const std::optional<std::size_t> shown = SteadyReport(session, area, looks, [&] {
        const std::vector<WindowId> windows = session.Stacking();
        computing.push_back(std::any_of(windows.begin(), windows.end(), [&](WindowId w) { return w != *frame; }));
    });
    session.Shot("new-report");
    ASSERT_TRUE(shown.has_value());
    EXPECT_NE(*shown, *old);
    const auto lastComputing = std::find(computing.rbegin(), computing.rend(), true);
    ASSERT_NE(lastComputing, computing.rend()) << "the computing dialog was never seen: when the Solve ended is unknown";
    const std::size_t solveOver = static_cast<std::size_t>(computing.rend() - lastComputing);
    std::string oldLooks;
    for (std::size_t i = GetParam() == SolvedFrom::planPage ? 0 : solveOver; i < looks.size(); ++i)
        if (looks[i] == *old)
            oldLooks += " " + std::to_string(i);
    EXPECT_EQ(oldLooks, "") << "the old report was on the screen in these of " << looks.size()
                            << " looks (the Solve was over from look " << solveOver << ")";
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SolvedFrom, ReportAfterSolveScenarioTest,
                         testing::Values(SolvedFrom::planPage, SolvedFrom::reportPage),
                         [](const testing::TestParamInfo<SolvedFrom>& info) {
                             return info.param == SolvedFrom::planPage ? std::string("PlanPage")
                                                                       : std::string("ReportPage");
                         });
}  // namespace
