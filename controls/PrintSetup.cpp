#include "controls/PrintSetup.h"

#include <optional>

#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include "controls/OwnerWindow.h"
#include "controls/Printing.h"
#include "controls/PrintMessages.h"
#include "controls/TooltipsHeld.h"
#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"

namespace
{
// A quarter of an inch on every side: what printers commonly leave unprinted.
constexpr int kDefaultMarginMM = 6;

wxPageSetupDialogData MakeDefaultSetup()
{
    wxPageSetupDialogData setup;
    setup.SetMarginTopLeft(wxPoint(kDefaultMarginMM, kDefaultMarginMM));
    setup.SetMarginBottomRight(wxPoint(kDefaultMarginMM, kDefaultMarginMM));
    // Named, not left to the locale or the printer: the preview, the paper check and the page
    // setup dialog all show the paper printing uses.
    setup.GetPrintData().SetPaperId(wxPAPER_A4);
    setup.GetPrintData().SetOrientation(wxPORTRAIT);
    return setup;
}

// Printed documents to a file are PDFs: their folder is remembered as that kind's.
constexpr const char* kPdfKind = "pdf";

// What the printing system said about the last job that failed.
wxString& LastPrintError()
{
    static wxString said;
    return said;
}

// Keeps what the toolkit logs while a job runs, instead of showing it: a failure is told once,
// in the program's words, with the printing system's own as its cause.
class CKeptLog : public wxLog
{
public:
    CKeptLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~CKeptLog() override { wxLog::SetActiveTarget(m_previous); }
    CKeptLog(const CKeptLog&) = delete;
    CKeptLog& operator=(const CKeptLog&) = delete;

    const wxString& GetText() const { return m_text; }

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { m_text = text; }

private:
    wxLog* m_previous;
    wxString m_text;
};

// The name a printed file gets: the document's, without the task file's extension, and with no
// folder in it.
std::string PrintedFileBase(const wxString& title)
{
    std::string base = title.utf8_string();
    const std::string extension = FileExtension(base);
    if (wxString::FromUTF8(extension).IsSameAs(wxASCII_STR("pvf"), false))
        base.resize(base.size() - extension.size() - 1);
    for (char& c : base)
    {
        if (c == '/')
            c = '_';
    }
    return base;
}

// While it lives, the print job the printer runs on this print data is named after the printout,
// as the printer's queue shows it: the toolkit names it only as it shows its print dialog (or
// runs without one), so the name is given there.
class CPrintJobTitle : public wxModalDialogHook
{
public:
    CPrintJobTitle(const wxPrintData& data, const wxString& title) : m_data(data), m_title(title.utf8_string())
    {
        Register();
    }
    ~CPrintJobTitle() override { Unregister(); }
    CPrintJobTitle(const CPrintJobTitle&) = delete;
    CPrintJobTitle& operator=(const CPrintJobTitle&) = delete;

protected:
    int Enter(wxDialog*) override
    {
        NamePrintJob(m_data, m_title);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    const wxPrintData& m_data;
    std::string m_title;
};

// What the print dialog offers first: the printer a print without the dialog goes to (so that
// its Print can be pressed at once), and for printing to a file a file named after the document
// in the folder of the last printed PDF, else the user's home.
void ProposeDestination(wxPrintData& data, const wxString& title)
{
    if (data.GetPrinterName().empty())
    {
        if (const std::optional<CPrintDestination> printer = FindPrintDestination(std::string()))
            data.SetPrinterName(wxString::FromUTF8(printer->name));
    }
    ProposePrintDialogFile(data, FileKindFolder(kPdfKind), PrintedFileBase(title));
}

// After a print from the dialog into a file: the next one starts in that file's folder.
void RememberPrintedFile(const wxPrintData& data)
{
    const std::string file = GetPrintedFile(data);
    if (!file.empty())
        RememberFileKindFolder(kPdfKind, file);
}

// What the report's print dialog chose last; nothing while the report follows the shared setup.
std::optional<wxPrintData>& ReportChoices()
{
    static std::optional<wxPrintData> chosen;
    return chosen;
}

// The running job's settings live in the shared setup's native settings. For the report's job
// they hold the report's choices while it runs, and the plan pages' again afterwards.
class CReportChoicesInUse
{
public:
    explicit CReportChoicesInUse(bool inUse) : m_inUse(inUse), m_planPages(GetSharedPrintData())
    {
        if (m_inUse && ReportChoices())
            Apply(*ReportChoices());
    }
    ~CReportChoicesInUse()
    {
        if (m_inUse)
            Apply(m_planPages);
    }
    CReportChoicesInUse(const CReportChoicesInUse&) = delete;
    CReportChoicesInUse& operator=(const CReportChoicesInUse&) = delete;

