#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "ShellFixture.h"
#include "UiHarness.h"
#include "app/GoodsPage.h"
#include "app/LoadTaskView.h"
#include "app/MainFrame.h"
#include "app/MenuBuilder.h"
#include "app/MenuCommands.h"
#include "app/ModeView.h"
#include "app/TaskDocManager.h"
#include "controls/GridCtrl.h"

// Switching between task windows: Ctrl+F6 and Ctrl+Tab from anywhere in the main window, the
// list of task windows in the 窗口 menu, and the menu bar that follows the active task at once.
namespace
{
std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

wxFrame& TaskFrame(wxDocument& document)
{
    return dynamic_cast<wxFrame&>(*document.GetFirstView()->GetFrame());
}

class TaskWindowSwitchTest : public ShellFixture
{
protected:
    // Three tasks of different kinds; the last one made is active.
    void OpenThreeTasks()
    {
        ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
        SettleAfterFirstShow();
        for (int kind : {0, 2, 3})
        {
            wxDocument* task = Manager().NewTask(kind);
            ASSERT_NE(task, nullptr);
            tasks.push_back(task);
        }
        ASSERT_TRUE(WaitForActive(2));
    }

    // Whether task `index` is active as the user sees it: its view is current, the main window's
    // title names it, its tab is at the front and its menu bar is the one shown.
    bool IsActive(int index)
    {
        wxDocument& task = *tasks[static_cast<size_t>(index)];
        CMainFrame& frame = *shell->GetMainFrame();
        wxFrame& taskFrame = TaskFrame(task);
        return Manager().GetCurrentView() == task.GetFirstView() && frame.GetActiveChild() == &taskFrame &&
               frame.GetTitle().EndsWith(task.GetUserReadableName()) && taskFrame.GetMenuBar()->IsShown() &&
               !frame.GetMenuBar()->IsShown();
    }
    bool WaitForActive(int index) { return WaitFor([&] { return IsActive(index); }); }
    // What the main window shows of task `index`, for a failure message.
    std::string Describe(int index)
    {
        wxDocument& task = *tasks[static_cast<size_t>(index)];
        CMainFrame& frame = *shell->GetMainFrame();
        wxFrame& taskFrame = TaskFrame(task);
        return std::string(" view ") + std::to_string(Manager().GetCurrentView() == task.GetFirstView()) + " child " +
               std::to_string(frame.GetActiveChild() == &taskFrame) + " title " + Utf8(frame.GetTitle()) + " bar " +
               std::to_string(taskFrame.GetMenuBar()->IsShown()) + " main " + std::to_string(frame.GetMenuBar()->IsShown());
    }

    // The titles listed at the end of a task window's 窗口 menu, the checked one marked with "*".
    std::vector<std::string> WindowList(wxDocument& task)
    {
        std::vector<std::string> listed;
        wxMenu* menu = FindWindowMenu(*TaskFrame(task).GetMenuBar());
        if (menu == nullptr)
            return listed;
        for (int i = 0; i < kWindowListSize; ++i)
        {
            if (const wxMenuItem* item = menu->FindChildItem(WindowListItemId(i)))
                listed.push_back(Utf8(item->GetItemLabelText()) + (item->IsChecked() ? "*" : ""));
        }
        return listed;
    }

    wxWindow* Tree(int index)
    {
        auto view = dynamic_cast<CModeView*>(tasks[static_cast<size_t>(index)]->GetFirstView());
        return view->GetPanel()->FindWindow(CLoadTaskView::kTreeId);
    }
    void FocusTree(int index)
    {
        Tree(index)->SetFocus();
        WaitFor([&] { return wxWindow::FindFocus() == Tree(index); });
    }

    std::vector<wxDocument*> tasks;
    wxUIActionSimulator keys;
};
}  // namespace

TEST_F(TaskWindowSwitchTest, CtrlF6AndCtrlTabMoveRoundTheTaskWindows)
{
    OpenThreeTasks();
    // The keyboard in each task's tree; task 3 is shown last.
    for (int index = 0; index < 3; ++index)
    {
        dynamic_cast<wxMDIChildFrame&>(TaskFrame(*tasks[static_cast<size_t>(index)])).Activate();
        ASSERT_TRUE(WaitForActive(index));
        FocusTree(index);
    }
    struct Step
    {
        const char* name;
        int key;
        int modifiers;
        int expected;
    };
    // From the last task: on past the end to the first, back past the first to the last.
    const Step steps[] = {
        {"Ctrl+F6", WXK_F6, wxMOD_CONTROL, 0},
        {"Ctrl+F6", WXK_F6, wxMOD_CONTROL, 1},
        {"Ctrl+Shift+F6", WXK_F6, wxMOD_CONTROL | wxMOD_SHIFT, 0},
        {"Ctrl+Shift+F6", WXK_F6, wxMOD_CONTROL | wxMOD_SHIFT, 2},
        {"Ctrl+Tab", WXK_TAB, wxMOD_CONTROL, 0},
        {"Ctrl+Shift+Tab", WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT, 2},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        keys.Char(step.key, step.modifiers);
        ASSERT_TRUE(WaitForActive(step.expected)) << Describe(step.expected);
        // The keyboard goes on where it was in the task window now shown.
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Tree(step.expected); })) << "the focus is elsewhere";
    }
}

