#pragma once

#include <string>

#include <wx/cmndata.h>

#include "ShellFixture.h"

// A shell whose shared page setup starts on A4 portrait and is put back afterwards, with any
// print preview left open closed first.
class CLoadTaskView;

class PrintFixture : public ShellFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    static void ClosePreviews();
    // Print and print preview, each refused with its one message (the paper cannot hold the
    // pages): no preview shows and nothing is printed into pdf.
    void ExpectPrintAndPreviewRefused(CLoadTaskView& view, const std::string& pdf);

    // The papers a landscape print is checked on, each a name for files and traces.
    struct Paper
    {
        const char* name;
        wxPaperSize paper;
    };
    static const Paper kLandscapePapers[3];
    // Turns the shared page setup to the paper in landscape and sends the next print without a
    // dialog into the user folder's PDF file prefix + the paper's name; that file's path.
    std::string PrintNextLandscapeJob(const Paper& paper, const std::string& prefix);

    wxPageSetupDialogData savedSetup;
};
