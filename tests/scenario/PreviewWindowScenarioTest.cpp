// The print previews in the real program: on an 800 x 600 screen the bar's buttons are laid out at
// their least size or more (GTK warns of any squeezed below it) and all of them are inside the
// window; the window behind shows no tool tips over a preview.
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScenarioSession.h"
#include "ScopedVariable.h"

namespace
{
constexpr const char* kTaskTitle = "Merovane - task.pvf";

class PreviewSmallScreenScenarioTest : public testing::TestWithParam<const char*>
{
protected:
    void TearDown() override
    {
        if (HasFailure())
            session.ShowFailedScene();
    }

    // Lines of standard error where GTK says it laid a widget out below its least size.
    std::vector<std::string> SqueezeWarnings() const
    {
        std::vector<std::string> warnings;
        std::istringstream lines(session.StandardError());
        for (std::string line; std::getline(lines, line);)
            if (line.find("Gtk-WARNING") != std::string::npos)
                warnings.push_back(line);
        return warnings;
    }

    // Waits for the preview titled `title` to show its bar; its buttons are inside it.
    void ExpectTheWholeBar(const std::string& title)
    {
        const std::optional<WindowId> window = session.WaitForWindow(title);
        ASSERT_TRUE(window.has_value()) << "no preview " << title;
        ASSERT_TRUE(session.WaitForControl(title, "push button", "双页").has_value()) << "no bar in " << title;
        const CScreenRect area = session.SettledRectOf(*window);
        session.Shot("preview");
        EXPECT_LE(area.Right(), 800);
        for (const CControl& control : session.Controls(title))
        {
            if (control.role != "push button")
                continue;
            EXPECT_GE(control.rect.x, area.x) << control.name;
            EXPECT_LE(control.rect.Right(), area.Right()) << control.name;
        }
        EXPECT_EQ(SqueezeWarnings(), std::vector<std::string>{}) << title;
        session.Key("Escape");
        ASSERT_TRUE(session.WaitForNoWindow(title)) << title << " did not close";
    }

    const CScopedVariable language{"LC_ALL", GetParam()};
    CScenarioSession session;
};
}  // namespace

TEST_P(PreviewSmallScreenScenarioTest, BothPreviewsShowTheirWholeBarWithoutSqueezingIt)
{
    const std::string task = session.File("home/task.pvf");
    std::filesystem::copy_file(std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf", task);
    session.UseScreen(800, 600);
    ASSERT_TRUE(session.Start({task}));
    ASSERT_TRUE(session.WaitForTaskTree(kTaskTitle).has_value()) << "no task window";

    // 求解 from the menu bar, then the report and its preview.
    ASSERT_TRUE(session.ChooseSolveFromTheMenuBar(kTaskTitle)) << "no 求解 in the menu bar";
    std::optional<CControl> reportPreview;
    ASSERT_TRUE(WaitUntil(
        [&] { return (reportPreview = FindControl(session.Controls(kTaskTitle), "push button", "打印预览", 1)).has_value(); },
        120000))
        << "no report";
    session.Click(*reportPreview);
    ASSERT_NO_FATAL_FAILURE(ExpectTheWholeBar("打印预览"));

    // The plan page's preview, from the file menu.
    ASSERT_TRUE(session.ShowPlanPage(kTaskTitle, task)) << "no plan page";
    session.Key("F10");
    const std::optional<CControl> planPreview = session.WaitForControl(kTaskTitle, "menu item", "打印预览");
    ASSERT_TRUE(planPreview.has_value()) << "no 打印预览 in the file menu";
    session.Click(*planPreview);
    ASSERT_NO_FATAL_FAILURE(ExpectTheWholeBar("task.pvf"));
}

// The preview's own buttons speak the locale's language, at their own widths.
INSTANTIATE_TEST_SUITE_P(Locales, PreviewSmallScreenScenarioTest, testing::Values("C.UTF-8", "zh_CN.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("C") : std::string("zh_CN");
                         });

namespace
{
class PreviewToolTipScenarioTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (HasFailure())
            session.ShowFailedScene();
    }

    CScenarioSession session;
};
}  // namespace

// The toolbar's 打印预览 opens the preview beside the pointer: the pointer moving on over the
// tool shows no tool tip over the preview; once the preview is closed the tool tip is back.
TEST_F(PreviewToolTipScenarioTest, ThePreviewsToolShowsNoToolTipOverIt)
{
    const std::string task = session.File("home/task.pvf");
    std::filesystem::copy_file(std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf", task);
    ASSERT_TRUE(session.Start({task}));
    ASSERT_TRUE(session.WaitForTaskTree(kTaskTitle).has_value()) << "no task window";
    ASSERT_TRUE(session.ChooseSolveFromTheMenuBar(kTaskTitle)) << "no 求解 in the menu bar";
    ASSERT_TRUE(session.WaitForReport(kTaskTitle)) << "no report";
    ASSERT_TRUE(session.ShowPlanPage(kTaskTitle, task)) << "no plan page";

    // The tool, and its tool tip as the pointer rests on it.
    const std::optional<CControl> tool = session.WaitForControl(kTaskTitle, "push button", "打印预览");
    ASSERT_TRUE(tool.has_value()) << "no 打印预览 tool";
    const int x = tool->rect.CentreX();
    const int y = tool->rect.CentreY();
    session.MoveTo(x, y);
    ASSERT_TRUE(WaitUntil([&] { return !session.ShownToolTips().empty(); })) << "the tool shows no tool tip";
    session.Shot("tool-tip");

    session.Click(x, y);
    const std::optional<WindowId> preview = session.WaitForWindow("task.pvf");
    ASSERT_TRUE(preview.has_value()) << "no preview";
    session.SettledRectOf(*preview);
    // The pointer moves on over the tool, which the preview leaves in sight. A tool tip shows
    // within a second of a move; a generous bound for one that must not come.
    for (int step = 1; step <= 3; ++step)
        session.MoveTo(x + step, y + step % 2);
    EXPECT_FALSE(WaitUntil([&] { return !session.ShownToolTips().empty(); }, 5000))
        << "a tool tip shows over the preview";
    session.Shot("over-preview");

    session.Key("Escape");
    ASSERT_TRUE(session.WaitForNoWindow("task.pvf")) << "the preview did not close";
    session.MoveTo(x - 40, y + 300);
    session.MoveTo(x, y);
    EXPECT_TRUE(WaitUntil([&] { return !session.ShownToolTips().empty(); })) << "the tool tip is not back";
}
