/*
 * Works out the margins a printout must keep on its paper. GetPrinterHardMargins asks the printing
 * system, through LookUpPaperEdges, what the chosen printer cannot print on for the chosen paper.
 * It turns those edges with the page's orientation and converts them from points to millimetres.
 * GetPrintMargins then takes the larger of that and the page setup's own margin on each side.
 * Without native data, a paper size or the printer's answer, the printer's edges count as zero.
 */
#include "controls/Printing.h"

#include <algorithm>
#include <optional>
#include <string>

#include <wx/cmndata.h>
#include <wx/gtk/print.h>

#include "controls/printing/PrinterLookup.h"

CPageMargins GetPrinterHardMargins(const wxPrintData& data)
{
    // A print data of its own: copies share the native settings, and those of the shared data
    // hold a running job's choices.
    wxPrintData own;
    own.SetPrinterName(data.GetPrinterName());
    own.SetPaperId(data.GetPaperId());
    own.SetPaperSize(data.GetPaperSize());
    own.SetOrientation(data.GetOrientation());
    own.SetOrientationReversed(data.IsOrientationReversed());
    own.ConvertToNative();
    auto native = dynamic_cast<wxGtkPrintNativeData*>(own.GetNativeData());
    if (native == nullptr)
        return {};
    GtkPrintSettings* settings = native->GetPrintConfig();
    const char* printerName = gtk_print_settings_get_printer(settings);
    const std::string name = printerName != nullptr ? printerName : "";
    GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings);
    if (paper == nullptr)
        return {};
    // An empty name asks about the default printer.
    const std::optional<CPaperEdges> edges = LookUpPaperEdges(name, paper);
    gtk_paper_size_free(paper);
    // The edges are given as the paper lies in the printer; turning them puts each one on the side
    // of the page it falls on.
    const CPaperEdges page = TurnWithPage(edges.value_or(CPaperEdges{}), gtk_print_settings_get_orientation(settings));
    constexpr double kMMPerPoint = 25.4 / 72;
    // For example, an edge of 18 points becomes 18 × 25.4 / 72 = 6.35 mm; the braces give left,
    // top, right, bottom.
    return {page.left * kMMPerPoint, page.top * kMMPerPoint, page.right * kMMPerPoint, page.bottom * kMMPerPoint};
}

// The page setup's margins are in millimetres, as the printer's are here, so each side is the
// larger of the two.
CPageMargins GetPrintMargins(const wxPageSetupDialogData& setup, const wxPrintData& printing)
{
    const CPageMargins printer = GetPrinterHardMargins(printing);
    const wxPoint topLeft = setup.GetMarginTopLeft();
    const wxPoint bottomRight = setup.GetMarginBottomRight();
    return {std::max<double>(topLeft.x, printer.left), std::max<double>(topLeft.y, printer.top),
            std::max<double>(bottomRight.x, printer.right), std::max<double>(bottomRight.y, printer.bottom)};
}
