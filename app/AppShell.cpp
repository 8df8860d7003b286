#include "app/AppShell.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "app/AboutDlg.h"
#include "app/ChooseModeDlg.h"
#include "app/ConfigDlg.h"
#include "app/LoadTaskView.h"
#include "app/MainFrame.h"
#include "app/MenuCommands.h"
#include "app/TaskDocManager.h"
#include "app/TaskDocTemplate.h"
#include "app/UnattendedRun.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "controls/CommandId.h"
#include "controls/Printing.h"
#include "controls/PrintMessages.h"
#include "controls/PrintPreviewWindow.h"
#include "controls/PrintSetup.h"
#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "platform/StopSignal.h"
#include "platform/StringTable.h"
#include "tasks/IniFile.h"
#include "tasks/TaskFileOpen.h"
#include "tasks/TaskMessages.h"

namespace
{
constexpr int kDatabaseQuestion = 63192;
constexpr int kDatabaseCause = 63380;  // the file and the cause, above the question
constexpr int kConfigMissingQuestion = 63201;
constexpr int kConfigDefaults = 63202;
constexpr int kConfigWriteFailed = 63204;
constexpr int kConfigFilter = 63206;
constexpr int kStartFailed = 63207;
constexpr int kNoPrinterMessage = 63355;
constexpr int kNothingToPrintMessage = 63375;
constexpr int kNoFileToPrint = 63421;
constexpr int kPrinterSubject = 63422;
constexpr int kStoppedBeforeJob = 63621;
constexpr int kTemporaryFileNotWritten = 63622;
constexpr const char* kTaskFileFilter = "装柜方案 (*.pvf)|*.pvf";
constexpr const char* kConfigFileName = "config.ini";

// Why the file cannot be read, in the system's words; empty when it can.
std::string UnreadableCause(const std::string& path)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return std::strerror(errno);
    char byte = 0;
    const ssize_t read = ::read(file, &byte, 1);
    const int error = errno;
    ::close(file);
    return read < 0 ? std::strerror(error) : std::string();
}

// What a failed print concerns: the printer, named as the printing system names it.
std::string PrinterSubject(const std::string& printer)
{
    return FormatMessageText(LoadResString(kPrinterSubject), {printer});
}

void SayFailure(const std::string& subject, const std::string& cause)
{
    std::fprintf(stderr, "%s\n", CommandLineFailureLine(subject, cause).c_str());
}

void SetConfigDefaults()
{
    theConfig.SetValue("Main", "DBPath", kDefaultDatabaseName, true);
    theConfig.SetValue("Algorithm", "MaxBlockSingleBox", "-1", true);
    theConfig.SetValue("Algorithm", "ComputeLevel", "1", true);
}
}  // namespace

CAppShell::CAppShell(std::vector<std::string> arguments, std::string programDir, std::string settingsFile)
    : m_arguments(std::move(arguments)), m_programDir(std::move(programDir)), m_settingsFile(std::move(settingsFile))
{
    if (!m_programDir.empty() && m_programDir.back() != '/')
        m_programDir += '/';
}

CAppShell::~CAppShell()
{
    if (m_started)
        Exit();
    if (m_frame)
    {
        m_frame->SetOnDestroy(nullptr);
        m_frame->Destroy();
    }
}

CAppShell::StartResult CAppShell::Start()
{
    m_started = true;
    const CCommandLine commandLine = ParseCommandLine();
    // The print switch runs with no one watching: nothing may wait for a person, and whatever
    // keeps it from printing is one line on standard error.
    m_printSwitch = commandLine.print;
    if (commandLine.print)
        m_unattended = std::make_unique<CUnattendedRun>();
    const StartResult result = StartWith(commandLine);
    m_unattended.reset();
    return result;
}

