#pragma once

class wxPageSetupDialogData;
class wxPrintData;

// The margins of a page in millimetres, turned as the page is.
struct CPageMargins
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// What the printer of the print data (the default printer when it names none) cannot print on
// at the edges of its paper, turned as the data's orientation turns the page; all zero when
// there is no such printer or it does not tell in time. A printer's answer is kept for the run;
// one that gives none is asked again a minute later (each try costs a bounded wait), so a job
// asks once and keeps what it got.
CPageMargins GetPrinterHardMargins(const wxPrintData& data);

// The margins the printed pages keep: the page setup's, widened where the printer cannot print
// on the paper of the print data (the setup's own, or a running job's choices).
CPageMargins GetPrintMargins(const wxPageSetupDialogData& setup, const wxPrintData& printing);
