/*
 * Picks the printer to print to in one pass over the real printers: the one named by the caller if
 * present, else the first default printer, else the first printer listed, each copied into a
 * CPrintDestination.
 */
#include "controls/Printing.h"

#include <chrono>

#include "controls/printing/PrinterLookup.h"

namespace
{
// A printing system that never answers must not hold the program for ever.
constexpr auto kListLimit = std::chrono::seconds(30);

CPrintDestination Describe(GtkPrinter* printer)
{
    CPrintDestination destination;
    destination.name = gtk_printer_get_name(printer);
    destination.acceptsJobs = gtk_printer_is_accepting_jobs(printer);
    // A printer with no state message leaves state as default-constructed.
    if (const char* state = gtk_printer_get_state_message(printer))
        destination.state = state;
    return destination;
}
}  // namespace

std::optional<CPrintDestination> FindPrintDestination(const std::string& namedPrinter, bool* listed)
{
    std::optional<CPrintDestination> named;
    std::optional<CPrintDestination> byDefault;
    std::optional<CPrintDestination> first;
    const bool complete = ListRealPrinters(
        [&](GtkPrinter* printer) {
            // An empty name never matches, so the default or first printer is chosen.
            if (!namedPrinter.empty() && namedPrinter == gtk_printer_get_name(printer))
            {
                named = Describe(printer);
                return true;
            }
            if (!byDefault && gtk_printer_is_default(printer))
                byDefault = Describe(printer);
            if (!first)
                first = Describe(printer);
            return false;
        },
        kListLimit);
    if (listed != nullptr)
        *listed = complete;
    if (named)
        return named;
    // With no printer listed, all three stay empty and nullopt is returned.
    return byDefault ? byDefault : first;
}
