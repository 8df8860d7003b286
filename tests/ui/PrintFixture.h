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

    wxPageSetupDialogData savedSetup;
};
