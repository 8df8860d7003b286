#pragma once

// A print queue of a test's own: a private print server (cupsd on a socket in a temporary
// folder, with its own configuration and its own copy of the server's programs) and one queue,
// the default, that writes every job into a PDF file (or, given kJammedDevice or kSlowDevice,
// jams or dawdles). The printer's description leaves margins it cannot print on, and names US Letter
// its default paper. Nothing of the machine's own printing is used or changed. Beside it, the
// read-back of the printed PDF and the steps through the program's print dialogs.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ScenarioSession.h"
#include "controls/Printing.h"
#include "support/TempFolder.h"

// The queue's name, as the print dialog lists it.
constexpr const char* kPrivateQueue = "Office";
// A device the queue can be given (lpadmin -v) that takes a job, then stops the queue with the
// job on it, saying kJamMessage.
constexpr const char* kJammedDevice = "jammed:/";
constexpr const char* kJamMessage = "Paper jam in tray 2";
// A device that takes a job and then takes two minutes to print it.
constexpr const char* kSlowDevice = "slow:/";
// A device that takes a job and prints a page every kLongDevicePageSeconds, kLongDevicePages in
// all, saying so as printers do (its page count, its state message).
constexpr const char* kLongDevice = "long:/";
constexpr int kLongDevicePages = 20;
constexpr int kLongDevicePageSeconds = 3;
// A device that prints the jobs with an even number and cancels those with an odd one, saying
// kOddJobMessage: two jobs one after the other on a fresh queue end differently.
constexpr const char* kPickyDevice = "picky:/";
constexpr const char* kOddJobMessage = "Odd job turned away";
// A device that cannot take a job (as one that does not answer on the network) until it is
// mended (CPrivatePrintServer::MendDevice); mended, it prints into OutputPdf().
constexpr const char* kFailingDevice = "failing:/";
// How long the server holds a job that a queue with the retry-job error policy could not send,
// before it sends it again.
constexpr int kJobRetrySeconds = 10;

// The printer's printable area on an A4 sheet (points from the sheet's top left corner), as its
// description gives it, less a tolerance of half a point for the reading of the word boxes.
constexpr double kPrintableLeft = 18 - 0.5;
constexpr double kPrintableTop = 36 - 0.5;
constexpr double kPrintableRight = 577 + 0.5;
constexpr double kPrintableBottom = 806 + 0.5;

// A print server of the test's own with one queue, the default, that writes each job into
// OutputPdf(). While it runs, the test and every program it starts reach it (CUPS_SERVER).
class CPrivatePrintServer
{
public:
    ~CPrivatePrintServer();

    bool Start();
    std::string OutputPdf() const { return m_folder.File("out/job.pdf"); }
    // A folder of the server's in which the queue cannot make a file: it has none.
    std::string MissingFolder() const { return m_folder.File("missing"); }
    // The server stops answering (its process is stopped), and answers again.
    void Freeze() const;
    void Thaw() const;
    // The requests the server has answered, one line each (its access log).
    std::string Requests() const;
    // Whether the failing device was given a job it could not take; from now on it takes them.
    bool DeviceFailed() const;
    void MendDevice() const;

private:
    std::string Socket() const { return m_folder.File("cups.sock"); }

    CTempFolder m_folder;
    CChildProcess m_server;
};

// How long a print switch run (-p) may take before a test gives up on it: a limit that ends a run
// that will never end, above the switch's own longest bound (a job the server holds for a retry)
// with room for the program's start, the printer lookup and the drawing on a loaded machine.
// Scaled by the wait factor, as the switch's bounds are not: above them in every build.
constexpr int kPrintSwitchRunLimit =
    static_cast<int>(std::chrono::milliseconds(kPrintProgressLimit).count()) + 5 * 60 * 1000;

// The print server's programs live in the administrator's folder, which a user's PATH may leave
// out: the program's path there, else its bare name.
std::string AdminTool(const std::string& name);

// The output of a tool (pdfinfo, pdftotext).
std::string ToolOutput(const std::vector<std::string>& argv);
int PdfPageCount(const std::string& pdf);
// The pages of the printed PDF once every job the queue took is done; 0 when none was done
// within the limit.
int PrintedPages(const std::string& pdf, int limitMilliseconds = 180000);
// The jobs the queue still means to print (lpstat's lines; empty when there is none).
std::string JobsLeft();
// Whether the queue's printer is printing a job now.
bool QueuePrinting();
// Every job the queue was given, done or not (lpstat's lines; empty when there was none).
std::string JobsGiven();
// The numbers of the jobs the queue was given.
std::vector<int> JobIdsGiven();
// A job attribute's values as the server keeps them, separated by commas (empty when it has
// none).
std::string JobAttributeText(int job, const char* name);
// Every word of the PDF's pages lies inside the area (points, from the sheet's top left corner);
// the number of words seen.
int ExpectWordsWithin(const std::string& pdf, int pages, double left, double top, double right, double bottom);

// The lines of the program's standard error that a quiet run has none of, less the toolkit's own
// complaint as the print dialog's tabs go while the accessibility bus watches them: no fault of
// the program's.
std::vector<std::string> NoisyLinesBesideThePrintDialog(const CScenarioSession& session);

// A control by its name in the toolkit's English or Chinese, as the session's language has it.
std::optional<CControl> FindNamedControl(const std::vector<CControl>& controls, const char* role, const char* english,
                                         const char* chinese);
// 文件 → 打印设置 in the window with this title: the page setup dialog's window, once it shows.
std::optional<std::string> OpenPrintSetup(CScenarioSession& session, const std::string& title);
// 文件 → 打印设置, landscape, applied; true once the dialog has gone.
bool ApplyLandscapeSetup(CScenarioSession& session, const std::string& title);
// The print dialog's window, its Print button and the private queue's row.
struct CPrintDialogControls
{
    std::string window;
    CControl printNow;
    CControl queue;
};
// The print dialog beside the window with this title, once it lists the private queue.
std::optional<CPrintDialogControls> WaitForPrintDialog(CScenarioSession& session, const std::string& title,
                                                       int limitMilliseconds = 30000);
// 求解 from the menu of the window with this title; the report's own 打印 (the toolbar's comes
// first) once the report shows. Nothing, after a test failure saying what did not come.
std::optional<CControl> SolveForTheReportsPrint(CScenarioSession& session, const std::string& title);
// A click on the print button, the queue in the print dialog, then its Print once the dialog
// offers it (it does when it has read the queue). False when the dialog did not print.
bool PrintThroughTheDialog(CScenarioSession& session, const std::string& title, const CControl& printButton);
