#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChooseMode.h"
#include "ProgramMemory.h"
#include "ScenarioSession.h"
#include "tasks/MBMCDoc.h"

namespace
{
constexpr const char* kTaskTitle = "Merovane - 装柜方案1";

// Once every thread of the program has slept for a moment: it has done with the keys it had. A slow
// build may still be showing a page when the next keys come, and they would go where the focus
// was before.
bool Settled(int process)
{
    auto quietSince = std::chrono::steady_clock::now();
    return WaitUntil(
        [&] {
            if (IsBusy(process))
            {
                quietSince = std::chrono::steady_clock::now();
                return false;
            }
            return std::chrono::steady_clock::now() - quietSince >= std::chrono::milliseconds(300);
        },
        60000);
}

// Waits until the control with the keyboard is the one named; says where the keyboard is when it
// is not (a grid's window is a nameless panel: its place tells which).
::testing::AssertionResult KeyboardReaches(const std::string& role, const std::string& name)
{
    std::optional<CControl> focused;
    if (WaitUntil([&] {
            focused = AccessibleControls::Focused("merovane", kTaskTitle);
            return focused && focused->role == role && focused->name == name;
        }))
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "the keyboard is not on " << role << " " << name << " but on ";
    if (focused)
        failure << focused->role << " \"" << focused->name << "\" at " << focused->rect.x << "," << focused->rect.y;
    else
        failure << "nothing the bus names";
    return failure;
}

// A user without a mouse builds a many-goods task: a container and two goods from the catalogue,
// a quantity typed, the container's 没有限制 cleared with Space (one container at most), 求解,
// then saved under a typed name. Only key presses reach the program once it has started. The saved file holds what was
// chosen and typed.
TEST(KeyboardScenarioTest, AManyGoodsTaskIsBuiltSolvedAndSavedFromTheKeyboardAlone)
{
    CScenarioSession session;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(AnswerChooseMode(session, 0));
    const auto frame = session.WaitForWindow(kTaskTitle);
    ASSERT_TRUE(frame.has_value());
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *frame; }));
    ASSERT_TRUE(session.WaitForControl(kTaskTitle, "menu", "求解(Q)").has_value()) << "no task menus";
    session.Shot("new-task");
    const std::optional<int> process = ProgramProcess(session.File("bin/merovane"));
    ASSERT_TRUE(process.has_value()) << "no program process";

    // The tree has the keyboard: down to the containers, F6 into the page. The catalogue grid
    // comes first; Down selects its first container (20' GP), four Tabs reach 选择.
    ASSERT_TRUE(Settled(*process));
    session.Key("Down");
    ASSERT_TRUE(session.WaitForControl(kTaskTitle, "push button", "导入到数据库").has_value()) << "no container page";
    ASSERT_TRUE(Settled(*process));
    session.Key("F6 Down");
    ASSERT_TRUE(Settled(*process));
    session.Key("Tab Tab Tab Tab");
    ASSERT_TRUE(KeyboardReaches("push button", "选择"));
    session.Key("space");
    // On to the task grid: its first line's 没有限制 (column 3) is cleared with Space.
    ASSERT_TRUE(Settled(*process));
    session.Key("Tab ctrl+Home Down Right Right Right space");
    session.Shot("container-chosen");

    // Back to the tree, up to the goods, into the page: the catalogue's first two goods are chosen.
    ASSERT_TRUE(Settled(*process));
    session.Key("F6 Up");
    ASSERT_TRUE(session.WaitForControl(kTaskTitle, "push button", "上升").has_value()) << "no goods page";
    ASSERT_TRUE(Settled(*process));
    session.Key("F6 Down Tab Tab Tab Tab");
    const ::testing::AssertionResult onSelect = KeyboardReaches("push button", "选择");
    session.Shot("goods-page-keys");
    ASSERT_TRUE(onSelect);
    session.Key("space");
    ASSERT_TRUE(Settled(*process));
    session.Key("shift+Tab shift+Tab shift+Tab shift+Tab Down Tab Tab Tab Tab");
    ASSERT_TRUE(KeyboardReaches("push button", "选择"));
    session.Key("space");
    // The first line's quantity (column 4) typed over.
    ASSERT_TRUE(Settled(*process));
    session.Key("Tab ctrl+Home Down Right Right Right Right");
    ASSERT_TRUE(Settled(*process));
    session.Type("25");
    ASSERT_TRUE(Settled(*process));
    session.Key("Return");
    session.Shot("goods-chosen");

    // 求解 from the menu bar (F10 opens its first menu, Right the next one), then the report.
    session.Key("F10");
    ASSERT_TRUE(session.WaitForControl(kTaskTitle, "menu item", "保存").has_value()) << "no file menu";
    session.Key("Right");
    ASSERT_TRUE(session.WaitForControl(kTaskTitle, "menu item", "求解").has_value()) << "no solve menu";
    session.Key("Down Return");
    // One 20' container cannot hold a hundred drums: the message says so and Enter answers it.
    const auto message = session.WaitForWindow("Merovane", 120000);
    ASSERT_TRUE(message.has_value()) << "no message of boxes left over";
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *message; }));
    session.Key("Return");
    const bool reported = WaitUntil(
        [&] { return FindControl(session.Controls(kTaskTitle), "push button", "打印预览", 1).has_value(); }, 120000);
    if (!reported)
        session.Shot("no-report");
    ASSERT_TRUE(reported) << "no report";
    session.Shot("solved");
    // The goods page that had the keyboard is gone: the keyboard is in the tree, and Down goes on to
    // the plan.
    ASSERT_TRUE(Settled(*process));
    session.Key("Down");
    ASSERT_TRUE(session.WaitForControl(kTaskTitle, "slider", "").has_value()) << "the tree did not take Down after 求解";
    session.Shot("plan");

    // Saved under a typed name (Ctrl+L types a path in the file dialog; the dialog adds .pvf).
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *frame; }));
    session.Key("ctrl+s");
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() != *frame && session.ActiveWindow() != 0; }));
    session.Key("ctrl+l");
    session.Type("keyboard");
    session.Key("Return");
    const std::string saved = session.File("home/keyboard.pvf");
    ASSERT_TRUE(session.WaitForWindow("Merovane - keyboard.pvf").has_value()) << "not saved";
    ASSERT_TRUE(std::filesystem::exists(saved));
    session.Shot("saved");

    CMBMCDoc task;
    task.LoadFile(saved);
    std::vector<std::string> names;
    for (int i = 0; i < task.goodsLines.GetSize(); ++i)
        names.push_back(task.goodsLines[i].GetName());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Drum 200 L", "Flat pack"}));
    ASSERT_EQ(task.goodsLines.GetSize(), 2);
    EXPECT_EQ(task.goodsLines[0].quantity, 25);
    EXPECT_EQ(task.goodsLines[1].quantity, 100);
    ASSERT_EQ(task.containerTypes.GetSize(), 1);
    EXPECT_EQ(task.containerTypes[0].container.NAME, "20' GP");
    EXPECT_EQ(task.containerTypes[0].countLimit, 1);
    EXPECT_GT(task.results.GetSize(), 0);
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}
}  // namespace