TEST_F(TaskWindowSwitchTest, CtrlF6SwitchesFromAGridWhichKeepsCtrlTab)
{
    OpenThreeTasks();
    auto view = dynamic_cast<CModeView*>(tasks[2]->GetFirstView());
    CGridCtrl& grid = *view->GetGoodsPage()->GetTaskGrid();
    grid.SetFocus();
    ASSERT_TRUE(WaitFor([&] { return grid.IsDescendant(wxWindow::FindFocus()) || wxWindow::FindFocus() == &grid; }));
    // Ctrl+Tab is the grid's; Ctrl+Shift+F6 after it then moves exactly one task back (a Ctrl+Tab
    // that switched would have left it on the first, from which the way back is the third).
    keys.Char(WXK_TAB, wxMOD_CONTROL);
    keys.Char(WXK_F6, wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(WaitForActive(1));
}

TEST_F(TaskWindowSwitchTest, CtrlF6TheWindowMenuListsTheTaskWindowsAndSwitchesToTheOneChosen)
{
    OpenThreeTasks();
    const std::vector<std::string> lastActive = {"1 装柜方案1", "2 装柜方案2", "3 装柜方案3*"};
    for (wxDocument* task : tasks)
        EXPECT_EQ(WindowList(*task), lastActive);

    // Chosen from the menu of the active window, as a click on the item does.
    wxMenu& menu = *FindWindowMenu(*TaskFrame(*tasks[2]).GetMenuBar());
    ASSERT_TRUE(menu.SendEvent(WindowListItemId(0), 1));
    ASSERT_TRUE(WaitForActive(0));
    const std::vector<std::string> firstActive = {"1 装柜方案1*", "2 装柜方案2", "3 装柜方案3"};
    EXPECT_EQ(WindowList(*tasks[0]), firstActive);
    EXPECT_EQ(WindowList(*tasks[1]), firstActive);

    // A closed window leaves the lists; the one the toolkit shows then is checked.
    ASSERT_TRUE(tasks[1]->Close());
    tasks[1]->DeleteAllViews();
    tasks.erase(tasks.begin() + 1);
    std::vector<std::string> closed;
    EXPECT_TRUE(WaitFor([&] {
        closed = {"1 装柜方案1", "2 装柜方案3"};
        for (size_t i = 0; i < tasks.size(); ++i)
        {
            if (Manager().GetCurrentView() == tasks[i]->GetFirstView())
                closed[i] += "*";
        }
        return WindowList(*tasks[0]) == closed && WindowList(*tasks[1]) == closed;
    }));
    EXPECT_EQ(WindowList(*tasks[0]), closed);
    EXPECT_EQ(WindowList(*tasks[1]), closed);
}

// On a busy machine the toolkit's idle pass comes late: the menu bar must not wait for it.
TEST_F(TaskWindowSwitchTest, TheMenuBarIsTheActiveTasksAsSoonAsTheTitleNamesIt)
{
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    SettleAfterFirstShow();
    CMainFrame& frame = *shell->GetMainFrame();
    // No event runs between these steps and the checks.
    wxDocument* first = Manager().NewTask(0);
    ASSERT_NE(first, nullptr);
    tasks.push_back(first);
    EXPECT_TRUE(frame.GetTitle().EndsWith(first->GetUserReadableName()));
    EXPECT_TRUE(IsActive(0)) << "a new task's menu bar is not shown with its title";
    wxDocument* second = Manager().NewTask(3);
    ASSERT_NE(second, nullptr);
    tasks.push_back(second);
    EXPECT_TRUE(IsActive(1));
    EXPECT_FALSE(TaskFrame(*first).GetMenuBar()->IsShown());

    frame.ActivateTaskWindow(1);
    EXPECT_TRUE(IsActive(0)) << "a task brought to the front keeps the other's menu bar";
    Settle(200);
    EXPECT_TRUE(IsActive(0));

    // The last task closed: the main menu at once, with the title.
    for (wxDocument* task : tasks)
    {
        ASSERT_TRUE(task->Close());
        task->DeleteAllViews();
    }
    tasks.clear();
    EXPECT_EQ(Utf8(frame.GetTitle()), "Merovane");
    EXPECT_TRUE(frame.GetMenuBar()->IsShown());
}

// Every new task window starts with the keyboard in its tree, the second and third as the first:
// the toolkit, showing the new tab, must not leave the keyboard on the window around the tree.
TEST_F(TaskWindowSwitchTest, ASecondWindowStartsWithTheKeyboardInItsTree)
{
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    SettleAfterFirstShow();
    for (int kind : {0, 2, 3})
    {
        SCOPED_TRACE(kind);
        wxDocument* task = Manager().NewTask(kind);
        ASSERT_NE(task, nullptr);
        tasks.push_back(task);
        const int index = static_cast<int>(tasks.size()) - 1;
        ASSERT_TRUE(WaitForActive(index)) << Describe(index);
        const auto focused = [] {
            return wxWindow::FindFocus() ? Utf8(wxWindow::FindFocus()->GetClassInfo()->GetClassName()) : "nothing";
        };
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Tree(index); })) << "the focus is on " << focused();
        // Settled there: the toolkit's later passes do not take it away.
        ASSERT_TRUE(WaitForSteady(focused));
        EXPECT_EQ(wxWindow::FindFocus(), Tree(index)) << "the focus is on " << focused();
    }
}
