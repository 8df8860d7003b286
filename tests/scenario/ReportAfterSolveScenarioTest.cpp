// The report page of the real program after a second 求解: the old report is never on the screen
// once the page comes up with the new plans.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
// several looks in a row; each look is also noted in looks.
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
                if (ReportPrint(session).has_value())
                    return true;
                same = 0;
                return false;
            },
            240000))
        return std::nullopt;
    return looks.back();
}

// Up in the tree until the report page (its 打印) shows.
std::optional<CControl> ShowReportPageFromTheTree(CScenarioSession& session)
{
    std::optional<CControl> print;
    WaitUntil(
        [&] {
            session.Key("Up");
            return (print = ReportPrint(session)).has_value();
        },
        60000);
    return print;
}

TEST(ReportAfterSolveScenarioTest, AfterASecondSolveTheOldReportIsNeverShown)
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

    // 求解 from the plan page, its question answered: the report page comes up with the new plans.
    ASSERT_TRUE(session.ShowPlanPage(kTitle, task)) << "no plan page";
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
    std::string oldLooks;
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (looks[i] == *old)
            oldLooks += " " + std::to_string(i);
    EXPECT_EQ(oldLooks, "") << "the old report was on the screen in these of " << looks.size() << " looks";
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}
}  // namespace
