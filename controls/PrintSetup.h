#pragma once

#include <string>

#include <wx/cmndata.h>

class wxPrintout;
class wxWindow;

// The program's one page setup: printer, paper, orientation and the margins of the printable
// area. Print Setup edits it; every print and every preview starts from it, and what the user
// picks in a print dialog (printer, paper) stays in it for the next print.
wxPageSetupDialogData& GetPageSetup();
inline wxPrintData& GetSharedPrintData() { return GetPageSetup().GetPrintData(); }

// Print Setup: the page setup dialog over the shared setup; OK keeps the choices, for the
// report's prints too.
void RunPrintSetup(wxWindow* parent);

// Whose choices a print dialog keeps: the plan pages' (the shared setup) or the report's. The
// report starts from the shared setup; what its print dialog chose (printer, paper, turn) is
// kept apart and never changes the plan pages' setup.
enum class PrintChoices
{
    planPages,
    report,
};

// The print data a print with these choices starts from: for the report, what its print dialog
// chose last, else the shared setup's. Its preview shows the paper it prints on.
wxPrintData GetChoicesPrintData(PrintChoices choices);
// The report follows the shared setup again, as after Print Setup.
void ForgetReportChoices();

enum class PrintOutcome
{
    printed,
    cancelled,  // the user cancelled the dialog: nothing printed, nothing said
    failed,     // the printer refused the job or none could be reached: the user has been told
};

// Prints the printout with the shared setup, after the print dialog when prompt is set. Every
// page of the printout unless the user picks a range. The dialog starts on the printer a print
// without it would go to, and offers printing to a PDF named after the printout's title in the
// folder of the last PDF printed (the "pdf" kind of the file folder keeper). Without the dialog
// it prints into the setup's file when the setup is in print-to-file mode, and fails at once when
// there is no printer. A failure is told to the user here, unless tellFailure is off.
PrintOutcome PrintWithSetup(wxWindow* parent, wxPrintout& printout, bool prompt, bool tellFailure = true,
                            PrintChoices choices = PrintChoices::planPages);

// What the printing system said about the failure of the last PrintWithSetup (its own words, as
// the toolkit logged them); empty when it said nothing or the print did not fail.
std::string GetLastPrintError();

// Ends the print job that is running now (from inside its printout) without printing a page;
// its Print then reports it cancelled.
void CancelRunningPrint();

// Whether the system offers a printer that puts ink on paper (printing to a file does not count).
bool IsPrinterAvailable();
