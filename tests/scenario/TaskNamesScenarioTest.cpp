#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChooseMode.h"
#include "ScenarioSession.h"

namespace
{
// The names of the tabs the main frame shows for its task windows.
std::vector<std::string> TaskTabs(CScenarioSession& session, const std::string& mainTitle)
{
    std::vector<std::string> tabs;
    for (const CControl& control : session.Controls(mainTitle))
    {
        if (control.role == "page tab" && control.name.rfind("装柜方案", 0) == 0)
            tabs.push_back(control.name);
    }
    std::sort(tabs.begin(), tabs.end());
    return tabs;
}

TEST(TaskNamesScenarioTest, NewTasksOfTwoKindsHaveTabsOfTheirOwn)
{
    CScenarioSession session;
    ASSERT_TRUE(session.Start());
    // A many-goods task, then File New (Ctrl+N) for a single-goods one.
    ASSERT_TRUE(AnswerChooseMode(session, 0));
    const auto first = session.WaitForWindow("Merovane - 装柜方案1");
    ASSERT_TRUE(first.has_value());
    // The keys go to the window that is active: the frame, once the dialog has given it back.
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *first; }));
    session.Key("ctrl+n");
    ASSERT_TRUE(AnswerChooseMode(session, 1));
    const std::string second = "Merovane - 装柜方案2";
    ASSERT_TRUE(session.WaitForWindow(second)) << "the second task took the first one's name";
    const std::vector<std::string> expected = {"装柜方案1", "装柜方案2"};
    std::vector<std::string> tabs;
    EXPECT_TRUE(WaitUntil([&] {
        tabs = TaskTabs(session, second);
        return tabs == expected;
    }));
    EXPECT_EQ(tabs, expected);
    session.Shot("two-tasks");
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}
}  // namespace
