#include "controls/PrintSetup.h"

#include <gtk/gtkunixprint.h>
#include <wx/gtk/print.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include "controls/FilePrinter.h"
#include "controls/OwnerWindow.h"
#include "controls/PrinterLookup.h"
#include "platform/MessageHook.h"

namespace
{
constexpr int kPrintFailedMessage = 63350;
// A quarter of an inch on every side: what printers commonly leave unprinted.
constexpr int kDefaultMarginMM = 6;

wxPageSetupDialogData MakeDefaultSetup()
{
    wxPageSetupDialogData setup;
    setup.SetMarginTopLeft(wxPoint(kDefaultMarginMM, kDefaultMarginMM));
    setup.SetMarginBottomRight(wxPoint(kDefaultMarginMM, kDefaultMarginMM));
    // Named, not left to the locale or the printer: the preview, the paper check and the page
    // setup dialog all show the paper printing uses.
    setup.GetPrintData().SetPaperId(wxPAPER_A4);
    setup.GetPrintData().SetOrientation(wxPORTRAIT);
    return setup;
}

PrintOutcome PrintOnPrinter(wxWindow* parent, wxPrintout& printout, bool prompt)
{
    wxPrintDialogData data(GetSharedPrintData());
    wxPrinter printer(&data);
    bool printed = false;
    {
        // A failure is told once, in the program's words, below.
        wxLogNull quiet;
        printed = printer.Print(GetOwnerWindow(parent), &printout, prompt);
    }
    // The printing system keeps the user's choices (printer, paper, orientation) in the
    // settings the shared data refers to; read them back into it.
    GetSharedPrintData().ConvertFromNative();
    if (printed)
        return PrintOutcome::printed;
    return wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? PrintOutcome::cancelled : PrintOutcome::failed;
}
}  // namespace

wxPageSetupDialogData& GetPageSetup()
{
    static wxPageSetupDialogData setup = MakeDefaultSetup();
    return setup;
}

void RunPrintSetup(wxWindow* parent)
{
    // Formatting for a printer, the dialog shows that printer's own default paper instead of
    // the setup's, which printing goes on using. It starts from any printer and so shows the
    // setup's paper and turn; a printer picked in it becomes the setup's.
    wxPageSetupDialogData shown = GetPageSetup();
    const wxString printer = shown.GetPrintData().GetPrinterName();
    shown.GetPrintData().SetPrinterName(wxString());
    wxPageSetupDialog dialog(GetOwnerWindow(parent), &shown);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The dialog does not touch the margins of a paper it knows: keep the program's.
    wxPrintData chosen = dialog.GetPageSetupData().GetPrintData();
    if (chosen.GetPrinterName().empty())
        chosen.SetPrinterName(printer);
    GetPageSetup().SetPrintData(chosen);
}

PrintOutcome PrintWithSetup(wxWindow* parent, wxPrintout& printout, bool prompt, bool tellFailure)
{
    PrintOutcome outcome = PrintOutcome::failed;
    // Without a dialog: into the file the setup names, or to a printer there must be (the
    // printing system would wait for one for ever).
    if (prompt)
        outcome = PrintOnPrinter(parent, printout, true);
    else if (GetSharedPrintData().GetPrintMode() == wxPRINT_MODE_FILE)
        outcome = PrintToFile(printout, GetSharedPrintData());
    else if (IsPrinterAvailable())
        outcome = PrintOnPrinter(parent, printout, false);
    if (outcome == PrintOutcome::failed && tellFailure)
        ShowMessage(kPrintFailedMessage, MessageButtons::ok, MessageIcon::error);
    return outcome;
}

// wx 3.2 gives a printout no way to end its job quietly: a false from OnBeginDocument makes
// wxGtkPrinter::DrawPage log "Could not start printing." and report an error. wxGtkPrintDialog
// keeps the running GtkPrintOperation in the print data's wxGtkPrintNativeData (SetPrintJob), and
// a copy of wxPrintData shares that native data (reference counted) with the data it was copied
// from. Check both again on a newer wx.
#if wxCHECK_VERSION(3, 3, 0)
#error "CancelRunningPrint relies on wx 3.2's wxGtkPrintNativeData::GetPrintJob: check it again"
#endif

void CancelRunningPrint()
{
    // Every copy of the shared data refers to the same native settings, and the running job is
    // kept there.
    auto native = dynamic_cast<wxGtkPrintNativeData*>(GetSharedPrintData().GetNativeData());
    if (native != nullptr && native->GetPrintJob() != nullptr)
        gtk_print_operation_cancel(native->GetPrintJob());
}

bool IsPrinterAvailable()
{
    return HasRealPrinter();
}
