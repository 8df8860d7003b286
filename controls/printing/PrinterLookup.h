#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include "controls/Printing.h"

// Inside the printing unit (controls/Printing.h) only: its GTK side, the one place that asks the
// printing system about its printers (whether there is one, what a printer cannot print on at
// the edges of a paper). Every wait on the printing system is bounded: a printer that never
// answers costs a few seconds, never the program.

// Runs the main loop until the condition holds or the limit has passed; whether it holds. The
// printing system answers only while the loop runs; the program's windows take no input
// meanwhile and show the busy cursor.
bool RunMainLoopUntil(const std::function<bool()>& holds, std::chrono::milliseconds limit);

// Shows the visitor the printers that put ink on paper (never printing to a file), one by one as
// the printing system lists them, until the visitor answers that it has seen enough, the list is
// complete, or the limit has passed: what was listed by then is all there is. Whether the system
// listed them all (or the visitor had enough) within the limit. A system that did not is not
// asked again for a minute: the list is then empty at once.
bool ListRealPrinters(const std::function<bool(GtkPrinter*)>& visit, std::chrono::milliseconds limit);

// Forgets which questions went unanswered: the next one is asked whatever came before (a test's
// fresh start).
void ForgetUnansweredQuestions();

// The edges around a page or a paper, in points.
struct CPaperEdges
{
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// The margins a page setup leaves on its paper.
CPaperEdges EdgesOf(GtkPageSetup* setup);

// The paper's edges (as the paper goes through the printer) around the page turned on it, as
// the printing system turns the page: in landscape the page's left edge lies on the paper's
// bottom, its top on the paper's left.
CPaperEdges TurnWithPage(const CPaperEdges& paper, GtkPageOrientation orientation);

// What the printer (the default printer when the name is empty) cannot print on at the edges of
// the paper, as the paper lies in the printer; zero edges for a paper the printer does not list.
// Nothing when there is no such printer or it did not describe itself in time: it may only have
// been slow, so it is asked again once a minute has passed. Answers it gave are kept for the run.
std::optional<CPaperEdges> LookUpPaperEdges(const std::string& printer, GtkPaperSize* paper);
