#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChooseMode.h"
#include "ScenarioSession.h"
#include "tasks/MBLFDoc.h"

namespace
{
constexpr const char* kTaskTitle = "Merovane - 装柜方案1";
constexpr int kOpenQuantityRow = 3;

// In an open-quantity task the goods page's catalogue shows single goods and goods sets on two
// tabs. From the keyboard alone: F6 into the catalogue, Ctrl+PgDn to the sets, Down to the first
// set, four Tabs to 选择, Space; the task saved under a typed name holds the set.
TEST(KeyboardSetCatalogueScenarioTest, ASetIsChosenFromTheSetTabWithCtrlPageDown)
{
    CScenarioSession session;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(AnswerChooseMode(session, kOpenQuantityRow));
    const auto frame = session.WaitForWindow(kTaskTitle);
    ASSERT_TRUE(frame.has_value());
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *frame; }));
    ASSERT_TRUE(session.WaitForControl(kTaskTitle, "push button", "上升").has_value()) << "no goods page";

    session.Key("F6 ctrl+Next");
    session.Key("Down");
    session.Shot("set-tab");
    session.Key("Tab Tab Tab Tab space");

    session.Key("ctrl+s");
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() != *frame && session.ActiveWindow() != 0; }));
    session.Key("ctrl+l");
    session.Type("settab");
    session.Key("Return");
    const std::string saved = session.File("home/settab.pvf");
    ASSERT_TRUE(session.WaitForWindow("Merovane - settab.pvf").has_value()) << "not saved";
    ASSERT_TRUE(std::filesystem::exists(saved));
    session.Shot("set-chosen");

    CMBLFDoc task;
    task.LoadFile(saved);
    ASSERT_EQ(task.goodsLines.GetSize(), 1);
    EXPECT_EQ(task.goodsLines[0].set.SET_NAME, "Desk kit");
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}
}  // namespace
