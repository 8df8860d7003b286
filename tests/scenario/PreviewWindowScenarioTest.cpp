// The print previews in the real program: on an 800 x 600 screen the bar's buttons are laid out at
// their least size or more (GTK warns of any squeezed below it) and all of them are inside the
// window; the window behind shows no tool tips over a preview.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SampleTaskStart.h"
#include "ScenarioSession.h"
#include "ScopedVariable.h"
#include "ToolTipOverWindow.h"

namespace
{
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
    session.UseScreen(800, 600);
    const std::optional<std::string> task = StartOnTheSampleTask(session);
    ASSERT_TRUE(task.has_value());

    // 求解 from the menu bar, then the report and its preview.
    ASSERT_TRUE(session.ChooseSolveFromTheMenuBar(kSampleTaskTitle)) << "no 求解 in the menu bar";
    std::optional<CControl> reportPreview;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return (reportPreview = FindControl(session.Controls(kSampleTaskTitle), "push button", "打印预览", 1))
                .has_value();
        },
        120000))
        << "no report";
    session.Click(*reportPreview);
    ASSERT_NO_FATAL_FAILURE(ExpectTheWholeBar("打印预览"));

    // The plan page's preview, from the file menu.
    ASSERT_TRUE(session.ShowPlanPage(kSampleTaskTitle, *task)) << "no plan page";
    session.Key("F10");
    const std::optional<CControl> planPreview = session.WaitForControl(kSampleTaskTitle, "menu item", "打印预览");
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
    ASSERT_TRUE(StartOnTheSolvedSamplesPlanPage(session));
    ExpectNoToolTipOverTheWindowItOpens(session, kSampleTaskTitle, "打印预览", "task.pvf");
}
