#include "controls/PrinterMargins.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/cmndata.h>
#include <wx/gtk/print.h>

namespace
{
// How long the printing system may take to describe a printer.
constexpr auto kDetailsLimit = std::chrono::seconds(5);

struct CPrinterSearch
{
    std::string name;  // empty: the default printer
    GtkPrinter* found = nullptr;
};

gboolean NotePrinter(GtkPrinter* printer, gpointer data)
{
    auto search = static_cast<CPrinterSearch*>(data);
    const bool wanted = search->name.empty() ? gtk_printer_is_default(printer)
                                             : search->name == gtk_printer_get_name(printer);
    if (!wanted || gtk_printer_is_virtual(printer))
        return FALSE;
    search->found = GTK_PRINTER(g_object_ref(printer));
    return TRUE;
}

using CPaperFrameMargins = std::tuple<double, double, double, double>;

// The hard margins in points, paper frame (top, bottom, left, right); zero for a paper the
// printer does not list; nothing when the printer is not there or did not describe itself in
// time (asked again next time: the printing system may only have been slow).
std::optional<CPaperFrameMargins> AskPrinter(const std::string& name, GtkPaperSize* paper)
{
    CPrinterSearch search{name};
    gtk_enumerate_printers(&NotePrinter, &search, nullptr, TRUE);
    if (search.found == nullptr)
        return std::nullopt;
    GtkPrinter* printer = search.found;
    if (!gtk_printer_has_details(printer))
    {
        gtk_printer_request_details(printer);
        const auto deadline = std::chrono::steady_clock::now() + kDetailsLimit;
        while (!gtk_printer_has_details(printer) && std::chrono::steady_clock::now() < deadline)
        {
            if (!g_main_context_iteration(nullptr, FALSE))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The printer's own setup of the paper carries the margins it cannot print on.
    std::optional<CPaperFrameMargins> margins;
    if (gtk_printer_has_details(printer))
    {
        margins = CPaperFrameMargins{0, 0, 0, 0};
        GList* setups = gtk_printer_list_papers(printer);
        for (GList* item = setups; item != nullptr; item = item->next)
        {
            auto setup = static_cast<GtkPageSetup*>(item->data);
            if (gtk_paper_size_is_equal(gtk_page_setup_get_paper_size(setup), paper))
                margins = CPaperFrameMargins{gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS),
                                             gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS),
                                             gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS),
                                             gtk_page_setup_get_right_margin(setup, GTK_UNIT_POINTS)};
        }
        g_list_free_full(setups, g_object_unref);
    }
    g_object_unref(printer);
    return margins;
}
}  // namespace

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
    const std::string key = name + "\n" + gtk_paper_size_get_name(paper);
    static std::map<std::string, CPaperFrameMargins> known;
    std::optional<CPaperFrameMargins> margins;
    if (const auto at = known.find(key); at != known.end())
        margins = at->second;
    else if ((margins = AskPrinter(name, paper)))
        known.emplace(key, *margins);
    gtk_paper_size_free(paper);

    constexpr double kMMPerPoint = 25.4 / 72;
    const auto [top, bottom, left, right] = margins.value_or(CPaperFrameMargins{0, 0, 0, 0});
    CPageMargins paperFrame{left * kMMPerPoint, top * kMMPerPoint, right * kMMPerPoint, bottom * kMMPerPoint};
    // The page turned on the paper: its left edge lies on the paper's bottom in landscape, as
    // the printing system turns it.
    switch (gtk_print_settings_get_orientation(settings))
    {
    case GTK_PAGE_ORIENTATION_LANDSCAPE:
        return {paperFrame.bottom, paperFrame.left, paperFrame.top, paperFrame.right};
    case GTK_PAGE_ORIENTATION_REVERSE_PORTRAIT:
        return {paperFrame.right, paperFrame.bottom, paperFrame.left, paperFrame.top};
    case GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE:
        return {paperFrame.top, paperFrame.right, paperFrame.bottom, paperFrame.left};
    default: return paperFrame;
    }
}

CPageMargins GetPrintMargins(const wxPageSetupDialogData& setup, const wxPrintData& printing)
{
    const CPageMargins printer = GetPrinterHardMargins(printing);
    const wxPoint topLeft = setup.GetMarginTopLeft();
    const wxPoint bottomRight = setup.GetMarginBottomRight();
    return {std::max<double>(topLeft.x, printer.left), std::max<double>(topLeft.y, printer.top),
            std::max<double>(bottomRight.x, printer.right), std::max<double>(bottomRight.y, printer.bottom)};
}
