#include "controls/PrinterPageOrigin.h"

#include <gtk/gtk.h>
#include <wx/dcprint.h>
#include <wx/gtk/print.h>

#include "controls/PrintSetup.h"

namespace
{
// The page's left and top margins in points, as the printing system takes them for the turn.
void TurnedLeftTop(GtkPageSetup* setup, double& left, double& top)
{
    const double paperTop = gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS);
    const double paperBottom = gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS);
    const double paperLeft = gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS);
    const double paperRight = gtk_page_setup_get_right_margin(setup, GTK_UNIT_POINTS);
    switch (gtk_page_setup_get_orientation(setup))
    {
    case GTK_PAGE_ORIENTATION_LANDSCAPE: left = paperBottom; top = paperLeft; break;
    case GTK_PAGE_ORIENTATION_REVERSE_PORTRAIT: left = paperRight; top = paperBottom; break;
    case GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE: left = paperTop; top = paperRight; break;
    default: left = paperLeft; top = paperTop; break;
    }
}
}  // namespace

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
    double left = 0;
    double top = 0;
    TurnedLeftTop(setup, left, top);
    // wx moved back by the paper's left and top margins, then scaled points into its dots.
    const double shiftX = left - gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS);
    const double shiftY = top - gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS);
    cairo_translate(cr, -shiftX * dpi / 72.0, -shiftY * dpi / 72.0);
}
