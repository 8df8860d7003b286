#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/stdpaths.h>
#include <wx/uilocale.h>

#include "Element/Helpers.h"
#include "app/AppShell.h"
#include "app/ConfigFileFolders.h"
#include "app/EscapedException.h"
#include "controls/BusyCursorHook.h"
#include "controls/FileDialogHook.h"
#include "controls/MessageBoxHook.h"
#include "controls/ToolkitTexts.h"
#include "tasks/ui/ComputeDlg.h"
#include "tasks/ui/ExcelFormatDialogs.h"

namespace
{
// A failed toolkit assertion is a fault of the program, never a question for its user (a dialog
// whose Stop would end the program with the open tasks): it is written to standard error and the
// program goes on.
void WriteAssertToStandardError(const wxString& file, int line, const wxString& function,
                                const wxString& condition, const wxString& message)
{
    std::fprintf(stderr, "merovane: wx assertion failed at %s(%d) in %s(): %s %s\n", file.utf8_str().data(), line,
                 function.utf8_str().data(), condition.utf8_str().data(), message.utf8_str().data());
}

// The user's settings (the recent files) in the user's configuration folder.
std::string UserSettingsFile()
{
    wxStandardPaths& paths = wxStandardPaths::Get();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    return (paths.GetUserConfigDir() + wxASCII_STR("/Palvoriant 2.0/Merovane")).utf8_string();
}

class CMerovaneApp : public wxApp
{
public:
    bool OnInit() override
    {
        SetAppName(wxASCII_STR("Merovane"));
        SetVendorName(wxASCII_STR("Palvoriant 2.0"));
        wxUILocale::UseDefault();
        // Windows show the user's locale; numbers in files and reports keep the C library's ".".
        std::setlocale(LC_NUMERIC, "C");
        UseChineseToolkitTexts();
        SetMessageHook(&m_messages);
        SetBusyHook(&m_busyCursor);
        SetFileQuestionHook(&m_fileQuestions);
        SetFileFolderKeeper(&m_fileFolders);
        SetExcelFormatHook(&m_excelFormats);
        m_computeDialogs = std::make_unique<CComputeDlgHook>();

        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i)
            arguments.push_back(argv[i].utf8_string());
        m_shell = std::make_unique<CAppShell>(std::move(arguments), GetModuleDir(), UserSettingsFile());
        switch (m_shell->Start())
        {
        case CAppShell::StartResult::running:
            return true;
        case CAppShell::StartResult::finished:
            m_status = 0;
            return false;
        case CAppShell::StartResult::failed:
            break;
        }
        m_status = 1;
        return false;
    }

    // An exception that no command caught ends that command only: the user is told and the
    // open tasks stay.
    bool OnExceptionInMainLoop() override
    {
        ReportEscapedException();
        return true;
    }

    int OnExit() override
    {
        if (m_shell)
            m_shell->Exit();
        return wxApp::OnExit();
    }

    // The program's status when OnInit ended it.
    int GetStartStatus() const { return m_status; }

    ~CMerovaneApp() override
    {
        m_shell.reset();
        m_computeDialogs.reset();
        SetExcelFormatHook(nullptr);
        SetFileFolderKeeper(nullptr);
        SetFileQuestionHook(nullptr);
        SetBusyHook(nullptr);
        SetMessageHook(nullptr);
    }

private:
    CMessageBoxHook m_messages;
    CBusyCursorHook m_busyCursor;
    CFileDialogHook m_fileQuestions;
    CConfigFileFolders m_fileFolders;
    CExcelFormatDialogs m_excelFormats;
    std::unique_ptr<CComputeDlgHook> m_computeDialogs;
    std::unique_ptr<CAppShell> m_shell;
    int m_status = 1;
};
}  // namespace

int main(int argc, char** argv)
{
    // A developer running by hand may ask for the toolkit's own handling instead: its dialog
    // offers to stop the program where the assertion failed.
    const char* assertMode = std::getenv("MEROVANE_ASSERT");
    if (assertMode == nullptr || std::strcmp(assertMode, "abort") != 0)
        wxSetAssertHandler(WriteAssertToStandardError);
    auto* app = new CMerovaneApp;
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "merovane: no display can be opened; start it on a desktop or under xvfb-run.\n");
        return 1;
    }
    int status;
    if (wxTheApp->CallOnInit())
    {
        status = wxTheApp->OnRun();
        wxTheApp->OnExit();
    }
    else
    {
        status = app->GetStartStatus();
    }
    wxEntryCleanup();
    return status;
}
