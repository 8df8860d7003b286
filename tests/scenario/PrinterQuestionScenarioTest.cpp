// The task window while the printing system is asked about its printers, on a print server of the
// test's own that stops answering: the window is greyed and takes no click or key until the
// question ends.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PrivatePrintQueue.h"
#include "ScenarioSession.h"
#include "ScopedVariable.h"
#include "support/TwoContainerTask.h"

namespace
{
constexpr const char* kTaskTitle = "Merovane - two.pvf";

// The print dialog the test waits for speaks the session's language.
const char* const kLocales[] = {"C", "zh_CN.UTF-8"};

class PrinterQuestionScenarioTest : public testing::TestWithParam<const char*>
{
};

bool TaskWindowTakesInput()
{
    return AccessibleControls::IsEnabled("merovane", kTaskTitle, "push button", "打印");
}

// On the plan page, Ctrl+P asks the stopped server for the printer the print dialog starts on.
// Meanwhile a click on the tree's first item and Home (each would leave the plan page) reach
// nothing; once the server answers again the print dialog shows over the plan page.
TEST_P(PrinterQuestionScenarioTest, TheTaskWindowTakesNoInputWhileAStoppedPrintServerIsAsked)
{
    const CScopedVariable language("LC_ALL", GetParam());
    CPrivatePrintServer server;
    CScenarioSession session;
    ASSERT_TRUE(server.Start());
    const std::string task = session.File("home/two.pvf");
    ASSERT_GT(WriteTwoContainerTask(task, 6, 3), 0);
    ASSERT_TRUE(session.Start({task}));
    const std::optional<CControl> tree = session.WaitForTaskTree(kTaskTitle);
    ASSERT_TRUE(tree.has_value()) << "no task tree";
    ASSERT_TRUE(session.ShowPlanPage(kTaskTitle, task)) << "no plan page";
    ASSERT_TRUE(WaitUntil(TaskWindowTakesInput)) << "the window never took input";

    server.Freeze();
    session.Key("ctrl+p");
    // The question stands: the window is greyed and the busy cursor shows.
    ASSERT_TRUE(WaitUntil([] { return !TaskWindowTakesInput(); })) << "the window takes input while the server is asked";
    session.Shot("asking");
    session.Click(tree->rect.x + 60, tree->rect.y + 14);
    session.Key("Home");
    // The click and the key came while the question stood (the program answers the bus from the
    // loop that would have handled them).
    const bool stillAsking = !TaskWindowTakesInput();
    session.Shot("input-while-asking");
    server.Thaw();
    ASSERT_TRUE(stillAsking) << "the question ended before the input: nothing was tried";

    const std::optional<CPrintDialogControls> dialog = WaitForPrintDialog(session, kTaskTitle, 120000);
    ASSERT_TRUE(dialog.has_value()) << "no print dialog after the server answered again";
    session.Shot("print-dialog");
    EXPECT_TRUE(FindControl(session.Controls(kTaskTitle), "slider", "").has_value())
        << "the click or key left the plan page while the server was asked";
    session.Key("Escape");
    EXPECT_TRUE(session.WaitForNoWindow(dialog->window));
    EXPECT_TRUE(session.WaitForControl(kTaskTitle, "slider", "").has_value());
    EXPECT_EQ(NoisyLinesBesideThePrintDialog(session), std::vector<std::string>{});
    if (testing::Test::HasFailure())
        session.Shot("at-failure");
}

INSTANTIATE_TEST_SUITE_P(Locales, PrinterQuestionScenarioTest, testing::ValuesIn(kLocales),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, 2) == "zh" ? std::string("Chinese")
                                                                                 : std::string("C");
                         });
}  // namespace
