/*
 * Sets up each shell test on disk and tears it down. SetUp builds a catalogue and config.ini in a
 * temporary program folder and installs empty message and file scripts. StartShell runs a
 * CAppShell over the program and user folders, and OpenSolvedSample builds on it to open and solve
 * a sample task. TearDown closes the shell first, then drops the scripts, then resets the global
 * database and config, so the next test starts with none of this test's state.
 */
#include "ShellFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/toplevel.h>

#include "DialogDriver.h"
#include "UiHarness.h"
#include "app/ChooseModeDlg.h"
#include "app/ModeView.h"
#include "app/TaskDocument.h"
#include "app/TaskDocManager.h"
#include "catalogue/Database.h"
#include "support/CatalogueFixtures.h"
#include "tasks/IniFile.h"
#include "tasks/LoadTaskDoc.h"
#include "tasks/TaskKinds.h"

void ShellFixture::SetUp()
{
    MakeCatalogue(program, {SchemaScript()});
    // Lines are written with CR LF ends, holding the same keys the dialog tests store.
    WriteConfig({"[Main]", "DBPath=Palvoriant.MDB", "", "[Algorithm]", "MaxBlockSingleBox=-1", "ComputeLevel=1", ""});
    ScriptMessages({});
    ScriptFiles();
}

void ShellFixture::TearDown()
{
    // The shell closes while the scripts are still installed, so any message raised on close is
    // still answered.
    CloseShell();
    files.reset();
    messages.reset();
    theDatabase.Close();
    theConfig.Clear();
    theConfig.SetPath(std::string());
}

void ShellFixture::WriteConfig(const std::vector<std::string>& lines)
{
    // Binary mode writes "\r\n" as given, with no newline translation.
    std::ofstream out(program.File("config.ini"), std::ios::binary);
    for (const std::string& line : lines)
        out << line << "\r\n";
}

std::string ShellFixture::ReadProgramFile(const std::string& name) const
{
    std::ifstream in(program.File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ShellFixture::MakeTaskFile(const std::string& name, int kindIndex) const
{
    const std::string path = user.File(name);
    // kindIndex is not checked, so it must be a valid index into GetTaskKinds.
    GetTaskKinds()[static_cast<std::size_t>(kindIndex)].create()->SaveFile(path);
    return path;
}

CAppShell::StartResult ShellFixture::StartShell(const std::vector<std::string>& arguments)
{
    shell = std::make_unique<CAppShell>(arguments, program.Path(), user.File("Merovane"));
    CAppShell::StartResult result = CAppShell::StartResult::failed;
    bool named = false;
    // Any non-empty argument not starting with '-' counts as a file: {"-x"} does not, and
    // {"a.pvf"} does.
    for (const std::string& argument : arguments)
        named = named || (!argument.empty() && argument.front() != '-');
    if (named)
    {
        result = shell->Start();
    }
    else
    {
        // Without a file, Start leads to the choose-mode dialog, which is cancelled; Optional lets
        // the test pass if it never appears, and draining events inside catches a dialog shown
        // from queued events.
        wxTEST_DIALOG(
            {
                result = shell->Start();
                DrainEvents();
            },
            CAnswerWith<CChooseModeDlg>([](CChooseModeDlg&) { return wxID_CANCEL; }).Optional());
    }
    return result;
}

CModeView* ShellFixture::OpenSolvedSample(const std::string& sample)
{
    const std::string file = user.File(sample + ".pvf");
    std::filesystem::copy_file(std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/" + sample + ".pvf", file);
    if (StartShell({file}) != CAppShell::StartResult::running || Documents().empty())
        return nullptr;
    auto document = dynamic_cast<CTaskDocument*>(Documents().front());
    auto view = dynamic_cast<CModeView*>(document->GetFirstView());
    if (view == nullptr)
        return nullptr;
    // Solving is answered yes three times; a solve with no results gives null.
    ScriptMessages({IDYES, IDYES, IDYES});
    document->GetTask()->OnSolve();
    if (document->GetTask()->GetResults().GetSize() == 0)
        return nullptr;
    ScriptMessages({});
    return view;
}

void ShellFixture::CloseShell()
{
    if (!shell)
        return;
    if (shell->GetDocManager() != nullptr)
    {
        // Clearing every document's modified flag keeps close from asking to save.
        for (wxDocument* document : Documents())
            document->Modify(false);
    }
    shell->Close();
    shell.reset();
    // Waits until every top-level window is gone, so no window outlives the test.
    WaitFor([] { return wxTopLevelWindows.empty(); });
}

void ShellFixture::ScriptMessages(std::initializer_list<int> answers)
{
    messages.reset();
    messages = std::make_unique<CScriptedMessageHook>(answers);
}

void ShellFixture::ScriptFiles()
{
    files.reset();
    files = std::make_unique<CScriptedFileQuestion>();
}

CTaskDocManager& ShellFixture::Manager() const
{
    // Valid only while a shell with a document manager is running.
    return *shell->GetDocManager();
}

std::vector<wxDocument*> ShellFixture::Documents() const
{
    wxDocVector documents = Manager().GetDocumentsVector();
    return std::vector<wxDocument*>(documents.begin(), documents.end());
}

std::vector<int> ShellFixture::MessageIds() const
{
    std::vector<int> ids;
    for (const MessageRequest& request : messages->GetRequests())
        ids.push_back(request.stringId);
    return ids;
}
