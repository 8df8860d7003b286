#include <algorithm>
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
constexpr const char* kTaskTitle = kFirstTaskTitle;

// Waits until the control with the keyboard is the one named; says where the keyboard is when it
// is not (a grid's window is a nameless panel: its place tells which).
::testing::AssertionResult KeyboardReaches(const std::string& role, const std::string& name,
                                           const std::string& window = kTaskTitle)
{
    std::optional<CControl> focused;
    if (WaitUntil([&] {
            focused = AccessibleControls::Focused("merovane", window);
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

// Builds a many-goods task in the window titled `title`, whose tree has the keyboard on the goods
// page: a container and two goods from the catalogue, a quantity typed, the container's 没有限制
// cleared with Space (one container at most), 求解 from the menu bar, the message of boxes left over
// answered; the keyboard is then in the tree on the report. Only key presses.
void BuildAndSolve(CScenarioSession& session, int process, const std::string& title, const std::string& shots)
{
    // The tree has the keyboard: down to the containers, F6 into the page. The catalogue grid
    // comes first; Down selects its first container (20' GP), four Tabs reach 选择.
    ASSERT_TRUE(WaitForQuiet(process));
    session.Key("Down");
    ASSERT_TRUE(session.WaitForControl(title, "push button", "导入到数据库").has_value()) << "no container page";
    ASSERT_TRUE(WaitForQuiet(process));
    session.Key("F6 Down");
    ASSERT_TRUE(WaitForQuiet(process));
    session.Key("Tab Tab Tab Tab");
    ASSERT_TRUE(KeyboardReaches("push button", "选择", title));
    session.Key("space");
    // On to the task grid: Ctrl+Home goes to its first data cell (never a header); the line's
    // 没有限制 (column 3) is cleared with Space.
    ASSERT_TRUE(WaitForQuiet(process));
    session.Key("Tab ctrl+Home Right Right space");
    session.Shot(shots + "container-chosen");

    // Back to the tree, up to the goods, into the page: the catalogue's first two goods are chosen.
    ASSERT_TRUE(WaitForQuiet(process));
    session.Key("F6 Up");
    ASSERT_TRUE(session.WaitForControl(title, "push button", "上升").has_value()) << "no goods page";
    ASSERT_TRUE(WaitForQuiet(process));
    session.Key("F6 Down Tab Tab Tab Tab");
    const ::testing::AssertionResult onSelect = KeyboardReaches("push button", "选择", title);
    session.Shot(shots + "goods-page-keys");
    ASSERT_TRUE(onSelect);
    session.Key("space");
    ASSERT_TRUE(WaitForQuiet(process));
    session.Key("shift+Tab shift+Tab shift+Tab shift+Tab Down Tab Tab Tab Tab");
    ASSERT_TRUE(KeyboardReaches("push button", "选择", title));
    session.Key("space");
    // The first line's quantity (column 4) typed over.
    ASSERT_TRUE(WaitForQuiet(process));
    session.Key("Tab ctrl+Home Right Right Right");
    ASSERT_TRUE(WaitForQuiet(process));
    session.Type("25");
    ASSERT_TRUE(WaitForQuiet(process));
    session.Key("Return");
    session.Shot(shots + "goods-chosen");

    // 求解 from the menu bar (F10 opens its first menu, Right the next one), then the report.
    session.Key("F10");
    ASSERT_TRUE(session.WaitForControl(title, "menu item", "保存").has_value()) << "no file menu";
    session.Key("Right");
    ASSERT_TRUE(session.WaitForControl(title, "menu item", "求解").has_value()) << "no solve menu";
    session.Key("Down Return");
    // One 20' container cannot hold a hundred drums: the message says so and Enter answers it.
    const auto message = session.WaitForWindow("Merovane");
    ASSERT_TRUE(message.has_value()) << "no message of boxes left over";
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *message; }));
    session.Key("Return");
    const bool reported = WaitUntil(
        [&] { return FindControl(session.Controls(title), "push button", "打印预览", 1).has_value(); }, 120000);
    if (!reported)
        session.Shot(shots + "no-report");
    ASSERT_TRUE(reported) << "no report";
    session.Shot(shots + "solved");
}

// What the keys built: the two goods with the typed quantity, one 20' GP, and results.
void ExpectTheBuiltTask(const std::string& saved)
{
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
}

// Saves the active task under a typed name (Ctrl+L types a path in the file dialog; the dialog
// adds .pvf); the path of the file.
std::string SaveUnder(CScenarioSession& session, WindowId frame, const std::string& name)
{
    EXPECT_TRUE(WaitUntil([&] { return session.ActiveWindow() == frame; }));
    session.Key("ctrl+s");
    EXPECT_TRUE(WaitUntil([&] { return session.ActiveWindow() != frame && session.ActiveWindow() != 0; }));
    session.Key("ctrl+l");
    session.Type(name);
    session.Key("Return");
    EXPECT_TRUE(session.WaitForWindow("Merovane - " + name + ".pvf").has_value()) << "not saved";
    return session.File("home/" + name + ".pvf");
}

// A user without a mouse builds a many-goods task, solves it and saves it under a typed name. The
// saved file holds what was chosen and typed.
TEST(KeyboardScenarioTest, AManyGoodsTaskIsBuiltSolvedAndSavedFromTheKeyboardAlone)
{
    CScenarioSession session;
    const auto frame = StartFirstTask(session);
    ASSERT_TRUE(frame.has_value());
    ASSERT_TRUE(session.WaitForControl(kTaskTitle, "menu", "求解(Q)").has_value()) << "no task menus";
    session.Shot("new-task");
    const std::optional<int> process = ProgramProcess(session.File("bin/merovane"));
    ASSERT_TRUE(process.has_value()) << "no program process";

    ASSERT_NO_FATAL_FAILURE(BuildAndSolve(session, *process, kTaskTitle, ""));
    // The goods page that had the keyboard is gone: the keyboard is in the tree, and Down goes on to
    // the plan.
    ASSERT_TRUE(WaitForQuiet(*process));
    session.Key("Down");
    ASSERT_TRUE(session.WaitForControl(kTaskTitle, "slider", "").has_value()) << "the tree did not take Down after 求解";
    session.Shot("plan");

    const std::string saved = SaveUnder(session, *frame, "keyboard");
    ASSERT_TRUE(std::filesystem::exists(saved));
    session.Shot("saved");
    ExpectTheBuiltTask(saved);
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}

// A second and a third task window (新建 and 打开 while one is open) take the keyboard as the first
// does: each is built, solved and saved from the keyboard alone. On the third window's report an
// arrow on a button moves along the row of buttons or stays, and F6 and Tab go on from there.
TEST(KeyboardSecondWindowScenarioTest, TheSecondAndThirdWindowsAreBuiltSolvedAndSavedFromTheKeyboard)
{
    CScenarioSession session;
    // An empty task to open as the third window.
    CMBMCDoc().SaveFile(session.File("home/third.pvf"));
    const auto first = StartFirstTask(session);
    ASSERT_TRUE(first.has_value());
    const std::optional<int> process = ProgramProcess(session.File("bin/merovane"));
    ASSERT_TRUE(process.has_value()) << "no program process";
    ASSERT_NO_FATAL_FAILURE(BuildAndSolve(session, *process, kTaskTitle, "first-"));
    ExpectTheBuiltTask(SaveUnder(session, *first, "first"));

    // Ctrl+N: the second window starts in its tree.
    const std::string secondTitle = "Merovane - 装柜方案2";
    ASSERT_TRUE(WaitForQuiet(*process));
    session.Key("ctrl+n");
    ASSERT_TRUE(AnswerChooseMode(session, 0));
    ASSERT_TRUE(session.WaitForWindow(secondTitle).has_value()) << "no second window";
    ASSERT_TRUE(session.WaitForControl(secondTitle, "menu", "求解(Q)").has_value()) << "no task menus";
    session.Shot("second-new");
    ASSERT_NO_FATAL_FAILURE(BuildAndSolve(session, *process, secondTitle, "second-"));
    ExpectTheBuiltTask(SaveUnder(session, *first, "second"));

    // Ctrl+O: the third window, a task opened from its file, starts in its tree as well.
    const std::string thirdTitle = "Merovane - third.pvf";
    ASSERT_TRUE(WaitForQuiet(*process));
    session.Key("ctrl+o");
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() != *first && session.ActiveWindow() != 0; }));
    session.Key("ctrl+l");
    session.Type(session.File("home/third.pvf"));
    session.Key("Return");
    ASSERT_TRUE(session.WaitForWindow(thirdTitle).has_value()) << "no third window";
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *first; }));
    session.Shot("third-open");
    ASSERT_NO_FATAL_FAILURE(BuildAndSolve(session, *process, thirdTitle, "third-"));

    // On the report: F6 into the page (the report pane first), Tab to 打印. Down stays there and
    // Right goes on to 打印预览; F6 goes to the tree and back to it, and Tab on to 保存.
    ASSERT_TRUE(WaitForQuiet(*process));
    session.Key("F6 Tab");
    ASSERT_TRUE(KeyboardReaches("push button", "打印", thirdTitle));
    session.Key("Down");
    ASSERT_TRUE(WaitForQuiet(*process));
    session.Key("Right");
    ASSERT_TRUE(KeyboardReaches("push button", "打印预览", thirdTitle));
    session.Key("Down Right Right");
    ASSERT_TRUE(KeyboardReaches("push button", "保存", thirdTitle));
    ASSERT_TRUE(WaitForQuiet(*process));
    session.Key("F6");
    ASSERT_TRUE(WaitUntil([&] {
        const std::optional<CControl> focused = AccessibleControls::Focused("merovane", thirdTitle);
        return !focused || focused->role != "push button";
    })) << "F6 did not leave the buttons";
    ASSERT_TRUE(WaitForQuiet(*process));
    session.Key("F6");
    ASSERT_TRUE(KeyboardReaches("push button", "保存", thirdTitle));
    session.Key("shift+Tab");
    ASSERT_TRUE(KeyboardReaches("push button", "打印预览", thirdTitle));
    session.Shot("third-buttons");

    // Saved under its own name: no question.
    ASSERT_TRUE(WaitForQuiet(*process));
    const auto modified = std::filesystem::last_write_time(session.File("home/third.pvf"));
    session.Key("ctrl+s");
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::last_write_time(session.File("home/third.pvf")) != modified; }));
    ASSERT_TRUE(WaitForQuiet(*process));
    ExpectTheBuiltTask(session.File("home/third.pvf"));
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}
}  // namespace
