// The toolbar's 求解 after a Solve it started, as the user sees it: once the pointer has left
// for the question and the computing dialog, the tool is drawn as it was before any hover.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScenarioSession.h"
#include "SettledScreen.h"

namespace
{
constexpr const char* kTaskTitle = "Merovane - task.pvf";
// How long the tool's picture holds still, with the program asleep, before it counts as final.
constexpr int kStillness = 2000;

class ToolHoverScenarioTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (HasFailure())
            session.ShowFailedScene();
    }

    CScenarioSession session;
};

// The report's 打印预览 (the toolbar has one before it) shows once a Solve has ended.
bool WaitForReport(CScenarioSession& session)
{
    return WaitUntil([&] { return FindControl(session.Controls(kTaskTitle), "push button", "打印预览", 1).has_value(); },
                     240000);
}
}  // namespace

// How the pointer leaves the 求解 tool it clicked.
enum class Leaving
{
    whileComputing,        // the first Solve: no question, the computing dialog is up
    toTheQuestionsYes,     // a click on the question's 是
    whileTheQuestionIsUp,  // away while the question is up; Return answers it
};

// 求解 clicked on the toolbar three times, the pointer leaving each time another way while a
// modal window is up. After each Solve, the pointer away, the tool looks as it did before the
// pointer first came over it.
TEST_F(ToolHoverScenarioTest, TheSolveToolIsNotLeftHovered)
{
    const std::string task = session.File("home/task.pvf");
    std::filesystem::copy_file(std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf", task);
    ASSERT_TRUE(session.Start({task}));
    ASSERT_TRUE(session.WaitForTaskTree(kTaskTitle).has_value()) << "no task window";
    const std::optional<CControl> tool = session.WaitForControl(kTaskTitle, "push button", "求解");
    ASSERT_TRUE(tool.has_value()) << "no 求解 tool";
    const CScreenRect area = tool->rect;
    const int awayX = area.CentreX() + 300;
    const int awayY = area.CentreY() + 400;
    session.MoveTo(awayX, awayY);
    // The tool untouched, once what it shows is final.
    const std::optional<std::vector<std::size_t>> untouched = SettledDigests(session, {area}, kStillness);
    ASSERT_TRUE(untouched.has_value()) << "the tool never held still";
    const std::size_t plain = untouched->front();
    session.Shot("before");

    for (const Leaving leaving : {Leaving::whileComputing, Leaving::toTheQuestionsYes, Leaving::whileTheQuestionIsUp})
    {
        const std::string step = std::to_string(static_cast<int>(leaving));
        session.MoveTo(area.CentreX(), area.CentreY());
        ASSERT_TRUE(WaitUntil([&] { return session.AreaDigest(area) != plain; })) << "the tool shows no hover";
        // A user rests on the tool long enough for its tip.
        WaitUntil([&] { return !session.ShownToolTips().empty(); });
        session.Shot("hovered-" + step);
        session.Click(area.CentreX(), area.CentreY());
        if (leaving == Leaving::whileComputing)
            session.MoveTo(awayX, awayY);
        else
        {
            const std::optional<std::string> question =
                session.WaitForWindowWith("label", "确实要刷新当前的计算结果吗？");
            ASSERT_TRUE(question.has_value()) << "no question before the results are replaced";
            if (leaving == Leaving::toTheQuestionsYes)
            {
                const std::optional<CControl> yes = session.WaitForControl(*question, "push button", "是(Y)");
                ASSERT_TRUE(yes.has_value()) << "no 是 in the question";
                session.MoveTo(yes->rect.CentreX(), yes->rect.CentreY());
                session.Click(*yes);
            }
            else
            {
                session.MoveTo(awayX, awayY);
                session.Shot("question-" + step);
                session.Key("Return");
            }
        }
        ASSERT_TRUE(WaitForReport(session)) << "no report after Solve " << step;
        session.MoveTo(awayX, awayY);
        const std::optional<std::vector<std::size_t>> after = SettledDigests(session, {area}, kStillness);
        session.Shot("after-" + step);
        ASSERT_TRUE(after.has_value()) << "the tool never held still after Solve " << step;
        EXPECT_EQ(after->front(), plain) << "the tool still looks hovered after Solve " << step;
    }
}
