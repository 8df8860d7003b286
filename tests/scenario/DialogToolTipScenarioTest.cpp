// The toolbar's tools that open a dialog of the printing system or a file dialog, in the real
// program under a window manager: the tool tip shown as the tool was clicked goes, and the pointer
// resting on over the tool shows none over the dialog; once the dialog is closed it is back.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ChooseMode.h"
#include "ScenarioSession.h"
#include "ScopedVariable.h"

namespace
{
constexpr const char* kTaskTitle = "Merovane - task.pvf";

class DialogToolTipScenarioTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (HasFailure())
            session.ShowFailedScene();
    }

    // The tool's tool tip as the pointer rests on it, a click, the dialog titled dialogTitle; then
    // no tool tip while the pointer moves on over the tool; Esc closes the dialog and the tool
    // tip comes back.
    void ExpectNoToolTipOverTheDialog(const std::string& windowTitle, const std::string& tool,
                                      const std::string& dialogTitle)
    {
        const std::optional<CControl> button = session.WaitForControl(windowTitle, "push button", tool);
        ASSERT_TRUE(button.has_value()) << "no " << tool << " tool";
        const int x = button->rect.CentreX();
        const int y = button->rect.CentreY();
        session.MoveTo(x, y);
        ASSERT_TRUE(WaitUntil([&] { return !session.ShownToolTips().empty(); })) << "the tool shows no tool tip";
        session.Shot("tool-tip");

        session.Click(x, y);
        const std::optional<WindowId> dialog = session.WaitForWindow(dialogTitle);
        ASSERT_TRUE(dialog.has_value()) << "no dialog " << dialogTitle;
        session.SettledRectOf(*dialog);
        // A tool tip shows within a second of a move; a generous bound for one that must not come.
        for (int step = 1; step <= 3; ++step)
            session.MoveTo(x + step, y + step % 2);
        EXPECT_FALSE(WaitUntil([&] { return !session.ShownToolTips().empty(); }, 5000))
            << "a tool tip shows over the dialog";
        session.Shot("over-dialog");

        session.Key("Escape");
        ASSERT_TRUE(session.WaitForNoWindow(dialogTitle)) << "the dialog did not close";
        session.MoveTo(x - 40, y + 300);
        session.MoveTo(x, y);
        EXPECT_TRUE(WaitUntil([&] { return !session.ShownToolTips().empty(); })) << "the tool tip is not back";
    }

    const CScopedVariable language{"LC_ALL", "zh_CN.UTF-8"};
    CScenarioSession session;
};
}  // namespace

// 打印 on a solved task's plan page opens the print dialog.
TEST_F(DialogToolTipScenarioTest, ThePrintToolShowsNoToolTipOverThePrintDialog)
{
    const std::string task = session.File("home/task.pvf");
    std::filesystem::copy_file(std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf", task);
    ASSERT_TRUE(session.Start({task}));
    ASSERT_TRUE(session.WaitForTaskTree(kTaskTitle).has_value()) << "no task window";
    ASSERT_TRUE(session.ChooseSolveFromTheMenuBar(kTaskTitle)) << "no 求解 in the menu bar";
    ASSERT_TRUE(session.WaitForReport(kTaskTitle)) << "no report";
    ASSERT_TRUE(session.ShowPlanPage(kTaskTitle, task)) << "no plan page";
    ExpectNoToolTipOverTheDialog(kTaskTitle, "打印", "打印");
}

// 保存 on a new task opens the file dialog that asks for its name.
TEST_F(DialogToolTipScenarioTest, TheSaveToolShowsNoToolTipOverTheSaveDialog)
{
    ASSERT_TRUE(StartFirstTask(session).has_value()) << "no first task";
    ExpectNoToolTipOverTheDialog(kFirstTaskTitle, "保存", "保存");
}