CAppShell::StartResult CAppShell::StartWith(const CCommandLine& commandLine)
{
    m_settings = std::make_unique<wxFileConfig>(wxASCII_STR("Merovane"), wxASCII_STR("Palvoriant 2.0"), wxString::FromUTF8(m_settingsFile),
                                                wxString(), wxCONFIG_USE_LOCAL_FILE);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    LoadConfig();
    if (!OpenDatabase())
    {
        ShowMessage(kStartFailed, MessageButtons::ok, MessageIcon::error);
        Exit();
        return StartResult::failed;
    }

    auto manager = std::make_unique<CTaskDocManager>();
    manager->RegisterTemplates();
    auto frame = new CMainFrame;
    if (!frame->Create(manager.get()))
    {
        if (m_unattended)
            SayFailure(commandLine.fileName, LoadResString(kStartFailed));
        Exit();
        return StartResult::failed;
    }
    m_manager = manager.get();
    frame->TakeManager(std::move(manager));
    // A frame closed by the user ends the run: the exit routine runs while the manager is there.
    frame->SetOnDestroy([this] { Exit(); });
    m_frame = frame;
    wxTheApp->SetTopWindow(frame);
    m_manager->LoadRecentFiles(*m_settings);
    LoadPreviewPages(*m_settings);
    BindCommands();

    if (commandLine.print && commandLine.fileName.empty())
    {
        SayFailure("-p", LoadResString(kNoFileToPrint));
        EndStart();
        return StartResult::failed;
    }
    if (!commandLine.fileName.empty())
    {
        const std::size_t messagesBefore = m_unattended ? m_unattended->GetMessages().size() : 0;
        wxDocument* document = m_manager->OpenDocumentFile(wxString::FromUTF8(commandLine.fileName));
        if (document == nullptr)
        {
            if (m_unattended)
                SayOpenFailure(commandLine.fileName, messagesBefore);
            EndStart();
            return StartResult::failed;
        }
        if (commandLine.print)
        {
            const bool printed = PrintAndClose(*document, commandLine.fileName);
            EndStart();
            return printed ? StartResult::finished : StartResult::failed;
        }
    }
    frame->ShowMaximized();
    if (commandLine.fileName.empty())
        wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, MenuCommandId(MenuCommand::kFileNew)));
    return StartResult::running;
}

CAppShell::CCommandLine CAppShell::ParseCommandLine() const
{
    CCommandLine commandLine;
    for (const std::string& argument : m_arguments)
    {
        if (argument == "-p")
            commandLine.print = true;
        else if (!argument.empty() && argument.front() != '-' && commandLine.fileName.empty())
            commandLine.fileName = argument;
    }
    return commandLine;
}

void CAppShell::LoadConfig()
{
    theConfig.Clear();
    theConfig.SetPath(GetConfigPath());
    SetConfigDefaults();
    m_configRead = theConfig.ReadFile();
    if (m_configRead)
        return;
    if (ShowMessage(kConfigMissingQuestion, MessageButtons::yesNo, MessageIcon::question) != IDYES)
    {
        ShowMessage(kConfigDefaults, MessageButtons::ok, MessageIcon::information);
        SetConfigDefaults();
        return;
    }
    FileQuestion question;
    question.kind = FileQuestionKind::open;
    question.filter = LoadResString(kConfigFilter);
    question.defaultExtension = "ini";
    question.initialName = kConfigFileName;
    const std::optional<std::string> chosen = AskFileName(question);
    if (!chosen)
        return;
    theConfig.SetPath(*chosen);
    m_configRead = theConfig.ReadFile();
    if (!m_configRead)
    {
        ShowMessage(kConfigDefaults, MessageButtons::ok, MessageIcon::information);
        SetConfigDefaults();
    }
}

bool CAppShell::OpenDatabase()
{
    for (;;)
    {
        const std::string path = ResolveDatabasePath(theConfig.GetValue("Main", "DBPATH"), m_programDir);
        const std::optional<std::string> cause = OpenCheckedCatalogue(theDatabase, path);
        if (!cause)
            return true;
        if (m_unattended)
        {
            // No one to mend the settings: the catalogue and why it cannot serve.
            SayFailure(path, *cause);
            return false;
        }
        // The question names the file and why it cannot serve, so the user knows what to mend.
        MessageRequest question;
        question.stringId = kDatabaseQuestion;
        question.text = FormatMessageText(LoadResString(kDatabaseCause), {path, *cause}) + "\n\n" +
                        LoadResString(kDatabaseQuestion);
        question.buttons = MessageButtons::yesNo;
        question.icon = MessageIcon::question;
        question.defaultAnswer = IDYES;
        if (ShowMessage(question) != IDYES)
            return false;
        OnSettings();
    }
}

