// A print job of the plan pages prints what the task window showed when it started, and shows
// the printing dialog while its pages are drawn, the task window taking no input meanwhile.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/print.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "PdfPages.h"
#include "PrintFixture.h"
#include "ShellFixture.h"
#include "UiHarness.h"
#include "app/ModeView.h"
#include "app/PlanPage.h"
#include "app/TaskDocument.h"
#include "app/TaskTreeCtrl.h"
#include "app/TaskTreeNode.h"
#include "app/TaskViewPrintout.h"
#include "controls/PrintSetup.h"
#include "controls/PrintingDialog.h"
#include "platform/StringTable.h"
#include "support/TaskFixtures.h"
#include "support/TwoContainerTask.h"
#include "tasks/MBMCDoc.h"

namespace
{
CPrintingDialog* FindPrintingDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto dialog = dynamic_cast<CPrintingDialog*>(window); dialog && !dialog->IsBeingDeleted() && dialog->IsShown())
            return dialog;
    return nullptr;
}

// What the printing dialog said, and whether the task window took input, as each page was drawn.
struct CSeenWhilePrinting
{
    std::vector<std::string> pageTexts;
    std::vector<bool> windowEnabled;
};

// The plan printout, noting at each page what the window around it showed.
class CWatchedPrintout : public CTaskViewPrintout
{
public:
    CWatchedPrintout(CLoadTaskView& view, const CPrintInfo& prepared, wxWindow& window, CSeenWhilePrinting& seen)
        : CTaskViewPrintout(view, prepared, wxString::FromUTF8("two.pvf")), m_window(window), m_seen(seen)
    {
    }
    bool OnPrintPage(int page) override
    {
        const bool drawn = CTaskViewPrintout::OnPrintPage(page);
        std::string said;
        if (CPrintingDialog* dialog = FindPrintingDialog())
            for (wxWindow* child : dialog->GetChildren())
                if (auto text = dynamic_cast<wxStaticText*>(child))
                    said += text->GetLabel().utf8_string() + "|";
        m_seen.pageTexts.push_back(said);
        m_seen.windowEnabled.push_back(m_window.IsEnabled());
        if (page == cancelAt)
            if (CPrintingDialog* dialog = FindPrintingDialog())
            {
                auto cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
                wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                click.SetEventObject(cancel);
                cancel->ProcessWindowEvent(click);
            }
        return drawn;
    }
    int cancelAt = 0;

private:
    wxWindow& m_window;
    CSeenWhilePrinting& m_seen;
};

class PrintJobCopyTest : public PrintFixture
{
protected:
    CModeView* OpenTwoContainers()
    {
        const std::string file = user.File("two.pvf");
        // Nine steps: a job of five pages.
        WriteTwoContainerTask(file, 9, 4);
        if (StartShell({file}) != CAppShell::StartResult::running || Documents().empty())
            return nullptr;
        auto document = dynamic_cast<CTaskDocument*>(Documents().front());
        return dynamic_cast<CModeView*>(document->GetFirstView());
    }

    // Shows loaded container `index` on the plan page, as a click on its item does.
    static void ShowContainer(CModeView& view, int index)
    {
        CTaskTreeCtrl& tree = *view.GetTree();
        wxTreeItemIdValue cookie;
        wxTreeItemId item = tree.GetFirstChild(tree.FindRoot(kPlanRootNode), cookie);
        for (int i = 0; i < index; ++i)
            item = tree.GetNextSibling(item);
        tree.SelectItem(item);
    }

    // The task of two containers with the first shown on the plan page; null when it does not show.
    CModeView* OpenOnFirstContainer()
    {
        CModeView* view = OpenTwoContainers();
        if (view == nullptr)
            return nullptr;
        ShowContainer(*view, 0);
        return WaitFor([&] { return view->GetPlanPage()->GetShownResult() != nullptr; }) ? view : nullptr;
    }

    // The next job without a dialog goes into this PDF file, its pictures at 150 dots an inch.
    std::string PrintNextJobToPdf(const std::string& name)
    {
        const std::string pdf = user.File(name + ".pdf");
        PrintNextJobTo(pdf, 150);
        return pdf;
    }
};

