/*
 * Sets up the print tests on top of ShellFixture. SetUp keeps the shared page setup as the run had
 * it, then forces A4 portrait so every test starts on the same paper. TearDown first closes any
 * preview, then puts the kept setup back and forgets report choices, and only then runs the
 * shell's own teardown. ExpectPrintAndPreviewRefused sends both print commands and checks that
 * each says exactly one message and leaves neither a preview nor a PDF. PrintNextLandscapeJob
 * changes the shared setup itself, and TearDown's restore undoes that change.
 */
#include "PrintFixture.h"

#include <filesystem>
#include <vector>

#include <wx/print.h>

#include "PdfPages.h"
#include "UiHarness.h"
#include "app/LoadTaskView.h"
#include "controls/PrintSetup.h"

// Paper names go into file names: "a4" with prefix "land-" gives "land-a4.pdf".
const PrintFixture::Paper PrintFixture::kLandscapePapers[3] = {
    {"a4", wxPAPER_A4}, {"letter", wxPAPER_LETTER}, {"a5", wxPAPER_A5}};

void PrintFixture::SetUp()
{
    ShellFixture::SetUp();
    // Copied before the paper and orientation change below, so TearDown restores the run's own
    // choices, not A4 portrait.
    savedSetup = GetPageSetup();
    GetSharedPrintData().SetPaperId(wxPAPER_A4);
    GetSharedPrintData().SetOrientation(wxPORTRAIT);
}

void PrintFixture::TearDown()
{
    ClosePreviews();
    GetPageSetup() = savedSetup;
    // A report printed through its dialog keeps that dialog's choices: the next test starts without.
    ForgetReportChoices();
    ShellFixture::TearDown();
}

void PrintFixture::ClosePreviews()
{
    if (wxPreviewFrame* preview = FindPreview())
        preview->Close(true);
    // Close(true) only asks the frame to go, so this waits until FindPreview no longer finds it.
    WaitFor([] { return FindPreview() == nullptr; });
}

void PrintFixture::ExpectPrintAndPreviewRefused(CLoadTaskView& view, const std::string& pdf)
{
    for (int command : {CLoadTaskView::kPrintDirectCommand, CLoadTaskView::kPrintPreviewCommand})
    {
        // Reset for each command, so the single message checked below is the one this command
        // said.
        ScriptMessages({});
        wxCommandEvent event(wxEVT_MENU, command);
        view.ProcessEvent(event);
        // Preview and direct print are refused with different message ids.
        const int said = command == CLoadTaskView::kPrintPreviewCommand ? 63376 : 63351;
        // Waits for the message to arrive before comparing, so a message that comes late is not
        // taken as none.
        EXPECT_TRUE(WaitFor([&] { return !MessageIds().empty(); })) << command;
        EXPECT_EQ(MessageIds(), std::vector<int>{said}) << command;
    }
    // Time for a window or a file that must not come.
    Settle(200);
    EXPECT_EQ(FindPreview(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

std::string PrintFixture::PrintNextLandscapeJob(const Paper& paper, const std::string& prefix)
{
    // This sets the shared data, not a copy, so the change holds for the rest of the test until
    // TearDown.
    GetSharedPrintData().SetPaperId(paper.paper);
    GetSharedPrintData().SetOrientation(wxLANDSCAPE);
    const std::string pdf = user.File(prefix + paper.name + ".pdf");
    PrintNextJobTo(pdf);
    return pdf;
}
