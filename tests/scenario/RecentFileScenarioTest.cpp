// A task opened from the 文件 menu's recent list by a click, as a user opens it.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChooseMode.h"
#include "ScenarioSession.h"

namespace
{
// The lines of standard error where the toolkit lost track of the keyboard focus.
std::vector<std::string> LostFocusLines(const std::string& standardError)
{
    std::vector<std::string> lines;
    std::istringstream in(standardError);
    for (std::string line; std::getline(in, line);)
    {
        if (line.find("lost focus") != std::string::npos || line.find("GridWindow") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

struct CRecentCase
{
    const char* name;
    // The choose-mode dialog's answer at start: a task with its grids, or none (-1).
    int startRows;
};

class RecentFileScenarioTest : public testing::TestWithParam<CRecentCase>
{
};

TEST_P(RecentFileScenarioTest, OpensFromTheRecentListWithoutLosingTrackOfTheFocus)
{
    CScenarioSession session;
    const std::string task = session.File("home/sample.pvf");
    ASSERT_TRUE(session.StartSpoiled([&] {
        std::filesystem::copy_file(std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf", task);
        const std::filesystem::path settings = session.File("home/.config/Palvoriant 2.0/Merovane");
        std::filesystem::create_directories(settings.parent_path());
        std::ofstream(settings) << "[Recent File List]\nFile1=" << task << "\n";
    }));
    ASSERT_TRUE(AnswerChooseMode(session, GetParam().startRows));
    const std::string before = GetParam().startRows < 0 ? "Merovane" : "Merovane - 装柜方案1";
    const auto frame = session.WaitForWindow(before);
    ASSERT_TRUE(frame.has_value());
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *frame; }));

    const std::optional<CControl> fileMenu = session.WaitForControl(before, "menu", "文件(F)");
    ASSERT_TRUE(fileMenu.has_value());
    session.Click(*fileMenu);
    const std::optional<CControl> recent = session.WaitForControl(before, "menu item", "1 " + task);
    ASSERT_TRUE(recent.has_value()) << "the recent list does not show the file";
    session.Click(*recent);

    const std::string title = "Merovane - sample.pvf";
    ASSERT_TRUE(session.WaitForWindow(title).has_value());
    // The opened task's page is on the screen, its grids shown and focused.
    ASSERT_TRUE(WaitUntil([&] {
        for (const CControl& control : session.Controls(title))
        {
            if (control.role == "push button" && !control.rect.IsEmpty())
                return true;
        }
        return false;
    }));
    session.Shot("opened");
    EXPECT_EQ(LostFocusLines(session.StandardError()), std::vector<std::string>{});
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Starts, RecentFileScenarioTest,
                         testing::Values(CRecentCase{"WithATaskOpen", 0}, CRecentCase{"WithNoTask", -1}),
                         [](const testing::TestParamInfo<CRecentCase>& info) { return std::string(info.param.name); });
}  // namespace
