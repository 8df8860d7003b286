// The report page of the real program after a second 求解, asked from the plan page or from the
// report page itself: once the old report has left the screen it never comes back, and the page
// ends on the new report.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BusyLoops.h"
#include "MessageAnswer.h"
#include "ScenarioSession.h"
#include "SettledScreen.h"
#include "support/ScriptedMessageHook.h"
#include "tasks/IniFile.h"
#include "tasks/LoadTaskDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/TaskFileOpen.h"

namespace
{
constexpr const char* kTitle = "Merovane - changed.pvf";
constexpr CRgb kPaper{255, 255, 255};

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

// What the report page's area shows once the page is up with a report on it and the area has
// stayed the same over several looks in a row; each look is also noted in looks.
std::optional<std::size_t> SteadyReport(CScenarioSession& session, const CScreenRect& area,
                                        std::vector<std::size_t>& looks)
{
    constexpr int kSameLooks = 8;
    int same = 0;
    if (!WaitUntil(
            [&] {
                const std::size_t digest = session.AreaDigest(area);
                same = !looks.empty() && looks.back() == digest ? same + 1 : 0;
                looks.push_back(digest);
                if (same < kSameLooks)
                    return false;
                // A report on the page: its white paper, not the page's grey.
                if (ReportPrint(session).has_value() && session.FindColour(area, kPaper).has_value())
                    return true;
                same = 0;
                return false;
            },
            240000))
    {
        session.ShowFailedScene();
        return std::nullopt;
    }
    return looks.back();
}

// Up in the tree until the report page (its 打印) shows. Each key's page is waited for before the
// next key, so a slow machine never takes the tree past the report.
std::optional<CControl> ShowReportPageFromTheTree(CScenarioSession& session)
{
    constexpr int kMostKeys = 12;
    const CScreenRect screen{0, 0, 10000, 10000};
    for (int key = 0; key < kMostKeys; ++key)
    {
        session.Key("Up");
        if (!SettledDigests(session, {screen}, 500).has_value())
            break;
        if (std::optional<CControl> print = ReportPrint(session))
            return print;
    }
    session.ShowFailedScene();
    return std::nullopt;
}

enum class SolveFrom
{
    planPage,
    reportPage,
};

struct SolveCase
{
    const char* name;
    SolveFrom from;
    int busyLoops;  // processors kept busy beside the program from the Solve on
};

void PrintTo(const SolveCase& solve, std::ostream* out)
{
    *out << solve.name;
}

class ReportAfterSolveScenarioTest : public testing::TestWithParam<SolveCase>
{
};

TEST_P(ReportAfterSolveScenarioTest, AfterASecondSolveTheOldReportIsNeverShown)
{
    CScenarioSession session;
    const std::string task = session.File("home/changed.pvf");
    ASSERT_TRUE(SaveSolvedThenChangedTask(task));
    ASSERT_TRUE(session.Start({task}));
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
    ASSERT_TRUE(WaitUntil([&] { return session.AreaDigest(area) != *top; })) << "the report did not scroll";
    looks.clear();
    const std::optional<std::size_t> old = SteadyReport(session, area, looks);
    ASSERT_TRUE(old.has_value());
    session.Shot("old-report-read-down");

    // 求解, its question answered: the report page comes up with the new plans.
    if (GetParam().from == SolveFrom::planPage)
        ASSERT_TRUE(session.ShowPlanPage(kTitle, task)) << "no plan page";
    const CBusyLoops load(GetParam().busyLoops);
    const std::optional<CControl> solveMenu = session.WaitForControl(kTitle, "menu", "求解(Q)");
    ASSERT_TRUE(solveMenu.has_value());
    session.Click(*solveMenu);
    const std::optional<CControl> solve = session.WaitForControl(kTitle, "menu item", "求解");
    ASSERT_TRUE(solve.has_value());
    session.Click(*solve);
    const std::optional<std::string> question = session.WaitForWindowWith("label", "确实要刷新当前的计算结果吗？");
    ASSERT_TRUE(question.has_value()) << "no question before the results are replaced";
    ASSERT_TRUE(AnswerMessageWithReturn(session, *question));

    looks.clear();
    const std::optional<std::size_t> shown = SteadyReport(session, area, looks);
    session.Shot("new-report");
    ASSERT_TRUE(shown.has_value());
    EXPECT_NE(*shown, *old);
    // The old report may stand until the program takes it off (the Solve runs behind its dialog
    // meanwhile); from the first look without it, it is never seen again.
    const auto gone = std::find_if(looks.begin(), looks.end(), [&](std::size_t look) { return look != *old; });
    std::string oldLooks;
    for (auto look = gone; look != looks.end(); ++look)
        if (*look == *old)
            oldLooks += " " + std::to_string(look - looks.begin());
    EXPECT_EQ(oldLooks, "") << "the old report came back in these of " << looks.size() << " looks";
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Starts, ReportAfterSolveScenarioTest,
                         testing::Values(SolveCase{"PlanPage", SolveFrom::planPage, 0},
                                         SolveCase{"ReportPageOnABusyMachine", SolveFrom::reportPage, 3}),
                         [](const testing::TestParamInfo<SolveCase>& info) { return std::string(info.param.name); });
}  // namespace
