#include "controls/printing/PrinterLookup.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include <wx/utils.h>

namespace
{
using Clock = std::chrono::steady_clock;

// How long the printing system may take to list its printers for a margin or a yes-or-no
// question, and to describe one.
constexpr auto kListLimit = std::chrono::seconds(10);
constexpr auto kDetailsLimit = std::chrono::seconds(5);
// A question the printing system left unanswered is not asked again for a while: a printer or
// server that never answers costs its wait once, not on every print and preview.
constexpr auto kSilenceRemembered = std::chrono::seconds(60);

// When each question last went unanswered: "" the list of printers, else a printer's name (its
// description).
std::map<std::string, Clock::time_point>& Unanswered()
{
    static std::map<std::string, Clock::time_point> unanswered;
    return unanswered;
}

bool RecentlyUnanswered(const std::string& question)
{
    const auto at = Unanswered().find(question);
    return at != Unanswered().end() && Clock::now() - at->second < kSilenceRemembered;
}

void NoteAnswer(const std::string& question, bool answered)
{
    if (answered)
        Unanswered().erase(question);
    else
        Unanswered()[question] = Clock::now();
}


// One listing of the printers. The printing system may go on listing after the wait has
// given up: it keeps its own share and is told to stop at the next printer.
struct CPrinterListing
{
    std::function<bool(GtkPrinter*)> visit;
    bool enough = false;
    bool finished = false;
    bool abandoned = false;
};
using CSharedListing = std::shared_ptr<CPrinterListing>;

gboolean NotePrinter(GtkPrinter* printer, gpointer data)
{
    CPrinterListing& listing = **static_cast<CSharedListing*>(data);
    if (listing.abandoned)
        return TRUE;
    if (gtk_printer_is_virtual(printer) || !listing.visit(printer))
        return FALSE;
    listing.enough = true;
    return TRUE;
}

void EndListing(gpointer data)
{
    auto listing = static_cast<CSharedListing*>(data);
    (*listing)->finished = true;
    delete listing;
}

// The first printer the system lists that is wanted, with a reference for the caller; nullptr
// when none came within the limit.
GtkPrinter* FindPrinter(const std::function<bool(GtkPrinter*)>& wanted, bool* listed = nullptr)
{
    GtkPrinter* found = nullptr;
    const bool complete = ListRealPrinters(
        [&](GtkPrinter* each) {
            if (!wanted(each))
                return false;
            found = GTK_PRINTER(g_object_ref(each));
            return true;
        },
        kListLimit);
    if (listed != nullptr)
        *listed = complete;
    return found;
}

// Whether the printer has described itself (its papers and their margins), asked once and
// waited on within the limit; a printer that answers without a description ends the wait.
bool AcquireDetails(GtkPrinter* printer)
{
    if (gtk_printer_has_details(printer))
        return true;
    const std::string name = gtk_printer_get_name(printer);
    if (RecentlyUnanswered(name))
        return false;
    bool answered = false;
    const gulong handler = g_signal_connect(printer, "details-acquired",
                                            G_CALLBACK(+[](GtkPrinter*, gboolean, gpointer flag) {
                                                *static_cast<bool*>(flag) = true;
                                            }),
                                            &answered);
    gtk_printer_request_details(printer);
    RunMainLoopUntil([&] { return answered || gtk_printer_has_details(printer); }, kDetailsLimit);
    g_signal_handler_disconnect(printer, handler);
    NoteAnswer(name, answered || gtk_printer_has_details(printer));
    return gtk_printer_has_details(printer);
}

// The printer's own setup of the paper carries the margins it cannot print on.
CPaperEdges EdgesOfPaper(GtkPrinter* printer, GtkPaperSize* paper)
{
    CPaperEdges edges;
    GList* setups = gtk_printer_list_papers(printer);
    for (GList* item = setups; item != nullptr; item = item->next)
    {
        auto setup = static_cast<GtkPageSetup*>(item->data);
        if (gtk_paper_size_is_equal(gtk_page_setup_get_paper_size(setup), paper))
            edges = EdgesOf(setup);
    }
    g_list_free_full(setups, g_object_unref);
    return edges;
}
}  // namespace

CPaperEdges EdgesOf(GtkPageSetup* setup)
{
    return {gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS), gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS),
            gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS), gtk_page_setup_get_right_margin(setup, GTK_UNIT_POINTS)};
}

bool RunMainLoopUntil(const std::function<bool()>& holds, std::chrono::milliseconds limit)
{
    // The loop runs for the printing system alone: no click or key reaches the program's windows
    // meanwhile (a second print or a close would run under the asking command's frame), and the
    // busy cursor says why they do not answer.
    const wxWindowDisabler quiet;
    const wxBusyCursor busy;
    bool late = false;
    const guint timer = g_timeout_add(
        static_cast<guint>(limit.count()),
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &late);
    while (!holds() && !late)
        g_main_context_iteration(nullptr, TRUE);
    if (!late)
        g_source_remove(timer);
    return holds();
}

void ForgetUnansweredQuestions()
{
    Unanswered().clear();
}

bool ListRealPrinters(const std::function<bool(GtkPrinter*)>& visit, std::chrono::milliseconds limit)
{
    if (RecentlyUnanswered(std::string()))
        return false;
    auto listing = std::make_shared<CPrinterListing>();
    listing->visit = visit;
    gtk_enumerate_printers(&NotePrinter, new CSharedListing(listing), &EndListing, FALSE);
    const bool listed = RunMainLoopUntil([&] { return listing->finished || listing->enough; }, limit);
    // The visitor may hold the caller's variables: it is never called after this.
    listing->abandoned = true;
    NoteAnswer(std::string(), listed);
    return listed;
}

CPaperEdges TurnWithPage(const CPaperEdges& paper, GtkPageOrientation orientation)
{
    switch (orientation)
    {
    case GTK_PAGE_ORIENTATION_LANDSCAPE:
        return {.top = paper.left, .bottom = paper.right, .left = paper.bottom, .right = paper.top};
    case GTK_PAGE_ORIENTATION_REVERSE_PORTRAIT:
        return {.top = paper.bottom, .bottom = paper.top, .left = paper.right, .right = paper.left};
    case GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE:
        return {.top = paper.right, .bottom = paper.left, .left = paper.top, .right = paper.bottom};
    default: return paper;
    }
}

bool HasRealPrinter(bool* listed)
{
    GtkPrinter* printer = FindPrinter([](GtkPrinter*) { return true; }, listed);
    if (printer == nullptr)
        return false;
    g_object_unref(printer);
    return true;
}

std::optional<CPaperEdges> LookUpPaperEdges(const std::string& name, GtkPaperSize* paper)
{
    static std::map<std::string, CPaperEdges> known;
    const std::string key = name + "\n" + gtk_paper_size_get_name(paper);
    if (const auto at = known.find(key); at != known.end())
        return at->second;
    GtkPrinter* printer = FindPrinter([&name](GtkPrinter* each) {
        return name.empty() ? gtk_printer_is_default(each) != FALSE : name == gtk_printer_get_name(each);
    });
    if (printer == nullptr)
        return std::nullopt;
    std::optional<CPaperEdges> edges;
    if (AcquireDetails(printer))
        edges = known.emplace(key, EdgesOfPaper(printer, paper)).first->second;
    g_object_unref(printer);
    return edges;
}
