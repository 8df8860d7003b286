#include "app/AppShell.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include "app/AboutDlg.h"
#include "app/ChooseModeDlg.h"
#include "app/ConfigDlg.h"
#include "app/LoadTaskView.h"
#include "app/MainFrame.h"
#include "app/MenuCommands.h"
#include "app/TaskDocManager.h"
#include "app/TaskDocTemplate.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "controls/CommandId.h"
#include "controls/PrintPreviewWindow.h"
#include "controls/PrintSetup.h"
#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "tasks/IniFile.h"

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
constexpr int kPaperTooSmallMessage = 63351;
constexpr int kPrintFailedMessage = 63350;
constexpr const char* kTaskFileFilter = "装柜方案 (*.pvf)|*.pvf";
constexpr const char* kConfigFileName = "config.ini";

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

    const CCommandLine commandLine = ParseCommandLine();
    if (!commandLine.fileName.empty())
    {
        wxDocument* document = m_manager->OpenDocumentFile(wxString::FromUTF8(commandLine.fileName));
        if (document == nullptr)
        {
            EndStart();
            return StartResult::failed;
        }
        if (commandLine.print)
        {
            const bool printed = PrintAndClose(*document);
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
    if (theConfig.ReadFile())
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
    if (!theConfig.ReadFile())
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

bool CAppShell::PrintAndClose(wxDocument& document)
{
    // The print switch prints every loaded container's plan pages to the default printer, then
    // the program ends. Whatever kept it from printing is said where the command line's caller
    // reads it, and the program ends with a failure.
    int failure = 0;
    if (!IsPrinterAvailable())
        failure = kNoPrinterMessage;
    else
    {
        auto view = dynamic_cast<CLoadTaskView*>(document.GetFirstView());
        switch (view != nullptr ? view->PrintEverything() : CLoadTaskView::SwitchPrint::nothingToPrint)
        {
        case CLoadTaskView::SwitchPrint::printed: break;
        case CLoadTaskView::SwitchPrint::nothingToPrint: failure = kNothingToPrintMessage; break;
        case CLoadTaskView::SwitchPrint::paperTooSmall: failure = kPaperTooSmallMessage; break;
        case CLoadTaskView::SwitchPrint::failed: failure = kPrintFailedMessage; break;
        }
    }
    if (failure != 0)
        std::fprintf(stderr, "merovane: %s\n", LoadResString(failure).c_str());
    m_manager->CloseDocuments(true);
    return failure == 0;
}

void CAppShell::Exit()
{
    if (m_exited)
        return;
    m_exited = true;
    if (theDatabase.IsOpen())
        theDatabase.Close();
    theConfig.SetPath(GetConfigPath());
    theConfig.WriteFile();
    if (GetDocManager() != nullptr && m_settings)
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
    theConfig.SetPath(GetConfigPath());
    if (!theConfig.WriteFile())
        ShowMessage(kConfigWriteFailed, MessageButtons::ok, MessageIcon::error);
}

void CAppShell::OnAppAbout()
{
    CAboutDlg dialog(m_frame.get());
    dialog.ShowModal();
}
