#include "controls/Printing.h"

#include <gtk/gtk.h>
#include <wx/dcprint.h>
#include <wx/gtk/print.h>

#include "controls/PrintSetup.h"
#include "controls/printing/PrinterLookup.h"

// wx 3.2's printer context moves each page back by the page setup's left and top margins (as the
// paper lies, whatever the page's turn), and the running job keeps its context in the shared
// print data's wxGtkPrintNativeData. Check both again on a newer wx.
#if wxCHECK_VERSION(3, 3, 0)
#error "CorrectPrinterPageOrigin undoes wx 3.2's move of the printer page: check it again"
#endif

void CorrectPrinterPageOrigin(wxDC& dc)
{
    if (!dc.IsKindOf(wxCLASSINFO(wxPrinterDC)))
        return;
    // Every copy of the shared print data refers to the native data the running job keeps its
    // context in.
    auto native = dynamic_cast<wxGtkPrintNativeData*>(GetSharedPrintData().GetNativeData());
    auto cr = static_cast<cairo_t*>(dc.GetHandle());
    const int dpi = dc.GetPPI().x;
    if (native == nullptr || native->GetPrintContext() == nullptr || cr == nullptr || dpi <= 0)
        return;
    GtkPageSetup* setup = gtk_print_context_get_page_setup(native->GetPrintContext());
    const CPaperEdges paper = EdgesOf(setup);
    // The printing system moved the page by the margins the turn puts at its left and top.
    const CPaperEdges page = TurnWithPage(paper, gtk_page_setup_get_orientation(setup));
    // wx moved back by the paper's left and top margins, then scaled points into its dots.
    const double shiftX = page.left - paper.left;
    const double shiftY = page.top - paper.top;
    cairo_translate(cr, -shiftX * dpi / 72.0, -shiftY * dpi / 72.0);
}
