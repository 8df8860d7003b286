#pragma once

// The printing system as the program meets it, in one place: the printer a print goes to, what
// a printer cannot print on at the edges of its paper, where a printer page's origin lies, what
// the print dialog proposes, the following and ending of a job on a printer's queue, printing
// into a file, and the preview of printed pages. It is the only code that asks the printing
// system (GTK's print backends and CUPS) anything; their types stay inside it. Every question is
// bounded, takes no input from the windows meanwhile, and one left unanswered is not asked again
// for a minute.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class wxDC;
class wxPageSetupDialogData;
class wxPrintData;
class wxPrintout;
class wxPrintPreviewBase;
class wxWindow;
enum class PrintOutcome;

// Whether the printing system offers a printer that puts ink on paper (printing to a file does
// not count); asked afresh each time. listed (when given) says whether the system answered in time.
bool HasRealPrinter(bool* listed = nullptr);

// The printer a print goes to when no one picks one in a dialog, as the printing system picks it:
// the printer named, else the system's default (lpadmin -d, or the user's own choice), else its
// first printer. Only printers that put ink on paper count, never printing to a file.
struct CPrintDestination
{
    std::string name;
    bool acceptsJobs = true;
    // The printer's own words on its state (why it refuses jobs); may be empty.
    std::string state;
};

// Nothing when the system offers no printer. Waits for the printing system's list of printers,
// for half a minute at most: what it listed by then is all there is, and listed (when given) says
// whether the system listed them all in time.
std::optional<CPrintDestination> FindPrintDestination(const std::string& namedPrinter, bool* listed = nullptr);

// What the print dialog shown with this print data proposes for printing to a file: a file named
// base (the dialog's own name when empty) in folder (the dialog's own, the user's home, when
// empty), never the file a print went into before; and the data's printer as the dialog's first
// choice. Call it after the data names its printer.
void ProposePrintDialogFile(wxPrintData& data, const std::string& folder, const std::string& base);

// The file (a path) a print from the dialog with this print data went into; empty when it went
// to a printer.
std::string GetPrintedFile(const wxPrintData& data);

// Ends the print job running now on this print data (or any copy of it) without printing a page.
void CancelPrintJob(const wxPrintData& data);

// Names the print job about to run on this print data (or any copy of it): the title the
// printer's queue shows for it, instead of the toolkit's numbered one.
void NamePrintJob(const wxPrintData& data, const std::string& title);

// Prints the printout, without a dialog, into the PDF file that the print data names (its file
// name, in print-to-file mode): the printer's own device context, fonts and page setup, written
// by the printing system's export instead of being sent to a printer. Cancelled when the
// printout ended the job itself.
// A stop signal (StopSignal.h) cancels it before the next page. error (when given) says why it
// failed: the file and the system's words.
PrintOutcome PrintToFile(wxPrintout& printout, const wxPrintData& data, std::string* error = nullptr);

// What a preview's print button does with the printout for printing, from the preview's window:
// whether it printed.
using PreviewPrint = std::function<bool(wxWindow* frame, wxPrintout& printout, bool interactive)>;

// A preview of the printout shown as the printing system prints it on the print data's paper (its
// paper sizes, its printer resolution), one page or two side by side. The preview owns both
// printouts.
wxPrintPreviewBase* MakePrinterPreview(wxPrintout* shown, wxPrintout* forPrinting, wxPrintData* data, int pages,
                                       PreviewPrint print);

// The pages (1 or 2) a preview from MakePrinterPreview shows at once; a change lays it out again.
int GetPrinterPreviewPages(const wxPrintPreviewBase& preview);
void SetPrinterPreviewPages(wxPrintPreviewBase& preview, int pages);

// The margins of a page in millimetres, turned as the page is.
struct CPageMargins
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// What the printer of the print data (the default printer when it names none) cannot print on
// at the edges of its paper, turned as the data's orientation turns the page; all zero when
// there is no such printer or it does not tell in time. A printer's answer is kept for the run;
// one that gives none is asked again a minute later (each try costs a bounded wait), so a job
// asks once and keeps what it got.
CPageMargins GetPrinterHardMargins(const wxPrintData& data);

// The margins the printed pages keep: the page setup's, widened where the printer cannot print
// on the paper of the print data (the setup's own, or a running job's choices).
CPageMargins GetPrintMargins(const wxPageSetupDialogData& setup, const wxPrintData& printing);

// Puts the origin of the printer page being drawn back at the corner of the paper as the page is
// turned. wx undoes the printing system's move into the margins with the paper's left and top
// margins, but the printing system moved by the margins the orientation turns to the page's left
// and top (in landscape the paper's bottom and left): pages not in portrait came out shifted
// from where the preview shows them. Nothing for any other device.
void CorrectPrinterPageOrigin(wxDC& dc);

// How a print job that the program handed to the printing system ended.
struct CPrintJobEnd
{
    bool printed = false;
    // Why it did not print, with the printing system's own words where it gave any, and what
    // became of the job; empty when it printed.
    std::string cause;
};

// Hands a PDF of printed pages to a printer's queue as one job and follows that job, known by the
// number the server gave it, until the queue is done with it. The job asks for the paper and the
// colour of the print data, as a print from the print dialog does; the pages carry their turn.
// Handing the job over is not printing it: the queue may refuse it, hold it, stop, retry or abort
// it afterwards. Every question goes over a connection of its own and is bounded, so a server
// that stops answering ends the wait with a failure. A job is followed for as long as it, its
// pages or its printer move: the printer working on it, a queue working through the jobs before
// it, the server's own retries of a job its printer could not take. Where nothing moves it is
// given up (see the README's bounds). A job the queue keeps but will not print (the printer
// stopped, or nothing moved) is cancelled, so that it cannot print later behind the user's back
// after the failure was reported; a job the queue holds for someone to release stays there, and
// the cause says so. Where the server cannot be reached to cancel a job, the cause says that it
// may still print.
// The queue's state is asked again as the job is handed over. A stop signal (StopSignal.h) ends
// the follow: the job is cancelled, or the cause says it may still print.
struct CQueuedPrint
{
    std::string printer;
    std::string pdf;
    std::string title;
    // Called once the server has the whole file, before the follow: the file is needed no more.
    std::function<void()> handedOver;
};
CPrintJobEnd PrintFileOnQueue(const CQueuedPrint& print, const wxPrintData& data);

// Where printers are listed through a print server that cannot be reached: the line that names
// it (its address as the program uses it) and the system's words on why. Nothing when it can be
// reached, or when the toolkit lists printers without it.
std::optional<std::string> FindUnreachablePrintServer();

// Whether the printer's queue would take a job now, asked before anything is drawn for it: why it
// would not (it refuses jobs, its printer is stopped, the server does not know the printer, does
// not answer or cannot be reached), with the server's own words on it; empty when it would.
std::string WhyQueueTakesNoJob(const std::string& printer);

// The longest a followed job may go with nothing moving (neither it, its pages nor its printer)
// before it is given up and cancelled.
constexpr std::chrono::minutes kPrintProgressLimit{10};
