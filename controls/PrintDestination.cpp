/*
 * Finds the printer a print goes to: GTK lists printers asynchronously into NotePrinter while
 * FindPrintDestination pumps the main loop until the list ends, the named printer appears, or the
 * limit passes. Both hold one CPrinterSearch through a shared_ptr, so whichever finishes last
 * frees it.
 */
#include "controls/PrintDestination.h"

#include <chrono>
#include <memory>

#include <gtk/gtkunixprint.h>

namespace
{
// A printing system that never answers must not hold the program for ever.
constexpr auto kListLimit = std::chrono::seconds(30);

struct CPrinterSearch
{
    bool done = false;       // the printing system has listed every printer
    bool abandoned = false;  // the wait is over: printers still listed are not looked at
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
    auto search = static_cast<std::shared_ptr<CPrinterSearch>*>(data)->get();
    // Returning TRUE stops GTK's listing: once the wait is abandoned, or once the named printer is
    // found.
    if (search->abandoned)
        return TRUE;
    // Virtual printers, such as printing to a file, never count.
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
    // The search outlives a wait that gave up: the printing system may still call it.
    auto search = std::make_shared<CPrinterSearch>();
    search->named = namedPrinter;
    gtk_enumerate_printers(&NotePrinter, new std::shared_ptr<CPrinterSearch>(search),
                           [](gpointer data) {
                               auto held = static_cast<std::shared_ptr<CPrinterSearch>*>(data);
                               (*held)->done = true;
                               delete held;
                           },
                           FALSE);
    const auto deadline = std::chrono::steady_clock::now() + kListLimit;
    // A default or first printer alone never ends the wait, since a later printer may still be the
    // named one.
    while (!search->done && !search->namedPrinter && std::chrono::steady_clock::now() < deadline)
    {
        // Without blocking, the iteration returns FALSE when it dispatched nothing; the 10 ms
        // sleep keeps the loop from spinning.
        if (!g_main_context_iteration(nullptr, FALSE))
            g_usleep(10000);
    }
    // Callbacks still to come then stop the listing instead of writing results already read.
    search->abandoned = true;
    if (search->namedPrinter)
        return search->namedPrinter;
    return search->defaultPrinter ? search->defaultPrinter : search->firstPrinter;
}
