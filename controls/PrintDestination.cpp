#include "controls/PrintDestination.h"

#include <gtk/gtkunixprint.h>

namespace
{
struct CPrinterSearch
{
    std::string named;
    std::optional<CPrintDestination> namedPrinter;
    std::optional<CPrintDestination> defaultPrinter;
    std::optional<CPrintDestination> firstPrinter;
};

CPrintDestination Describe(GtkPrinter* printer)
{
    CPrintDestination destination;
    destination.name = gtk_printer_get_name(printer);
    destination.acceptsJobs = gtk_printer_is_accepting_jobs(printer);
    if (const char* state = gtk_printer_get_state_message(printer))
        destination.state = state;
    return destination;
}

gboolean NotePrinter(GtkPrinter* printer, gpointer data)
{
    auto search = static_cast<CPrinterSearch*>(data);
    if (gtk_printer_is_virtual(printer))
        return FALSE;
    if (!search->named.empty() && search->named == gtk_printer_get_name(printer))
    {
        search->namedPrinter = Describe(printer);
        return TRUE;
    }
    if (!search->defaultPrinter && gtk_printer_is_default(printer))
        search->defaultPrinter = Describe(printer);
    if (!search->firstPrinter)
        search->firstPrinter = Describe(printer);
    return FALSE;
}
}  // namespace

std::optional<CPrintDestination> FindPrintDestination(const std::string& namedPrinter)
{
    CPrinterSearch search;
    search.named = namedPrinter;
    gtk_enumerate_printers(&NotePrinter, &search, nullptr, TRUE);
    if (search.namedPrinter)
        return search.namedPrinter;
    return search.defaultPrinter ? search.defaultPrinter : search.firstPrinter;
}