void CAppShell::BindCommands()
{
    m_manager->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileNew(); }, MenuCommandId(MenuCommand::kFileNew));
    m_manager->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileOpen(); }, MenuCommandId(MenuCommand::kFileOpen));
    m_manager->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSettings(); }, MenuCommandId(MenuCommand::kSettings));
    m_manager->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAppAbout(); }, MenuCommandId(MenuCommand::kAbout));
    // The program's one page setup, which every print and preview uses (not the manager's own).
    m_manager->Bind(wxEVT_MENU, [this](wxCommandEvent&) { RunPrintSetup(m_frame.get()); },
                    MenuCommandId(MenuCommand::kPrintSetup));
}

void CAppShell::SayOpenFailure(const std::string& fileName, std::size_t messagesBefore) const
{
    // The message the opening showed says what is wrong with the file; the system adds why it
    // could not be read.
    std::string cause = LoadResString(TaskMessage::kCannotOpen);
    const std::vector<MessageRequest>& messages = m_unattended->GetMessages();
    // Its entry's own text: the line names the file and the system's reason itself.
    if (messages.size() > messagesBefore)
        cause = messages.back().stringId != 0 ? LoadResString(messages.back().stringId) : messages.back().text;
    const std::string unreadable = UnreadableCause(GetCanonicalPath(CleanTaskFileName(fileName)));
    SayFailure(fileName, WithSystemWords(cause, unreadable));
}

bool CAppShell::PrintAndClose(wxDocument& document, const std::string& fileName)
{
    // The print switch prints every loaded container's plan pages to the default printer, then
    // the program ends. It succeeds only when the printer's queue has printed the job. Ended
    // from outside (Ctrl+C, a kill), it ends in order: its job taken off, its file removed.
    CatchStopSignals();
    bool listed = true;
    const std::optional<CPrintDestination> printer =
        FindPrintDestination(GetSharedPrintData().GetPrinterName().utf8_string(), &listed);
    bool printed = false;
    if (!printer)
    {
        // No printer listed may only mean that the print server they are listed by is out of reach.
        const std::optional<std::string> unreachable = FindUnreachablePrintServer();
        SayFailure(fileName, unreachable ? *unreachable : LoadResString(listed ? kNoPrinterMessage : PrintMessage::kNoAnswer));
    }
    // The queue is asked before a page is drawn: drawing takes long, and a queue that would take
    // no job can say so at once.
    else if (const std::string refusal = WhyQueueTakesNoJob(printer->name); !refusal.empty())
        SayFailure(PrinterSubject(printer->name), refusal);
    else
        printed = PrintOnQueue(document, fileName, printer->name);
    m_manager->CloseDocuments(true);
    return printed;
}

bool CAppShell::PrintOnQueue(wxDocument& document, const std::string& fileName, const std::string& printer)
{
    // The pages go into a PDF of their own, made for the printer (its paper, its margins), which
    // is then handed to the printer's queue as one job whose number the server gives: that
    // number alone tells the job from any other print.
    wxPrintData& data = GetSharedPrintData();
    data.SetPrinterName(wxString::FromUTF8(printer));
    wxString pdf;
    int notMade = 0;
    if (!StopRequested())
    {
        // Its failure is told below, on the run's one line.
        const wxLogNull quiet;
        pdf = wxFileName::CreateTempFileName(wxASCII_STR("merovane-print-"));
        notMade = errno;
    }
    const auto removePdf = [&pdf] {
        if (!pdf.empty() && wxFileExists(pdf))
            wxRemoveFile(pdf);
    };
    CLoadTaskView::SwitchPrint drawn = CLoadTaskView::SwitchPrint::nothingToPrint;
    if (!pdf.empty())
    {
        const wxPrintMode mode = data.GetPrintMode();
        const wxString file = data.GetFilename();
        data.SetPrintMode(wxPRINT_MODE_FILE);
        data.SetFilename(pdf);
        auto view = dynamic_cast<CLoadTaskView*>(document.GetFirstView());
        if (view != nullptr)
            drawn = view->PrintEverything();
        data.SetPrintMode(mode);
        data.SetFilename(file);
    }
    bool printed = false;
    if (StopRequested())
        SayFailure(PrinterSubject(printer), FormatMessageText(LoadResString(kStoppedBeforeJob), {StopSignalName()}));
    else if (pdf.empty())
        SayFailure(PrinterSubject(printer),
                   WithSystemWords(FormatMessageText(LoadResString(kTemporaryFileNotWritten),
                                                     {(wxFileName::GetTempDir() + wxASCII_STR("/merovane-print-")).utf8_string()}),
                                   notMade != 0 ? std::strerror(notMade) : std::string()));
    else
    {
        switch (drawn)
        {
        case CLoadTaskView::SwitchPrint::printed:
        {
            // The file is removed as soon as the server has it, not at the end of the follow.
            const CPrintJobEnd end =
                PrintFileOnQueue({printer, pdf.utf8_string(), document.GetUserReadableName().utf8_string(), removePdf},
                                 data);
            printed = end.printed;
            if (!printed)
                SayFailure(PrinterSubject(printer), end.cause);
            break;
        }
        case CLoadTaskView::SwitchPrint::nothingToPrint:
            SayFailure(fileName, LoadResString(kNothingToPrintMessage));
            break;
        case CLoadTaskView::SwitchPrint::paperTooSmall:
            SayFailure(PrinterSubject(printer), LoadResString(PrintMessage::kPaperTooSmall));
            break;
        case CLoadTaskView::SwitchPrint::failed:
        {
            // Its own words (the file that could not be written and why) where it has them.
            const std::string said = GetLastPrintError();
            SayFailure(PrinterSubject(printer),
                       said.empty() ? LoadResString(PrintMessage::kFailed) : said);
            break;
        }
        }
    }
    removePdf();
    return printed;
}

