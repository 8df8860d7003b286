// The toolbar's tools that open a dialog of the printing system or a file dialog, in the real
// program under a window manager: the tool tip shown as the tool was clicked goes, and the pointer
// resting on over the tool shows none over the dialog; once the dialog is closed it is back.
#include <gtest/gtest.h>

#include "ChooseMode.h"
#include "SampleTaskStart.h"
#include "ScenarioSession.h"
#include "ScopedVariable.h"
#include "ToolTipOverWindow.h"

namespace
{
class DialogToolTipScenarioTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (HasFailure())
            session.ShowFailedScene();
    }

    const CScopedVariable language{"LC_ALL", "zh_CN.UTF-8"};
    CScenarioSession session;
};
}  // namespace

// 打印 on a solved task's plan page opens the print dialog.
TEST_F(DialogToolTipScenarioTest, ThePrintToolShowsNoToolTipOverThePrintDialog)
{
    ASSERT_TRUE(StartOnTheSolvedSamplesPlanPage(session));
    ExpectNoToolTipOverTheWindowItOpens(session, kSampleTaskTitle, "打印", "打印");
}

// 保存 on a new task opens the file dialog that asks for its name.
TEST_F(DialogToolTipScenarioTest, TheSaveToolShowsNoToolTipOverTheSaveDialog)
{
    ASSERT_TRUE(StartFirstTask(session).has_value()) << "no first task";
    ExpectNoToolTipOverTheWindowItOpens(session, kFirstTaskTitle, "保存", "保存");
}
