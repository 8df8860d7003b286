// A print job of the report shows the printing dialog while its pages are drawn, the task window
// taking no input meanwhile, as the plan pages' job does.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/print.h>
#include <wx/stattext.h>

#include "Browser/BrowserCtrl.h"
#include "Browser/ReportPrintout.h"
#include "PageLoadLimit.h"
#include "PdfPages.h"
#include "ShellFixture.h"
#include "UiHarness.h"
#include "app/ModeView.h"
#include "app/ReportPage.h"
#include "app/TaskDocument.h"
#include "controls/PrintSetup.h"
#include "controls/PrintingDialog.h"
#include "tasks/LoadTaskDoc.h"

namespace
{
CPrintingDialog* FindPrintingDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto dialog = dynamic_cast<CPrintingDialog*>(window); dialog && !dialog->IsBeingDeleted() && dialog->IsShown())
            return dialog;
    return nullptr;
}

std::string DialogTexts(const CPrintingDialog& dialog)
{
    std::string said;
    for (wxWindow* child : dialog.GetChildren())
        if (auto text = dynamic_cast<wxStaticText*>(child))
            said += text->GetLabel().utf8_string() + "|";
    return said;
}

// The report's printout, noting at each page what the printing dialog said and whether the task
// window took input; 取消 clicked after page cancelAt.
class CWatchedReportPrintout : public CReportPrintout
{
public:
    CWatchedReportPrintout(const wxString& title, wxWindow& window) : CReportPrintout(title), m_window(window) {}

    bool OnPrintPage(int page) override
    {
        const bool drawn = CReportPrintout::OnPrintPage(page);
        CPrintingDialog* dialog = FindPrintingDialog();
        if (dialog != nullptr && page == 1)
            SaveWindowPng(*dialog, ShotPath() + "report-printing-dialog.png");
        pageTexts.push_back(dialog != nullptr ? DialogTexts(*dialog) : std::string());
        windowEnabled.push_back(m_window.IsEnabled());
        if (page == cancelAt && dialog != nullptr)
        {
            auto cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(cancel);
            cancel->ProcessWindowEvent(click);
        }
        return drawn;
    }

    std::vector<std::string> pageTexts;
    std::vector<bool> windowEnabled;
    int cancelAt = 0;

private:
    wxWindow& m_window;
};

class ReportDuringPrintTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        savedSetup = GetPageSetup();
        GetSharedPrintData().SetPaperId(wxPAPER_A4);
        GetSharedPrintData().SetOrientation(wxPORTRAIT);
    }
    void TearDown() override
    {
        GetPageSetup() = savedSetup;
        ShellFixture::TearDown();
    }

    // The report page's host of a solved sample task, once its report has loaded.
    CBrowserCtrl* OpenReport(const std::string& sample)
    {
        CModeView* view = OpenSolvedSample(sample);
        if (view == nullptr)
            return nullptr;
        CBrowserCtrl* host = view->GetReportPage()->GetHost();
        return WaitFor([host] { return host->IsPageLoaded(); }, kPageLoadLimit) ? host : nullptr;
    }

    // The next job without a dialog goes into this PDF file.
    std::string PrintNextJobToPdf(const std::string& name)
    {
        const std::string pdf = user.File(name + ".pdf");
        PrintNextJobTo(pdf, 150);
        return pdf;
    }

    // A watched printout of what the host shows, named as the host names its own.
    std::unique_ptr<CWatchedReportPrintout> WatchedPrintout(CBrowserCtrl& host, wxWindow& window)
    {
        const std::unique_ptr<CReportPrintout> own(host.CreatePrintout("", ""));
        auto printout = std::make_unique<CWatchedReportPrintout>(own->GetTitle(), window);
        printout->SetReport(wxString::FromUTF8(host.GetShownText()));
        return printout;
    }

    wxPageSetupDialogData savedSetup;
};

// While the report's pages are drawn the printing dialog names the task and the page, and the
// task window takes no input; afterwards the dialog is gone and the window takes input again.
TEST_F(ReportDuringPrintTest, ThePrintingDialogShowsEachReportPageAndHoldsTheWindowDuringPrint)
{
    CBrowserCtrl* host = OpenReport("sample-mbmc-mix");
    ASSERT_NE(host, nullptr);
    wxWindow* window = wxGetTopLevelParent(host);
    ASSERT_TRUE(window->IsEnabled());
    std::unique_ptr<CWatchedReportPrintout> printout = WatchedPrintout(*host, *window);
    // Named as the plan pages' job names the task.
    const wxString title = printout->GetTitle();
    EXPECT_EQ(title, Documents().front()->GetUserReadableName());

    PrintNextJobToPdf("watched");
    ASSERT_EQ(PrintWithSetup(host, *printout, false), PrintOutcome::printed);

    const int pages = static_cast<int>(printout->pageTexts.size());
    ASSERT_GE(pages, 2) << "the sample's report fills more than a page";
    for (int page = 1; page <= pages; ++page)
    {
        SCOPED_TRACE(page);
        const std::string& said = printout->pageTexts[page - 1];
        EXPECT_NE(said.find(title.utf8_string()), std::string::npos) << said;
        EXPECT_NE(said.find("第 " + std::to_string(page) + " 页, 共 " + std::to_string(pages) + " 页"), std::string::npos)
            << said;
        EXPECT_FALSE(printout->windowEnabled[page - 1]);
    }
    EXPECT_TRUE(WaitFor([] { return FindPrintingDialog() == nullptr; }));
    EXPECT_TRUE(window->IsEnabled());
    EXPECT_TRUE(MessageIds().empty());
}

// 取消 in the printing dialog ends the report's job after the page being drawn: nothing more is
// drawn, nothing is said, and the window takes input again.
TEST_F(ReportDuringPrintTest, CancelInThePrintingDialogEndsTheReportJobDuringPrint)
{
    CBrowserCtrl* host = OpenReport("sample-mbmc-mix");
    ASSERT_NE(host, nullptr);
    wxWindow* window = wxGetTopLevelParent(host);
    std::unique_ptr<CWatchedReportPrintout> printout = WatchedPrintout(*host, *window);
    printout->cancelAt = 1;
    PrintNextJobToPdf("cancelled");
    EXPECT_EQ(PrintWithSetup(host, *printout, false), PrintOutcome::cancelled);
    EXPECT_EQ(printout->pageTexts.size(), 1u);
    EXPECT_TRUE(WaitFor([] { return FindPrintingDialog() == nullptr; }));
    EXPECT_TRUE(window->IsEnabled());
    EXPECT_TRUE(MessageIds().empty());
}

// The report page's own print leaves no printing dialog behind and the window taking input.
TEST_F(ReportDuringPrintTest, TheReportPagesPrintGivesTheWindowBackAfterDuringPrint)
{
    CBrowserCtrl* host = OpenReport("sample-mbmc-mix");
    ASSERT_NE(host, nullptr);
    wxWindow* window = wxGetTopLevelParent(host);
    const std::string pdf = PrintNextJobToPdf("page");
    host->Print(0, "&b&b&p/&P", "&b&b");
    EXPECT_GT(WrittenPdfPages(pdf), 0);
    EXPECT_TRUE(WaitFor([] { return FindPrintingDialog() == nullptr; }));
    EXPECT_TRUE(window->IsEnabled());
    EXPECT_TRUE(MessageIds().empty());
}
}  // namespace