    // The report's job ended printed: what its dialog chose is the report's from now on.
    void Keep()
    {
        if (m_inUse)
            ReportChoices() = GetSharedPrintData();
    }

private:
    // Copies share their native settings: the values are written into the shared ones.
    static void Apply(const wxPrintData& values)
    {
        wxPrintData& shared = GetSharedPrintData();
        shared = values;
        shared.ConvertToNative();
    }

    bool m_inUse;
    wxPrintData m_planPages;
};

PrintOutcome PrintOnPrinter(wxWindow* parent, wxPrintout& printout, bool prompt)
{
    wxPrintDialogData data(GetSharedPrintData());
    if (prompt)
        ProposeDestination(data.GetPrintData(), printout.GetTitle());
    wxPrinter printer(&data);
    wxWindow* owner = GetOwnerWindow(parent);
    bool printed = false;
    {
        // The tool that opened the dialog shows no tool tip over it.
        const CTooltipsHeld tooltips(prompt && owner != nullptr ? wxGetTopLevelParent(owner) : nullptr);
        // The printer's copy of the data shares its native settings, where the job is kept.
        const CPrintJobTitle named(data.GetPrintData(), printout.GetTitle());
        CKeptLog said;
        printed = printer.Print(owner, &printout, prompt);
        LastPrintError() = printed ? wxString() : said.GetText();
    }
    // The printing system keeps the user's choices (printer, paper, orientation) in the
    // settings the shared data refers to; read them back into it.
    GetSharedPrintData().ConvertFromNative();
    if (printed)
    {
        if (prompt)
            RememberPrintedFile(GetSharedPrintData());
        return PrintOutcome::printed;
    }
    return wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? PrintOutcome::cancelled : PrintOutcome::failed;
}
}  // namespace

wxPageSetupDialogData& GetPageSetup()
{
    static wxPageSetupDialogData setup = MakeDefaultSetup();
    return setup;
}

void RunPrintSetup(wxWindow* parent)
{
    // Formatting for a printer, the dialog shows that printer's own default paper instead of
    // the setup's, which printing goes on using. It starts from any printer and so shows the
    // setup's paper and turn; a printer picked in it becomes the setup's.
    wxPageSetupDialogData shown = GetPageSetup();
    const wxString printer = shown.GetPrintData().GetPrinterName();
    shown.GetPrintData().SetPrinterName(wxString());
    wxPageSetupDialog dialog(GetOwnerWindow(parent), &shown);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The dialog does not touch the margins of a paper it knows: keep the program's.
    wxPrintData chosen = dialog.GetPageSetupData().GetPrintData();
    if (chosen.GetPrinterName().empty())
        chosen.SetPrinterName(printer);
    GetPageSetup().SetPrintData(chosen);
    ForgetReportChoices();
}

void ForgetReportChoices()
{
    ReportChoices().reset();
}

wxPrintData GetChoicesPrintData(PrintChoices choices)
{
    if (choices == PrintChoices::report && ReportChoices())
        return *ReportChoices();
    return GetSharedPrintData();
}

PrintOutcome PrintWithSetup(wxWindow* parent, wxPrintout& printout, bool prompt, bool tellFailure,
                            PrintChoices choices)
{
    LastPrintError().clear();
    CReportChoicesInUse reportChoices(choices == PrintChoices::report);
    PrintOutcome outcome = PrintOutcome::failed;
    // Without a dialog: into the file the setup names, or to a printer there must be (the
    // printing system would wait for one for ever).
    if (prompt)
        outcome = PrintOnPrinter(parent, printout, true);
    else if (GetSharedPrintData().GetPrintMode() == wxPRINT_MODE_FILE)
    {
        std::string error;
        outcome = PrintToFile(printout, GetSharedPrintData(), &error);
        LastPrintError() = wxString::FromUTF8(error);
    }
    else
    {
        bool listed = true;
        if (HasRealPrinter(&listed))
            outcome = PrintOnPrinter(parent, printout, false);
        else if (!listed)
            LastPrintError() = wxString::FromUTF8(LoadResString(PrintMessage::kNoAnswer));
    }
    if (outcome == PrintOutcome::printed && prompt)
        reportChoices.Keep();
    if (outcome == PrintOutcome::failed && tellFailure)
        ShowMessage(PrintMessage::kFailed, MessageButtons::ok, MessageIcon::error);
    return outcome;
}

void CancelRunningPrint()
{
    // Every copy of the shared data refers to the same native settings, and the running job is
    // kept there.
    CancelPrintJob(GetSharedPrintData());
}

std::string GetLastPrintError()
{
    return LastPrintError().utf8_string();
}

bool IsPrinterAvailable()
{
    return HasRealPrinter();
}
