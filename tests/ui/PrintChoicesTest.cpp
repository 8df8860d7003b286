// What a report's print job chose (paper, turn) stays the report's: the plan pages' page setup is
// as it was after it, while a plan pages' job keeps its choices in that setup.
#include <string>

#include <gtest/gtest.h>
#include <wx/print.h>

#include "PdfPages.h"
#include "PrintFixture.h"
#include "controls/PrintSetup.h"

namespace
{
// A one-page printout whose job turns the page and takes another paper, as a choice in the
// print dialog does to the settings the job runs with.
class CTurningPrintout : public wxPrintout
{
public:
    CTurningPrintout() : wxPrintout(wxString::FromUTF8("turned")) {}
    void OnPreparePrinting() override
    {
        GetSharedPrintData().SetOrientation(wxLANDSCAPE);
        GetSharedPrintData().SetPaperId(wxPAPER_A5);
        GetSharedPrintData().ConvertToNative();
    }
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override
    {
        *minPage = *from = 1;
        *maxPage = *to = 1;
    }
    bool OnPrintPage(int) override
    {
        GetDC()->DrawText(wxString::FromUTF8("page"), 100, 100);
        return true;
    }
};

class PrintChoicesTest : public PrintFixture
{
};

TEST_F(PrintChoicesTest, AReportJobLeavesThePlanPagesSetupAsItWas)
{
    const struct
    {
        PrintChoices choices;
        wxPrintOrientation orientationAfter;
        wxPaperSize paperAfter;
    } cases[] = {
        {PrintChoices::report, wxPORTRAIT, wxPAPER_A4},
        {PrintChoices::planPages, wxLANDSCAPE, wxPAPER_A5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.choices == PrintChoices::report ? "report" : "plan pages");
        GetSharedPrintData().SetOrientation(wxPORTRAIT);
        GetSharedPrintData().SetPaperId(wxPAPER_A4);
        const std::string pdf = user.File(std::string("choices-") + (c.choices == PrintChoices::report ? "r" : "p") + ".pdf");
        PrintNextJobTo(pdf);
        CTurningPrintout printout;
        EXPECT_EQ(PrintWithSetup(nullptr, printout, false, false, c.choices), PrintOutcome::printed);
        EXPECT_GT(WrittenPdfPages(pdf), 0);
        EXPECT_EQ(GetSharedPrintData().GetOrientation(), c.orientationAfter);
        EXPECT_EQ(GetSharedPrintData().GetPaperId(), c.paperAfter);
        // The settings the next job runs with say the same.
        wxPrintData native = GetSharedPrintData();
        native.ConvertFromNative();
        EXPECT_EQ(native.GetOrientation(), c.orientationAfter);
    }
}
}  // namespace
