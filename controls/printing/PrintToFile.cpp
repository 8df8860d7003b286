#include "controls/Printing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include <gtk/gtkunixprint.h>
#include <wx/dcprint.h>
#include <wx/filefn.h>
#include <wx/gtk/print.h>
#include <wx/print.h>

#include "controls/PrintSetup.h"
#include "platform/MessageHook.h"
#include "platform/StopSignal.h"
#include "platform/StringTable.h"

// wx 3.2's wxGtkPrinter::Print runs its print operation only through wxGtkPrintDialog (print
// dialog or printer), never as an export to a file. The export job here follows the order of
// wxGtkPrinter::BeginPrint and wxGtkPrinter::DrawPage: the printout set up on the printer DC,
// OnBeginDocument at the first page, HasPage before each page, OnEndDocument after the last.
// Compare with those again on a newer wx.
#if wxCHECK_VERSION(3, 3, 0)
#error "PrintToFile copies wx 3.2's wxGtkPrinter::BeginPrint and DrawPage: check them again"
#endif

namespace
{
constexpr int kFileNotWritten = 63622;

// One export job: the printout and the context it draws on, as a printer job keeps them.
struct CExportJob
{
    wxPrintout* printout = nullptr;
    wxPrintData data;
    wxGtkPrintNativeData* native = nullptr;
    std::unique_ptr<wxPrinterDC> dc;
    int minPage = 1;
    int maxPage = 0;
    bool failed = false;
};

void BeginExport(GtkPrintOperation* operation, GtkPrintContext* context, gpointer data)
{
    auto job = static_cast<CExportJob*>(data);
    job->native->SetPrintContext(context);
    job->dc = std::make_unique<wxPrinterDC>(job->data);
    if (!job->dc->IsOk())
    {
        job->failed = true;
        gtk_print_operation_cancel(operation);
        return;
    }
    wxPrintout& printout = *job->printout;
    printout.SetPPIScreen(wxGetDisplayPPI());
    printout.SetPPIPrinter(job->dc->GetResolution(), job->dc->GetResolution());
    printout.SetDC(job->dc.get());
    int width = 0;
    int height = 0;
    job->dc->GetSize(&width, &height);
    printout.SetPageSizePixels(width, height);
    printout.SetPaperRectPixels(wxRect(0, 0, width, height));
    job->dc->GetSizeMM(&width, &height);
    printout.SetPageSizeMM(width, height);
    printout.OnPreparePrinting();
    int from = 0;
    int to = 0;
    printout.GetPageInfo(&job->minPage, &job->maxPage, &from, &to);
    if (job->maxPage < job->minPage)
    {
        job->failed = true;
        gtk_print_operation_cancel(operation);
        return;
    }
    printout.OnBeginPrinting();
    gtk_print_operation_set_n_pages(operation, job->maxPage - job->minPage + 1);
}

void DrawExportPage(GtkPrintOperation* operation, GtkPrintContext*, gint index, gpointer data)
{
    auto job = static_cast<CExportJob*>(data);
    if (StopRequested())
    {
        gtk_print_operation_cancel(operation);
        return;
    }
    wxPrintout& printout = *job->printout;
    const int page = job->minPage + index;
    if (page == job->minPage && !printout.OnBeginDocument(job->minPage, job->maxPage))
    {
        job->failed = true;
        gtk_print_operation_cancel(operation);
        return;
    }
    if (printout.HasPage(page))
    {
        job->dc->StartPage();
        printout.OnPrintPage(page);
        job->dc->EndPage();
    }
    if (page == job->maxPage)
        printout.OnEndDocument();
}

void EndExport(GtkPrintOperation*, GtkPrintContext*, gpointer data)
{
    static_cast<CExportJob*>(data)->printout->OnEndPrinting();
}

// Why the file could not be written: it named, with the system's words (why the file, or the
// folder that would hold it, cannot be written, else the toolkit's). Nothing is made to find out.
std::string WhyNotWritten(const std::string& file, const GError* error)
{
    std::string words;
    const int opened = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (opened >= 0)
        ::close(opened);
    else if (errno != ENOENT || ::access(wxPathOnly(wxString::FromUTF8(file)).utf8_str(), W_OK | X_OK) != 0)
        words = std::strerror(errno);
    if (words.empty() && error != nullptr)
        words = error->message;
    return WithSystemWords(FormatMessageText(LoadResString(kFileNotWritten), {file}), words);
}
}  // namespace

PrintOutcome PrintToFile(wxPrintout& printout, const wxPrintData& data, std::string* error)
{
    CExportJob job;
    job.printout = &printout;
    job.data = data;
    job.data.ConvertToNative();
    job.native = dynamic_cast<wxGtkPrintNativeData*>(job.data.GetNativeData());
    if (job.native == nullptr || data.GetFilename().empty())
        return PrintOutcome::failed;

    GtkPrintOperation* operation = gtk_print_operation_new();
    GtkPrintSettings* settings = job.native->GetPrintConfig();
    gtk_print_operation_set_print_settings(operation, settings);
    // The paper and its turn, as a print dialog would set them up from the settings.
    GtkPageSetup* setup = gtk_page_setup_new();
    gtk_page_setup_set_orientation(setup, gtk_print_settings_get_orientation(settings));
    if (GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings))
    {
        gtk_page_setup_set_paper_size_and_default_margins(setup, paper);
        gtk_paper_size_free(paper);
    }
    gtk_print_operation_set_default_page_setup(operation, setup);
    g_object_unref(setup);
    gtk_print_operation_set_export_filename(operation, data.GetFilename().utf8_str());
    g_signal_connect(operation, "begin-print", G_CALLBACK(BeginExport), &job);
    g_signal_connect(operation, "draw-page", G_CALLBACK(DrawExportPage), &job);
    g_signal_connect(operation, "end-print", G_CALLBACK(EndExport), &job);
    // A printout may end the job itself (CancelRunningPrint).
    job.native->SetPrintJob(operation);
    GError* failure = nullptr;
    const GtkPrintOperationResult result =
        gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, &failure);
    job.native->SetPrintJob(nullptr);
    if (result == GTK_PRINT_OPERATION_RESULT_ERROR && error != nullptr)
        *error = WhyNotWritten(data.GetFilename().utf8_string(), failure);
    if (failure != nullptr)
        g_error_free(failure);
    g_object_unref(operation);
    printout.SetDC(nullptr);
    if (job.failed || result == GTK_PRINT_OPERATION_RESULT_ERROR)
        return PrintOutcome::failed;
    return result == GTK_PRINT_OPERATION_RESULT_CANCEL ? PrintOutcome::cancelled : PrintOutcome::printed;
}
