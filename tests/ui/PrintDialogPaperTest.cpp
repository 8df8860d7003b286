// The paper chosen in a print dialog, as the printing system's dialog takes it: the report's
// preview shows the paper its print chose, and a paper too small for the plan pages is said to
// be chosen again where it was chosen.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/print.h>

#include "Browser/BrowserCtrl.h"
#include "PageLoadLimit.h"
#include "PdfPages.h"
#include "PrintDialogAnswer.h"
#include "PrintFixture.h"
#include "UiHarness.h"
#include "app/LoadTaskView.h"
#include "app/ModeView.h"
#include "app/PlanPage.h"
#include "app/ReportPage.h"
#include "app/TaskTreeCtrl.h"
#include "app/TaskTreeNode.h"
#include "controls/PrintSetup.h"

namespace
{
// The PDF written last in the folder or below it; empty when there is none.
std::string NewestPdf(const std::string& folder)
{
    std::string newest;
    std::filesystem::file_time_type newestTime;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        std::error_code timeError;
        const auto written = it->last_write_time(timeError);
        if (it->path().extension() == ".pdf" && !timeError && (newest.empty() || written > newestTime))
        {
            newest = it->path().string();
            newestTime = written;
        }
    }
    return newest;
}

class PrintDialogPaperTest : public PrintFixture
{
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        // The dialog starts on the file printer, whose print goes into a PDF in the working folder.
        GetSharedPrintData().SetPrinterName(wxString::FromUTF8(kFilePrinter));
        GetSharedPrintData().SetPrintMode(wxPRINT_MODE_PRINTER);
        workingFolder = std::filesystem::current_path();
        std::filesystem::current_path(user.Path());
    }

    void TearDown() override
    {
        std::filesystem::current_path(workingFolder);
        PrintFixture::TearDown();
    }

    std::filesystem::path workingFolder;
};

// The plan pages' setup on A6 portrait; the report printed through its dialog on A5 landscape.
// The report's preview then shows A5 landscape pages, as many as printed.
TEST_F(PrintDialogPaperTest, ReportPreviewPaperIsWhatTheReportsPrintDialogChose)
{
    CModeView* view = OpenSolvedSample("sample-mbmc-mix");
    ASSERT_NE(view, nullptr);
    CBrowserCtrl* host = view->GetReportPage()->GetHost();
    ASSERT_TRUE(WaitFor([host] { return host->IsPageLoaded(); }, kPageLoadLimit));
    GetSharedPrintData().SetPaperId(wxPAPER_A6);
    GetSharedPrintData().SetOrientation(wxPORTRAIT);

    AnswerNextPrintDialog(wxPAPER_A5, wxLANDSCAPE);
    host->Print(1, "&b&b&p/&P", "&b&b");
    std::string pdf;
    ASSERT_TRUE(WaitFor([&] { return PdfPageCount(pdf = NewestPdf(user.Path())) > 0; }, kPageLoadLimit))
        << "the report was not printed";
    const int printedPages = PdfPageCount(pdf);
    EXPECT_NE(RunTool("pdfinfo '" + pdf + "'").find("595.276 x 419.528"), std::string::npos) << "not A5 landscape";
    EXPECT_EQ(GetSharedPrintData().GetPaperId(), wxPAPER_A6) << "the plan pages' setup changed";

    host->PrintPreview("&b&p/&P", "");
    ASSERT_TRUE(WaitFor([] { return FindPreview() != nullptr; }));
    SettleAfterFirstShow();
    SaveWindowPng(*FindPreview(), ShotPath() + "report-preview-paper.png");
    wxPrintPreviewBase* preview = FindPreview()->GetControlBar()->GetPrintPreview();
    int widthMM = 0;
    int heightMM = 0;
    preview->GetPrintout()->GetPageSizeMM(&widthMM, &heightMM);
    EXPECT_EQ(widthMM, 210);
    EXPECT_EQ(heightMM, 148);
    EXPECT_EQ(preview->GetMaxPage() - preview->GetMinPage() + 1, printedPages);
}

// A paper that holds the plan pages in the setup, A6 chosen in the print dialog: the message
// sends the user to the print dialog, and nothing is printed.
TEST_F(PrintDialogPaperTest, PaperTooSmallChosenInThePrintDialogIsSaidToBeChosenThere)
{
    CModeView* view = OpenSolvedSample("sample-mbmc-one");
    ASSERT_NE(view, nullptr);
    CTaskTreeCtrl& tree = *view->GetTree();
    tree.SelectItem(tree.FindRoot(kPlanRootNode));
    ASSERT_TRUE(WaitFor([&] { return view->GetPlanPage()->GetShownResult() != nullptr; }));
    GetSharedPrintData().SetPaperId(wxPAPER_A4);
    GetSharedPrintData().SetOrientation(wxLANDSCAPE);

    ScriptMessages({});
    AnswerNextPrintDialog(wxPAPER_A6, wxLANDSCAPE);
    wxCommandEvent print(wxEVT_MENU, CLoadTaskView::kPrintCommand);
    view->ProcessEvent(print);
    ASSERT_TRUE(WaitFor([&] { return !MessageIds().empty(); }));
    EXPECT_EQ(MessageIds(), std::vector<int>{63700});
}
}  // namespace