// A job made while 集装箱 1 showed prints 集装箱 1 whole, though 集装箱 2 and then the report
// are shown before its pages are drawn.
TEST_F(PrintJobCopyTest, AJobPrintsTheContainerShownWhenItStartedDuringPrintChanges)
{
    CModeView* view = OpenOnFirstContainer();
    ASSERT_NE(view, nullptr);
    CPrintInfo info;
    ASSERT_TRUE(view->OnPreparePrinting(info));
    ASSERT_EQ(info.maxPage, 5);
    CTaskViewPrintout printout(*view, info, wxString::FromUTF8("two.pvf"));

    ShowContainer(*view, 1);
    ASSERT_TRUE(WaitFor([&] {
        const CLoadResult* shown = view->GetPlanPage()->GetShownResult();
        return shown != nullptr && shown->container.NAME == kSecondContainer;
    }));
    view->GetTree()->SelectItem(view->GetTree()->FindRoot(kReportNode));
    ASSERT_EQ(view->GetCurrentPage(), CLoadTaskView::kReportPage);

    const std::string pdf = PrintNextJobToPdf("first");
    ASSERT_EQ(PrintWithSetup(view->GetPanel(), printout, false), PrintOutcome::printed);
    ASSERT_EQ(WrittenPdfPages(pdf), 5);
    const std::string whole = PdfText(pdf);
    EXPECT_EQ(whole.find(kSecondGoods), std::string::npos) << whole;
    EXPECT_EQ(whole.find(kSecondContainer), std::string::npos) << whole;
    EXPECT_NE(PdfText(pdf, 1).find("集装箱 " + std::string(kFirstContainer)), std::string::npos) << PdfText(pdf, 1);
    for (int page = 1; page <= 5; ++page)
    {
        const std::string text = PdfText(pdf, page);
        EXPECT_NE(text.find("第 " + std::to_string(page) + " 页, 共 5 页"), std::string::npos) << text;
        if (page >= 2)
        {
            EXPECT_NE(text.find(kFirstGoods), std::string::npos) << page << ": " << text;
        }
    }
    EXPECT_TRUE(MessageIds().empty());
}

// While the pages are drawn the printing dialog names the task and the page, and the task
// window takes no input; afterwards the dialog is gone and the window takes input again.
TEST_F(PrintJobCopyTest, ThePrintingDialogShowsEachPageAndHoldsTheWindowDuringPrint)
{
    CModeView* view = OpenOnFirstContainer();
    ASSERT_NE(view, nullptr);
    CPrintInfo info;
    ASSERT_TRUE(view->OnPreparePrinting(info));
    wxWindow* window = wxGetTopLevelParent(view->GetPanel());
    CSeenWhilePrinting seen;
    CWatchedPrintout printout(*view, info, *window, seen);
    const std::string pdf = PrintNextJobToPdf("watched");
    ASSERT_EQ(PrintWithSetup(view->GetPanel(), printout, false), PrintOutcome::printed);

    ASSERT_EQ(seen.pageTexts.size(), 5u);
    for (int page = 1; page <= 5; ++page)
    {
        SCOPED_TRACE(page);
        const std::string& said = seen.pageTexts[page - 1];
        EXPECT_NE(said.find("two.pvf"), std::string::npos) << said;
        EXPECT_NE(said.find("第 " + std::to_string(page) + " 页, 共 5 页"), std::string::npos) << said;
        EXPECT_FALSE(seen.windowEnabled[page - 1]);
    }
    EXPECT_TRUE(WaitFor([] { return FindPrintingDialog() == nullptr; }));
    EXPECT_TRUE(window->IsEnabled());
    EXPECT_EQ(WrittenPdfPages(pdf), 5);
}

// 取消 in the printing dialog ends the job after the page being drawn: nothing more is drawn,
// nothing is said, and the window takes input again.
TEST_F(PrintJobCopyTest, CancelInThePrintingDialogEndsTheJobDuringPrint)
{
    CModeView* view = OpenOnFirstContainer();
    ASSERT_NE(view, nullptr);
    CPrintInfo info;
    ASSERT_TRUE(view->OnPreparePrinting(info));
    wxWindow* window = wxGetTopLevelParent(view->GetPanel());
    CSeenWhilePrinting seen;
    CWatchedPrintout printout(*view, info, *window, seen);
    printout.cancelAt = 2;
    PrintNextJobToPdf("cancelled");
    EXPECT_EQ(PrintWithSetup(view->GetPanel(), printout, false), PrintOutcome::cancelled);
    EXPECT_EQ(seen.pageTexts.size(), 2u);
    EXPECT_TRUE(WaitFor([] { return FindPrintingDialog() == nullptr; }));
    EXPECT_TRUE(window->IsEnabled());
    EXPECT_TRUE(MessageIds().empty());
}

// The print switch prints with no window at all: no printing dialog.
TEST_F(PrintJobCopyTest, ThePrintSwitchShowsNoPrintingDialogDuringPrint)
{
    CModeView* view = OpenTwoContainers();
    ASSERT_NE(view, nullptr);
    const std::string pdf = PrintNextJobToPdf("switch");
    bool dialogSeen = false;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialogSeen = dialogSeen || FindPrintingDialog() != nullptr; });
    watch.Start(5);
    EXPECT_EQ(view->PrintEverything(), CLoadTaskView::SwitchPrint::printed);
    watch.Stop();
    EXPECT_FALSE(dialogSeen);
    EXPECT_EQ(WrittenPdfPages(pdf), 5 + 3);
}
}  // namespace
