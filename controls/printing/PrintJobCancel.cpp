#include <gtk/gtkunixprint.h>
#include <wx/cmndata.h>
#include <wx/gtk/print.h>

#include "controls/Printing.h"

// wx 3.2 gives a printout no way to end its job quietly: a false from OnBeginDocument makes
// wxGtkPrinter::DrawPage log "Could not start printing." and report an error. wxGtkPrintDialog
// keeps the running GtkPrintOperation in the print data's wxGtkPrintNativeData (SetPrintJob), and
// a copy of wxPrintData shares that native data (reference counted) with the data it was copied
// from. Check both again on a newer wx.
#if wxCHECK_VERSION(3, 3, 0)
#error "CancelPrintJob relies on wx 3.2's wxGtkPrintNativeData::GetPrintJob: check it again"
#endif

void CancelPrintJob(const wxPrintData& data)
{
    auto native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    if (native != nullptr && native->GetPrintJob() != nullptr)
        gtk_print_operation_cancel(native->GetPrintJob());
}
