#include <gtk/gtkunixprint.h>
#include <wx/cmndata.h>
#include <wx/gtk/print.h>

#include "controls/Printing.h"

// wx 3.2's wxGtkPrinter::Print makes the GtkPrintOperation and keeps it in the print data's
// wxGtkPrintNativeData (SetPrintJob) before wxGtkPrintDialog::ShowModal runs it, but never names
// it: the toolkit then numbers it ("<program> job #N"), and that is what the queue shows. The
// toolkit reads the name when it makes the job for the chosen printer, after the dialog. Check
// both again on a newer wx.
#if wxCHECK_VERSION(3, 3, 0)
#error "NamePrintJob relies on wx 3.2's wxGtkPrintNativeData::GetPrintJob: check it again"
#endif

void NamePrintJob(const wxPrintData& data, const std::string& title)
{
    auto native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    if (native != nullptr && native->GetPrintJob() != nullptr && !title.empty())
        gtk_print_operation_set_job_name(native->GetPrintJob(), title.c_str());
}
