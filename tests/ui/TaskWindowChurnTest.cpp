#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/menu.h>

#include "DialogDriver.h"
#include "ShellFixture.h"
#include "UiHarness.h"
#include "app/MainFrame.h"
#include "app/TaskDocManager.h"

namespace
{
// What the program's main loop does once its queue is empty: the toolkit's idle pass over the
// windows, then the windows closed meanwhile go.
void IdleMoment()
{
    DrainEvents();
    wxTheApp->ProcessIdle();
}

wxFrame* TaskFrameOf(wxDocument& document)
{
    return dynamic_cast<wxFrame*>(document.GetFirstView()->GetFrame());
}
}  // namespace

using TaskWindowChurnTest = ShellFixture;

// Tasks opened and closed in quick turns, some before the toolkit has had an idle moment, some
// after: the toolkit never asserts (a failed wx assertion fails the test), and the task that
// stays open ends with its menu bar shown on its own frame.
TEST_F(TaskWindowChurnTest, TasksOpenedAndClosedQuicklyLeaveTheStayingTasksMenus)
{
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    wxDocument* staying = Manager().NewTask(0);
    ASSERT_NE(staying, nullptr);
    IdleMoment();
    for (int round = 0; round < 40; ++round)
    {
        SCOPED_TRACE(round);
        wxDocument* passing = Manager().NewTask(round % 4);
        ASSERT_NE(passing, nullptr);
        // Every other task gets an idle moment before it goes; every third goes with another.
        if (round % 2 == 1)
            IdleMoment();
        wxDocument* second = round % 3 == 0 ? Manager().NewTask((round + 1) % 4) : nullptr;
        ASSERT_TRUE(Manager().CloseDocument(passing, true));
        if (second != nullptr)
        {
            ASSERT_TRUE(Manager().CloseDocument(second, true));
        }
        IdleMoment();
    }
    ASSERT_EQ(Documents(), std::vector<wxDocument*>{staying});
    wxMenuBar* bar = TaskFrameOf(*staying)->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(WaitFor([&] { return bar->IsShown() && bar->GetFrame() == TaskFrameOf(*staying); }));
}