void CAppShell::Exit()
{
    if (m_exited)
        return;
    m_exited = true;
    if (theDatabase.IsOpen())
        theDatabase.Close();
    if (!m_printSwitch)
    {
        // A file that is there but could not be read keeps what it holds for a run that can
        // read it; a missing one is written so that the start question is asked only once.
        theConfig.SetPath(GetConfigPath());
        if (m_configRead || m_settingsChanged || theConfig.IsFileMissing())
            theConfig.WriteFile();
    }
    if (!m_printSwitch && GetDocManager() != nullptr && m_settings)
    {
        m_manager->SaveRecentFiles(*m_settings);
        SavePreviewPages(*m_settings);
        wxFileName::Mkdir(wxFileName(wxString::FromUTF8(m_settingsFile)).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        m_settings->Flush();
    }
    if (m_frame && wxTheApp->GetTopWindow() == m_frame.get())
        wxTheApp->SetTopWindow(nullptr);
}

void CAppShell::EndStart()
{
    Exit();
    if (m_frame)
    {
        m_frame->SetOnDestroy(nullptr);
        m_frame->Destroy();
    }
}

bool CAppShell::Close()
{
    if (m_frame && !m_frame->Close())
        return false;
    Exit();
    return true;
}

void CAppShell::OnFileNew()
{
    std::vector<CTaskKindChoice> kinds;
    const std::vector<CTaskDocTemplate*> templates = m_manager->GetTaskTemplates();
    for (CTaskDocTemplate* taskTemplate : templates)
        kinds.push_back({taskTemplate->GetDocumentName(), taskTemplate->GetDescription()});
    CChooseModeDlg dialog(m_frame.get(), kinds);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int chosen = dialog.GetChosenIndex();
    if (chosen >= 0 && chosen < static_cast<int>(templates.size()))
        m_manager->NewTask(templates[static_cast<std::size_t>(chosen)]->GetKindIndex());
}

void CAppShell::OnFileOpen()
{
    FileQuestion question;
    question.kind = FileQuestionKind::open;
    question.filter = kTaskFileFilter;
    question.defaultExtension = "pvf";
    const std::optional<std::string> chosen = AskFileName(question);
    if (chosen)
        m_manager->OpenDocumentFile(wxString::FromUTF8(*chosen));
}

void CAppShell::OnSettings()
{
    CConfigDlg dialog(theConfig, m_programDir, nullptr);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_settingsChanged = true;
    theConfig.SetPath(GetConfigPath());
    if (!theConfig.WriteFile())
        ShowMessage(kConfigWriteFailed, MessageButtons::ok, MessageIcon::error);
}

void CAppShell::OnAppAbout()
{
    CAboutDlg dialog(m_frame.get());
    dialog.ShowModal();
}
