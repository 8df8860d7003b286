#pragma once

#include <wx/print.h>

#include "controls/PrintSetup.h"

// A printout that ends its job before the first page when the paper chosen in the print dialog
// cannot hold its pages. Whoever started the job says so; the job itself ends without a word.
class CPaperCheckedPrintout : public wxPrintout
{
public:
    using wxPrintout::wxPrintout;

    // Whether the last job ended because its paper was too small.
    bool WasPageTooSmall() const { return m_pageTooSmall; }

protected:
    bool m_pageTooSmall = false;
};

// Where the paper of a job was chosen, and so where a larger one is chosen.
enum class PaperChosenIn
{
    printSetup,
    printDialog,
};

// Tells the user the paper was too small when the job of the printout ended for that reason, and
// where to choose a larger one: the same message after the print command and after 打印 in a
// preview.
void TellWhenPaperWasTooSmall(PrintOutcome outcome, const wxPrintout& printout, PaperChosenIn chosenIn);
