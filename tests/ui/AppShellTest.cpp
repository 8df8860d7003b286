/*
 * Drives the application shell end to end through a fixture that provides a program folder, a user
 * folder, scripted answers to message boxes and file questions, and helpers that start and close
 * the shell. Modal dialogs are answered inside wxTEST_DIALOG by CAnswerWith handlers, and the
 * tests then check the message ids shown, the open documents and what is written to config.ini and
 * to the settings file in the user folder. Keyboard walks through the menus use CMenuKeys, which
 * counts menu open and close events on a task frame. One test runs the built program as a child
 * process in a deeply nested folder.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "DialogDriver.h"
#include "ShellFixture.h"
#include "PageLoadLimit.h"
#include "UiHarness.h"
#include "controls/PrintSetup.h"
#include "app/ChooseModeDlg.h"
#include "app/ConfigDlg.h"
#include "app/LoadTaskView.h"
#include "app/MainFrame.h"
#include "app/ModeView.h"
#include "app/PlanPage.h"
#include "app/TaskTreeCtrl.h"
#include "controls/SplitBar.h"
#include "app/MenuCommands.h"
#include "Browser/BrowserCtrl.h"
#include "Element/Helpers.h"
#include "app/TaskDocManager.h"
#include "app/TaskDocTemplate.h"
#include "support/CatalogueFixtures.h"
#include "support/TaskFixtures.h"
#include "tasks/TaskKinds.h"
#include "app/TaskDocument.h"
#include "catalogue/Database.h"
#include "catalogue/SqlScript.h"
#include "controls/ReportListCtrl.h"
#include "tasks/IniFile.h"
#include "tasks/LoadTaskDoc.h"
#include "tasks/TaskFileOpen.h"

namespace
{
// Kind index passed to NewTask and to SelectRow in the choose-mode list; the tests expect tag VLRT
// for it.
constexpr int kVolumeRatio = 2;
// The exact bytes of the config.ini written when defaults are in use, with CRLF line ends. Tests
// compare the whole file against it, so any change to the writer's layout must be made here too.
const char* const kDefaultConfig =
    "[Main]\r\nDBPath=Palvoriant.MDB\r\n\r\n[Algorithm]\r\nMaxBlockSingleBox=-1\r\nComputeLevel=1\r\n\r\n";

// Returns an empty string when the document is not a CTaskDocument or has no task, so callers can
// compare tags without checking first.
std::string TagOf(wxDocument* document)
{
    auto taskDocument = dynamic_cast<CTaskDocument*>(document);
    return taskDocument && taskDocument->GetTask() ? taskDocument->GetTask()->GetTag() : std::string();
}

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// Waits until the main frame shows the task just made: its view is the current one, its task
// window's menu bar is on the screen (the toolkit attaches it on an idle pass) and the frame's
// title names it. False when that did not happen within the limit.
bool WaitForTaskShown(wxFrame& mainFrame, wxDocument& task)
{
    return WaitFor([&] {
        wxView* view = task.GetFirstView();
        auto* taskFrame = view ? dynamic_cast<wxFrame*>(view->GetFrame()) : nullptr;
        // The task frame's menu bar is checked for being on screen as well as for existing,
        // because the toolkit attaches it on an idle pass after the view becomes current.
        return taskFrame && task.GetDocumentManager()->GetCurrentView() == view && taskFrame->GetMenuBar() &&
               taskFrame->GetMenuBar()->IsShownOnScreen() && mainFrame.GetTitle().Contains(task.GetUserReadableName());
    });
}

// The menus of a task window driven from the keyboard as a user drives them (F10 opens the
// first menu, the arrows move), each key awaited until the menus have answered it.
class CMenuKeys
{
public:
    // Handlers are bound on the task frame itself, so the counts follow only the menus of that
    // frame.
    explicit CMenuKeys(wxFrame& taskFrame) : m_frame(taskFrame)
    {
        m_frame.Bind(wxEVT_MENU_HIGHLIGHT, &CMenuKeys::OnHighlight, this);
        m_frame.Bind(wxEVT_MENU_OPEN, &CMenuKeys::OnOpen, this);
        m_frame.Bind(wxEVT_MENU_CLOSE, &CMenuKeys::OnClose, this);
    }
    ~CMenuKeys()
    {
        // CloseAll must run before unbinding: it waits for OnClose to bring m_open down to zero,
        // which can no longer happen once the handlers are gone.
        CloseAll();
        m_frame.Unbind(wxEVT_MENU_HIGHLIGHT, &CMenuKeys::OnHighlight, this);
        m_frame.Unbind(wxEVT_MENU_OPEN, &CMenuKeys::OnOpen, this);
        m_frame.Unbind(wxEVT_MENU_CLOSE, &CMenuKeys::OnClose, this);
    }

    // Opens the menu bar's first menu, then moves `moves` menus to the right (to the left when
    // negative, round to the last). No item is highlighted until an arrow key moves into the menu.
    bool OpenMenu(int moves, wxMenu& expected)
    {
        // Before each arrow key the loop waits for a counted open menu, because an arrow typed
        // before the menu bar is active would not move between menus.
        m_sim.Char(WXK_F10);
        for (int i = 0; i < std::abs(moves); ++i)
        {
            if (!WaitFor([&] { return m_open > 0; }))
                return false;
            m_sim.Char(moves > 0 ? WXK_RIGHT : WXK_LEFT);
        }
        // Success is judged by the address of the last menu opened, so a move that lands on the
        // wrong menu fails after the wait runs out.
        return WaitFor([&] { return m_lastOpened == &expected; });
    }
    // Types the key; true once it has highlighted the item.
    bool Press(int key, int item)
    {
        // Reset first, so that a highlight left over from an earlier key cannot satisfy the wait.
        m_highlighted = wxID_NONE;
        m_sim.Char(key);
        return WaitFor([&] { return m_highlighted == item; });
    }
    void CloseAll()
    {
        // Sends Escape until no menu is counted open, at most four times, waiting up to 5000 ms
        // after each key.
        for (int i = 0; i < 4 && m_open > 0; ++i)
        {
            m_sim.Char(WXK_ESCAPE);
            WaitFor([&] { return m_open == 0; }, 5000);
        }
    }

private:
    void OnHighlight(wxMenuEvent& event)
    {
        m_highlighted = event.GetMenuId();
        // Skip lets the frame's own handlers still see the event, such as the one that puts the
        // item's prompt into the status bar, which the tests read.
        event.Skip();
    }
    void OnOpen(wxMenuEvent& event)
    {
        ++m_open;
        m_lastOpened = event.GetMenu();
        event.Skip();
    }
    void OnClose(wxMenuEvent& event)
    {
        // Clamped at zero so that a close with no counted open cannot make the count negative and
        // stall the waits on m_open.
        m_open = std::max(m_open - 1, 0);
        event.Skip();
    }

    wxFrame& m_frame;
    wxUIActionSimulator m_sim;
    int m_highlighted = wxID_NONE;
    int m_open = 0;
    wxMenu* m_lastOpened = nullptr;
};
}  // namespace

using AppShellTest = ShellFixture;

TEST_F(AppShellTest, WithoutArgumentsTheMaximisedFrameShowsThenFileNewChoosesTheKind)
{
    // The shell is built directly rather than through StartShell so that Start can run inside
    // wxTEST_DIALOG; the last argument is the path of the user settings file.
    shell = std::make_unique<CAppShell>(std::vector<std::string>{}, program.Path(), user.File("Merovane"));
    bool frameShownFirst = false;
    wxTEST_DIALOG(
        {
            ASSERT_EQ(shell->Start(), CAppShell::StartResult::running);
            DrainEvents();
        },
        CAnswerWith<CChooseModeDlg>([&](CChooseModeDlg&) {
            // Recorded inside the handler, so it proves the frame was already shown and maximised
            // when the dialog appeared.
            frameShownFirst = shell->GetMainFrame()->IsShown() && shell->GetMainFrame()->IsMaximized();
            return wxID_CANCEL;
        }));
    EXPECT_TRUE(frameShownFirst);
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(Utf8(shell->GetMainFrame()->GetTitle()), "Merovane");

    // Each accepted choice of row kVolumeRatio makes a new task. Names are numbered 1 and 2 in
    // order, and the frame title becomes the shell name, a dash and the task name.
    for (const char* expected : {"装柜方案1", "装柜方案2"})
    {
        wxTEST_DIALOG(shell->OnFileNew(), CAnswerWith<CChooseModeDlg>([](CChooseModeDlg& dialog) {
                          dialog.GetList()->SelectRow(kVolumeRatio);
                          return wxID_OK;
                      }));
        wxDocument* current = Manager().GetCurrentDocument();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(Utf8(current->GetUserReadableName()), expected);
        EXPECT_EQ(TagOf(current), "VLRT");
        EXPECT_EQ(Utf8(shell->GetMainFrame()->GetTitle()), std::string("Merovane - ") + expected);
    }
    EXPECT_EQ(Documents().size(), 2u);
}

TEST_F(AppShellTest, ATaskFileArgumentOpensWithoutTheChooseModeDialog)
{
    const std::string path = MakeTaskFile("比例.pvf", kVolumeRatio);
    // Several names: the first counts.
    bool chooseModeShown = false;
    // The handler is Optional, so no failure is raised if the dialog never appears; the flag
    // records whether it did.
    wxTEST_DIALOG(
        {
            EXPECT_EQ(StartShell({path, user.File("other.pvf")}), CAppShell::StartResult::running);
            DrainEvents();
        },
        CAnswerWith<CChooseModeDlg>([&](CChooseModeDlg&) {
            chooseModeShown = true;
            return wxID_CANCEL;
        }).Optional());
    EXPECT_FALSE(chooseModeShown);
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(TagOf(Documents()[0]), "VLRT");
    // The document keeps the canonical form of the path it was opened with.
    EXPECT_EQ(Utf8(Documents()[0]->GetFilename()), GetCanonicalPath(path));
    EXPECT_TRUE(shell->GetMainFrame()->IsShown());
    EXPECT_TRUE(messages->GetRequests().empty());
}

TEST_F(AppShellTest, ACommandLineFileThatFailsItsCheckEndsTheStartButConfigIsWrittenBack)
{
    std::filesystem::create_directory(user.File("folder.pvf"));
    // Four header bytes followed by eleven characters make 15 bytes; the test expects 63119 for
    // this file, and 63118 for a missing path or a folder.
    std::ofstream(user.File("short.pvf"), std::ios::binary) << "PVF\x02" "0123456789a";  // 15 bytes
    struct Case
    {
        std::string file;
        int message;
    } cases[] = {{user.File("short.pvf"), 63119}, {user.File("missing.pvf"), 63118}, {user.File("folder.pvf"), 63118}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        // A file read at the start is written back by the exit routine, in its own form.
        std::ofstream(program.File("config.ini"), std::ios::binary) << "[Main]\nDBPath=Palvoriant.MDB\n";
        ScriptMessages({});
        EXPECT_EQ(StartShell({c.file}), CAppShell::StartResult::failed);
        EXPECT_EQ(MessageIds(), (std::vector<int>{c.message}));
        EXPECT_EQ(ReadProgramFile("config.ini"), kDefaultConfig);
        // Closing the shell runs the exit routine and clears the state before the next case.
        CloseShell();
    }
}

TEST_F(AppShellTest, AMissingConfigurationIsLocatedOrReplacedByTheDefaults)
{
    const std::string elsewhere = user.File("mine.ini");
    std::ofstream(elsewhere, std::ios::binary) << "[Algorithm]\r\nComputeLevel=3\r\n";
    std::filesystem::create_directory(user.File("folder.ini"));
    struct Case
    {
        const char* name;
        int answer;                                // to 63201
        std::optional<std::string> located;        // the file question's answer
        std::vector<int> expectedMessages;
        const char* computeLevel;
    } cases[] = {
        {"No", IDNO, std::nullopt, {63201, 63202}, "1"},
        {"Yes, Cancel", IDYES, std::nullopt, {63201}, "1"},
        {"Yes on a folder", IDYES, user.File("folder.ini"), {63201, 63202}, "1"},
        {"Yes on a good file", IDYES, elsewhere, {63201}, "3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(program.File("config.ini"));
        // The scripted answer goes to question 63201. With No, 63202 follows and the defaults are
        // used. With Yes, the queued file answer decides: no file (nullopt) or a good file ends
        // the questions, while a folder leads to 63202 and the defaults.
        ScriptMessages({c.answer});
        ScriptFiles();
        files->QueueAnswer(c.located);
        ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
        EXPECT_EQ(MessageIds(), c.expectedMessages);
        EXPECT_EQ(theConfig.GetValue("Algorithm", "ComputeLevel"), c.computeLevel);
        CloseShell();
        // The exit routine writes into the program folder the settings in use: the file that
        // was read, or the defaults, so that the next start does not ask again.
        const std::string written = ReadProgramFile("config.ini");
        // Only the line carrying the level is searched for, since the rest of the file depends on
        // which configuration was used.
        EXPECT_NE(written.find(std::string("ComputeLevel=") + c.computeLevel + "\r\n"), std::string::npos) << written;
    }
}

// A config.ini that is there but cannot be read is never replaced by the defaults: its
// catalogue path and the rest stay for the run that can read it. A setting the user changes
// is written all the same.
TEST_F(AppShellTest, AConfigurationThatCannotBeReadIsKeptUnlessASettingIsChanged)
{
    const std::string path = program.File("config.ini");
    const std::string mine = "[Main]\r\nDBPath=mine.MDB\r\n\r\n";
    struct Case
    {
        const char* name;
        bool changeASetting;
    } cases[] = {{"left alone", false}, {"a setting changed", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        std::ofstream(path, std::ios::binary) << mine;
        // With no permissions, an ordinary user cannot open the file; the ifstream probe that
        // follows tells whether this process can still read it.
        std::filesystem::permissions(path, std::filesystem::perms::none);
        const bool locked = !std::ifstream(path).is_open();
        if (!locked)
        {
            // Whoever may read every file (root) stands in a place that cannot be read instead:
            // a pipe, which the program never waits on.
            std::filesystem::remove(path);
            // The pipe replaces the file only when the probe succeeded, and the final check on
            // that branch confirms that the pipe is still there.
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }
        ScriptMessages({IDNO});
        ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
        // An unreadable file raises the same two messages as a missing one.
        EXPECT_EQ(MessageIds(), (std::vector<int>{63201, 63202}));
        if (c.changeASetting)
            wxTEST_DIALOG(shell->OnSettings(), CAnswerWith<CConfigDlg>([](CConfigDlg& dialog) {
                              TypeInto(dialog, CConfigDlg::kLevelId, "4");
                              return dialog.SaveValues() ? wxID_OK : wxID_CANCEL;
                          }));
        CloseShell();
        if (c.changeASetting)
        {
            EXPECT_NE(ReadProgramFile("config.ini").find("ComputeLevel=4\r\n"), std::string::npos);
            continue;
        }
        if (locked)
        {
            // Permissions are restored so that the unchanged content can be read back and compared
            // byte for byte.
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
            EXPECT_EQ(ReadProgramFile("config.ini"), mine);
        }
        else
        {
            EXPECT_TRUE(std::filesystem::is_fifo(path)) << "the pipe was replaced";
        }
    }
    // Left with owner permissions or as a pipe, the file is removed so that later tests start
    // without it.
    std::filesystem::remove(path);
}

// With no config.ini the start asks once: the exit routine writes the settings in use, and
// the next start reads them without a question. One that is there but cannot be read is kept
// as it is, and asked about again at every start; the print switch writes nothing.
TEST_F(AppShellTest, ConfigMissingIsWrittenAtExitSoTheQuestionComesOnce)
{
    const std::string path = program.File("config.ini");
    enum class Shape
    {
        missing,
        unreadable,
        missingUnderThePrintSwitch
    };
    struct Case
    {
        const char* name;
        Shape shape;
        std::vector<int> secondStartMessages;
    } cases[] = {
        {"missing", Shape::missing, {}},
        {"unreadable", Shape::unreadable, {63201, 63202}},
        {"missing, print switch", Shape::missingUnderThePrintSwitch, {63201, 63202}},
    };
    const std::string unreadable = "[Main]\r\nDBPath=mine.MDB\r\n\r\n";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        // A directory named config.ini cannot be opened as a file; the file inside it holds
        // content that must survive the run.
        if (c.shape == Shape::unreadable)
        {
            // A folder of that name is there and cannot be read as a file, by anyone.
            std::filesystem::create_directory(path);
            std::ofstream(path + "/inside", std::ios::binary) << unreadable;
        }
        ScriptMessages({IDNO});
        if (c.shape == Shape::missingUnderThePrintSwitch)
        {
            // Under the print switch, with no task file given, the start is expected to fail.
            EXPECT_EQ(StartShell({"-p"}), CAppShell::StartResult::failed);
        }
        else
        {
            ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
            EXPECT_EQ(MessageIds(), (std::vector<int>{63201, 63202}));
        }
        CloseShell();
        switch (c.shape)
        {
        case Shape::missing:
            // Only the missing case writes a file at exit, which is why its second start raises no
            // question.
            EXPECT_EQ(ReadProgramFile("config.ini"), kDefaultConfig);
            break;
        case Shape::unreadable:
            ASSERT_TRUE(std::filesystem::is_directory(path));
            EXPECT_EQ(ReadProgramFile("config.ini/inside"), unreadable);
            break;
        case Shape::missingUnderThePrintSwitch:
            EXPECT_FALSE(std::filesystem::exists(path));
            break;
        }

        ScriptMessages({IDNO});
        ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
        EXPECT_EQ(MessageIds(), c.secondStartMessages);
        // Every case sees the same catalogue path on its second start: the missing case reads it
        // from the file written at exit, and the others fall back to the defaults.
        EXPECT_EQ(theConfig.GetValue("Main", "DBPath"), "Palvoriant.MDB");
        CloseShell();
        // remove_all also deletes the directory, and the file inside it, left by the unreadable
        // case.
        std::filesystem::remove_all(path);
    }
}

namespace
{
// A start that asks 63192: the answer, how the start ends and the messages shown.
struct CDatabaseQuestionCase
{
    const char* name;
    int answer;  // to 63192
    CAppShell::StartResult result;
    std::vector<int> expectedMessages;
};
}  // namespace

TEST_F(AppShellTest, AFailedConnectionAsksForTheSettings)
{
    const CDatabaseQuestionCase cases[] = {
        {"No", IDNO, CAppShell::StartResult::failed, {63192, 63207}},
        {"Yes", IDYES, CAppShell::StartResult::running, {63192}},
    };
    for (const CDatabaseQuestionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The path contains a semicolon; the question text is expected to name that as the cause.
        WriteConfig({"[Main]", "DBPath=a;b"});
        ScriptMessages({c.answer});
        shell = std::make_unique<CAppShell>(std::vector<std::string>{}, program.Path(), user.File("Merovane"));
        CAppShell::StartResult result = CAppShell::StartResult::failed;
        wxTEST_DIALOG(
            {
                result = shell->Start();
                DrainEvents();
            },
            CAnswerWith<CConfigDlg>([](CConfigDlg& dialog) {
                TypeInto(dialog, CConfigDlg::kPathId, "Palvoriant.MDB");
                return dialog.SaveValues() ? wxID_OK : wxID_CANCEL;
            }).Optional(),
            CAnswerWith<CChooseModeDlg>([](CChooseModeDlg&) { return wxID_CANCEL; }).Optional());
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(MessageIds(), c.expectedMessages);
        // One question: the refused path's cause stands in it.
        EXPECT_NE(messages->GetRequests()[0].text.find("数据库路径中不能有分号"), std::string::npos)
            << messages->GetRequests()[0].text;
        CloseShell();
        // In both cases the exit routine writes config.ini back with a Main section holding a
        // catalogue path.
        EXPECT_NE(ReadProgramFile("config.ini").find("[Main]\r\nDBPath="), std::string::npos);
    }
}

TEST_F(AppShellTest, AFileThatIsNoCatalogueAsksForTheSettingsNamingTheFileAndTheCause)
{
    // 64 KiB of random bytes where the catalogue should be: the driver opens it without a word.
    const std::string damaged = program.File("Palvoriant.MDB");
    std::string noise(64 * 1024, '\0');
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(30);
    for (char& byte : noise)
        byte = static_cast<char>(random());
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << noise;
    CTempFolder elsewhere;
    const std::string good = MakeCatalogue(elsewhere, {SchemaScript()}, "good.db");

    const CDatabaseQuestionCase cases[] = {
        {"No", IDNO, CAppShell::StartResult::failed, {63192, 63207}},
        {"Yes", IDYES, CAppShell::StartResult::running, {63192}},
    };
    for (const CDatabaseQuestionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteConfig({"[Main]", "DBPath=Palvoriant.MDB"});
        ScriptMessages({c.answer});
        shell = std::make_unique<CAppShell>(std::vector<std::string>{}, program.Path(), user.File("Merovane"));
        CAppShell::StartResult result = CAppShell::StartResult::failed;
        int settingsShown = 0;
        bool openWhileAsked = false;
        wxTEST_DIALOG(
            {
                result = shell->Start();
                DrainEvents();
            },
            CAnswerWith<CConfigDlg>([&](CConfigDlg& dialog) {
                ++settingsShown;
                // Read inside the handler: the damaged file must already be closed when the
                // settings dialog appears.
                openWhileAsked = theDatabase.IsOpen();
                TypeInto(dialog, CConfigDlg::kPathId, good);
                return dialog.SaveValues() ? wxID_OK : wxID_CANCEL;
            }).Optional(),
            CAnswerWith<CChooseModeDlg>([](CChooseModeDlg&) { return wxID_CANCEL; }).Optional());
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(MessageIds(), c.expectedMessages);
        const MessageRequest& question = messages->GetRequests()[0];
        EXPECT_EQ(question.buttons, MessageButtons::yesNo);
        EXPECT_NE(question.text.find(damaged), std::string::npos) << question.text;
        EXPECT_NE(question.text.find("不合法的数据库文件或不合适的版本。"), std::string::npos) << question.text;
        EXPECT_NE(question.text.find("无法连接数据库文件，要修改配置信息，定位数据库文件吗？"), std::string::npos);
        // The settings dialog is shown exactly once after Yes and never after No.
        EXPECT_EQ(settingsShown, c.answer == IDYES ? 1 : 0);
        EXPECT_FALSE(openWhileAsked) << "a file that fails the check is not kept open in the settings";
        EXPECT_EQ(theDatabase.IsOpen(), c.answer == IDYES);
        CloseShell();
        EXPECT_EQ(ReadProgramFile("Palvoriant.MDB"), noise) << "the damaged file is left as it was";
    }
}

// The ways a task file reaches the opening routine.
enum class Route { fileOpen, recentList, drop, commandLine, quotedName };

const char* NameOf(Route route)
{
    switch (route)
    {
    case Route::fileOpen: return "File Open";
    case Route::recentList: return "recent list";
    case Route::drop: return "drop";
    case Route::commandLine: return "command line";
    case Route::quotedName: return "quoted name";
    }
    // Reached only for a value outside the five enumerators.
    return "";
}

TEST_F(AppShellTest, EveryRouteOpensThroughOneRoutineAndASecondOpenGivesTheOpenDocument)
{
    const std::string path = MakeTaskFile("体积.pvf", kVolumeRatio);
    for (Route route : {Route::fileOpen, Route::recentList, Route::drop, Route::commandLine, Route::quotedName})
    {
        SCOPED_TRACE(NameOf(route));
        ScriptMessages({});
        ScriptFiles();
        // The recent list holds the file from an earlier run.
        {
            // The settings object writes its file when it goes out of scope, so the entry is on
            // disk before the shell starts.
            wxFileConfig settings(wxString(), wxString(), wxString::FromUTF8(user.File("Merovane")), wxString(),
                                  wxCONFIG_USE_LOCAL_FILE);
            settings.Write(wxASCII_STR("/Recent File List/File1"), wxString::FromUTF8(path));
        }
        // The command-line route opens the file during the start itself, so the first open() call
        // below is skipped for it.
        ASSERT_EQ(StartShell(route == Route::commandLine ? std::vector<std::string>{path} : std::vector<std::string>{}),
                  CAppShell::StartResult::running);
        auto open = [&] {
            switch (route)
            {
            case Route::fileOpen:
                files->QueueAnswer(path);
                shell->OnFileOpen();
                break;
            case Route::recentList:
            {
                wxCommandEvent command(wxEVT_MENU, MenuCommandId(MenuCommand::kRecentFile1));
                shell->GetMainFrame()->ProcessWindowEvent(command);
                break;
            }
            case Route::drop:
            {
                // The event owns the names.
                wxDropFilesEvent drop(wxEVT_DROP_FILES, 1, new wxString[1]{wxString::FromUTF8(path)});
                shell->GetMainFrame()->ProcessWindowEvent(drop);
                break;
            }
            case Route::commandLine:
                Manager().OpenDocumentFile(wxString::FromUTF8(path));
                break;
            case Route::quotedName:
                // A name wrapped in double quotes must resolve to the same file, and so to the
                // same open document.
                Manager().OpenDocumentFile(wxString::FromUTF8("\"" + path + "\""));
                break;
            }
        };
        if (route != Route::commandLine)
            open();
        ASSERT_EQ(Documents().size(), 1u);
        wxDocument* first = Documents()[0];
        EXPECT_EQ(TagOf(first), "VLRT");
        EXPECT_TRUE(messages->GetRequests().empty());
        // The number of top-level windows is recorded so that the second open can be shown to make
        // none.
        const std::size_t windows = wxTopLevelWindows.size();

        open();
        // A second open of the same file only raises 63117; it adds no document and no window, and
        // OpenDocumentFile returns the document already open.
        EXPECT_EQ(MessageIds(), std::vector<int>{63117});
        EXPECT_EQ(Documents(), std::vector<wxDocument*>{first});
        EXPECT_EQ(wxTopLevelWindows.size(), windows);
        EXPECT_EQ(Manager().OpenDocumentFile(wxString::FromUTF8(path)), first);
        CloseShell();
    }
}

TEST_F(AppShellTest, FilesThatFailTheCheckOpenNothing)
{
    const std::string baseTag = user.File("base.pvf");
    {
        std::ofstream out(baseTag, std::ios::binary);
        // The length is given explicitly because the literal holds NUL bytes, where operator<<
        // would stop at the first one; the test expects 63119 for this 16-byte header.
        out.write("PVF\x02\0\0\0\0PVDC\0\0\0\0", 16);
    }
    std::filesystem::create_directory(user.File("folder.pvf"));
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    struct Case
    {
        std::string path;
        int message;
    } cases[] = {{baseTag, 63119}, {user.File("folder.pvf"), 63118}, {user.File("missing.pvf"), 63118}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        ScriptMessages({});
        EXPECT_EQ(Manager().OpenDocumentFile(wxString::FromUTF8(c.path)), nullptr);
        EXPECT_EQ(MessageIds(), std::vector<int>{c.message});
        EXPECT_TRUE(Documents().empty());
    }
}

// A file with a good header and damaged members: the window of the task shown stays as it was,
// its commands on; no window of the damaged file is made, even for a moment.
TEST_F(AppShellTest, ADamagedFileLeavesTheShownTaskAsItWas)
{
    const std::string whole = MakeTaskFile("完整.pvf", 0);
    const std::string damaged = user.File("damaged.pvf");
    {
        std::ifstream in(whole, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The header and half of the members.
        ASSERT_GT(bytes.size(), 17u);
        std::ofstream(damaged, std::ios::binary) << bytes.substr(0, 16 + (bytes.size() - 16) / 2);
    }
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    wxDocument* shownTask = Manager().NewTask(0);
    ASSERT_NE(shownTask, nullptr);
    ASSERT_TRUE(WaitForTaskShown(*shell->GetMainFrame(), *shownTask));
    wxView* shownView = Manager().GetCurrentView();
    ASSERT_NE(shownView, nullptr);
    const wxString title = shell->GetMainFrame()->GetTitle();
    const std::size_t taskWindows = shell->GetMainFrame()->GetClientWindow()->GetChildren().size();

    ScriptMessages({});
    EXPECT_EQ(Manager().OpenDocumentFile(wxString::FromUTF8(damaged)), nullptr);
    EXPECT_EQ(MessageIds(), std::vector<int>{61728});
    // Checked before any idle pass, so a task window made and then destroyed during the failed
    // open would still be caught here.
    EXPECT_EQ(shell->GetMainFrame()->GetClientWindow()->GetChildren().size(), taskWindows);
    // After idle events have run, the earlier view must still be current and the title unchanged.
    Settle(200);
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Manager().GetCurrentView(), shownView);
    EXPECT_EQ(shell->GetMainFrame()->GetTitle(), title);
    for (int command : {MenuCommand::kFileSave, MenuCommand::kFileSaveAs, MenuCommand::kFileClose})
    {
        wxUpdateUIEvent update(MenuCommandId(command));
        update.SetEventObject(shell->GetMainFrame());
        shell->GetMainFrame()->ProcessWindowEvent(update);
        EXPECT_TRUE(update.GetEnabled()) << command;
    }
    // The failed file must not have been put first in the recent list.
    EXPECT_TRUE(Manager().GetRecentFiles().empty() || Manager().GetRecentFiles()[0] != wxString::FromUTF8(damaged));
}

TEST_F(AppShellTest, AFailingRecentEntryLeavesTheListAndSeveralDroppedFilesEachOpen)
{
    const std::string first = MakeTaskFile("一.pvf", 0);
    const std::string second = MakeTaskFile("二.pvf", 3);
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    // A path that does not exist, put into the history so that the first recent command fails.
    Manager().AddFileToHistory(wxString::FromUTF8(user.File("gone.pvf")));
    wxCommandEvent command(wxEVT_MENU, MenuCommandId(MenuCommand::kRecentFile1));
    shell->GetMainFrame()->ProcessWindowEvent(command);
    EXPECT_EQ(MessageIds(), std::vector<int>{63118});
    // The failing entry is dropped, so the list that held only that entry is empty.
    EXPECT_TRUE(Manager().GetRecentFiles().empty());

    // The event takes ownership of the array. Both files open in drop order: kind 0 gives tag MBMC
    // and kind 3 gives MBLF.
    wxDropFilesEvent drop(wxEVT_DROP_FILES, 2, new wxString[2]{wxString::FromUTF8(first), wxString::FromUTF8(second)});
    shell->GetMainFrame()->ProcessWindowEvent(drop);
    ASSERT_EQ(Documents().size(), 2u);
    EXPECT_EQ(TagOf(Documents()[0]), "MBMC");
    EXPECT_EQ(TagOf(Documents()[1]), "MBLF");
}

TEST_F(AppShellTest, TheMenusFollowTheKindAndTaskCommandsAreOffWithoutATask)
{
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    CMainFrame& frame = *shell->GetMainFrame();
    const wxMenuBar* mainMenu = frame.GetMenuBar();
    ASSERT_NE(mainMenu, nullptr);
    // Without a task the main frame has three menus, with printer setup but no Solve.
    EXPECT_EQ(mainMenu->GetMenuCount(), 3u);
    EXPECT_NE(mainMenu->FindItem(MenuCommandId(MenuCommand::kPrintSetup)), nullptr);
    EXPECT_EQ(mainMenu->FindItem(MenuCommandId(MenuCommand::kSolve)), nullptr);

    wxToolBar* toolBar = frame.GetToolBar();
    // Runs the update-UI handlers now rather than on idle, so the enabled states read below are
    // current.
    toolBar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    for (int command : {MenuCommand::kFileSave, MenuCommand::kPrint, MenuCommand::kPrintPreview, MenuCommand::kSolve})
        EXPECT_FALSE(toolBar->GetToolEnabled(MenuCommandId(command))) << command;
    for (int command : {MenuCommand::kFileNew, MenuCommand::kFileOpen, MenuCommand::kAbout})
        EXPECT_TRUE(toolBar->GetToolEnabled(MenuCommandId(command))) << command;

    // Prompts go to the status bar, tool tips are the text after the line break.
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, MenuCommandId(MenuCommand::kFileNew));
    highlight.SetEventObject(&frame);
    frame.ProcessWindowEvent(highlight);
    EXPECT_EQ(Utf8(frame.GetStatusBar()->GetStatusText(0)), "建立新的装柜方案");
    EXPECT_EQ(Utf8(toolBar->FindById(MenuCommandId(MenuCommand::kSolve))->GetShortHelp()), "求解");
    EXPECT_EQ(Utf8(toolBar->FindById(MenuCommandId(MenuCommand::kSolve))->GetLongHelp()), "求解装柜方案");

    // One menu per kind; only many goods and open quantity import from Excel.
    const bool hasImport[] = {true, false, false, true};
    for (int kind = 0; kind < 4; ++kind)
    {
        SCOPED_TRACE(kind);
        wxDocument* document = Manager().NewTask(kind);
        ASSERT_NE(document, nullptr);
        wxFrame* taskFrame = dynamic_cast<wxFrame*>(document->GetFirstView()->GetFrame());
        ASSERT_NE(taskFrame, nullptr);
        const wxMenuBar* menu = taskFrame->GetMenuBar();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetMenuCount(), 7u);
        EXPECT_EQ(menu->FindItem(MenuCommandId(MenuCommand::kExcelImport)) != nullptr, hasImport[kind]);
        EXPECT_NE(menu->FindItem(MenuCommandId(MenuCommand::kExcelExport)), nullptr);
        EXPECT_NE(menu->FindItem(MenuCommandId(MenuCommand::kSolve)), nullptr);
    }
    toolBar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    // Once a task is current, Solve and Save are enabled on the main toolbar.
    EXPECT_TRUE(toolBar->GetToolEnabled(MenuCommandId(MenuCommand::kSolve)));
    EXPECT_TRUE(toolBar->GetToolEnabled(MenuCommandId(MenuCommand::kFileSave)));
}

TEST_F(AppShellTest, ShutDownAsksForModifiedTasksThenStoresConfigAndRecentFiles)
{
    const std::string path = MakeTaskFile("多货.pvf", 0);
    const auto writtenAt = [&] { return std::filesystem::last_write_time(path); };
    struct Case
    {
        const char* name;
        int answer;
        bool closes;
        bool saved;
    } cases[] = {{"Yes", IDYES, true, true}, {"No", IDNO, true, false}, {"Cancel", IDCANCEL, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The timestamp is moved an hour back so that a save surely changes it, whatever the file
        // system's time resolution.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        const auto before = writtenAt();
        ASSERT_EQ(StartShell({path}), CAppShell::StartResult::running);
        wxDocument* document = Documents().at(0);
        document->Modify(true);
        ScriptMessages({c.answer});
        // Yes saves and closes, No closes without saving, and Cancel keeps the shell running with
        // the document still modified and the catalogue still open.
        EXPECT_EQ(shell->Close(), c.closes);
        EXPECT_EQ(MessageIds(), std::vector<int>{63291});
        EXPECT_EQ(messages->GetRequests()[0].text, "是否保存对“多货.pvf”的修改？");
        EXPECT_EQ(writtenAt() != before, c.saved);
        if (!c.closes)
        {
            EXPECT_EQ(Documents(), std::vector<wxDocument*>{document});
            EXPECT_TRUE(document->IsModified());
            EXPECT_TRUE(theDatabase.IsOpen());
        }
        else
        {
            EXPECT_FALSE(theDatabase.IsOpen());
        }
        CloseShell();
    }
}

TEST_F(AppShellTest, AFailedSaveKeepsTheTaskOpenAndModified)
{
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    wxDocument* document = Manager().NewTask(0);
    ASSERT_NE(document, nullptr);
    document->Modify(true);
    ScriptMessages({IDYES});
    // The save target lies in a folder that does not exist, so the save after Yes fails and Close
    // returns false.
    files->QueueAnswer(user.File("no-such-folder/任务.pvf"));
    EXPECT_FALSE(shell->Close());
    EXPECT_EQ(MessageIds(), (std::vector<int>{63291, 63292}));
    // The message names the file and the system's reason.
    EXPECT_EQ(messages->GetRequests()[1].text,
              "保存文件失败。\n文件：" + user.File("no-such-folder/任务.pvf") + "（" + std::strerror(ENOENT) + "）");
    EXPECT_EQ(Documents(), std::vector<wxDocument*>{document});
    EXPECT_TRUE(document->IsModified());
}

TEST_F(AppShellTest, TheRecentFilesAreStoredAsFile1ToFile4AndShownByTheNextStart)
{
    std::vector<std::string> paths;
    // Five files of kinds 0, 1, 2, 3 and 0, so the list of four must drop the oldest.
    for (int i = 0; i < 5; ++i)
        paths.push_back(GetCanonicalPath(MakeTaskFile("任务" + std::to_string(i) + ".pvf", i % 4)));
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    for (const std::string& path : paths)
        ASSERT_NE(Manager().OpenDocumentFile(wxString::FromUTF8(path)), nullptr);
    CloseShell();

    wxFileConfig settings(wxString(), wxString(), wxString::FromUTF8(user.File("Merovane")), wxString(),
                          wxCONFIG_USE_LOCAL_FILE);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Utf8(settings.Read(wxString::Format(wxASCII_STR("/Recent File List/File%d"), i))),
                  paths[static_cast<std::size_t>(5 - i)]);
    EXPECT_FALSE(settings.HasEntry(wxASCII_STR("/Recent File List/File5")));

    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    const wxMenuItem* newest = shell->GetMainFrame()->GetMenuBar()->FindItem(MenuCommandId(MenuCommand::kRecentFile1));
    ASSERT_NE(newest, nullptr);
    // On the next start the first recent-file item names the newest file.
    EXPECT_NE(Utf8(newest->GetItemLabelText()).find("任务4.pvf"), std::string::npos);
}

TEST_F(AppShellTest, SettingsWriteConfigAtOnceAndCancelChangesNothing)
{
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    const auto setLevel = [](const char* level, int result) {
        return CAnswerWith<CConfigDlg>([=](CConfigDlg& dialog) {
            TypeInto(dialog, CConfigDlg::kLevelId, level);
            return dialog.SaveValues() ? result : wxID_CANCEL;
        });
    };
    wxTEST_DIALOG(shell->OnSettings(), setLevel("4", wxID_OK));
    // An accepted settings dialog writes config.ini at once, without waiting for the exit routine.
    EXPECT_NE(ReadProgramFile("config.ini").find("ComputeLevel=4\r\n"), std::string::npos);

    wxTEST_DIALOG(shell->OnSettings(), CAnswerWith<CConfigDlg>([](CConfigDlg& dialog) {
                      TypeInto(dialog, CConfigDlg::kLevelId, "2");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(theConfig.GetValue("Algorithm", "ComputeLevel"), "4");

    std::filesystem::remove(program.File("config.ini"));
    // A directory in place of config.ini makes the next write fail with 63204, yet the new level
    // is still kept in memory.
    std::filesystem::create_directory(program.File("config.ini"));
    wxTEST_DIALOG(shell->OnSettings(), setLevel("5", wxID_OK));
    EXPECT_EQ(MessageIds(), std::vector<int>{63204});
    EXPECT_EQ(theConfig.GetValue("Algorithm", "ComputeLevel"), "5");
    std::filesystem::remove(program.File("config.ini"));
}

TEST_F(AppShellTest, DialogsOverTheFrameAndATaskWindowAsATab)
{
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    CMainFrame& frame = *shell->GetMainFrame();
    SettleAfterFirstShow();
    ShotPath();
    std::vector<CTaskKindChoice> kinds;
    for (CTaskDocTemplate* kind : Manager().GetTaskTemplates())
        kinds.push_back({kind->GetDocumentName(), kind->GetDescription()});
    {
        CChooseModeDlg dialog(&frame, kinds);
        RunModal(dialog, [&] {
            WaitFor([&] { return dialog.GetBrowser()->IsPageLoaded(); }, kPageLoadLimit);
            Settle(300);
            SaveWindowPng(frame, ShotPath() + "main-frame-choose-mode.png");
        });
    }
    {
        CConfigDlg dialog(theConfig, shell->GetProgramDir(), &frame);
        RunModal(dialog, [&] { SaveWindowPng(dialog, ShotPath() + "settings-dialog.png"); });
    }
    wxDocument* newTask = Manager().NewTask(kVolumeRatio);
    ASSERT_NE(newTask, nullptr);
    ASSERT_TRUE(WaitForTaskShown(frame, *newTask));
    SettleAfterFirstShow();
    SaveWindowPng(frame, ShotPath() + "main-frame-task.png");
    // The task window is a tab of the main frame, with its kind's menu and the bar at a quarter.
    wxDocument* task = Manager().GetCurrentDocument();
    ASSERT_NE(task, nullptr);
    auto view = dynamic_cast<CLoadTaskView*>(task->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetFrame()->IsShownOnScreen());
    const int width = view->GetPanel()->GetClientSize().x;
    // The split bar sits a quarter of the way across the panel width less 8, moved back 4: a width
    // of 808 gives (808 - 8) / 4 - 4 = 196, within 1.
    EXPECT_NEAR(view->GetSplitBar()->GetPosition().x, (width - 8) / 4 - 4, 1);
}

TEST_F(AppShellTest, NewTasksAreNumberedAcrossTheKindsSoTheirTabsDiffer)
{
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    std::vector<std::string> names;
    std::vector<std::string> tabs;
    // Kinds in mixed order, the first repeated at the end, still get consecutive numbers 1 to 5,
    // and each tab label equals its task name.
    for (int kind : {kVolumeRatio, 0, 1, 3, kVolumeRatio})
    {
        wxDocument* task = Manager().NewTask(kind);
        ASSERT_NE(task, nullptr);
        names.push_back(Utf8(task->GetUserReadableName()));
        tabs.push_back(Utf8(task->GetFirstView()->GetFrame()->GetLabel()));
    }
    const std::vector<std::string> expected = {"装柜方案1", "装柜方案2", "装柜方案3", "装柜方案4", "装柜方案5"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(tabs, expected);
}

// The program itself, copied with its catalogue and config.ini into a folder of its own.
TEST(RealProgram, PrintsATaskFileAndLeavesConfigAndTheRecentFilesAsTheyWere)
{
    namespace fs = std::filesystem;
    // The program lies deeper than 256 characters: it still finds its folder, its catalogue and
    // config.ini there.
    CTempFolder root;
    fs::path deep = root.Path();
    // Eight components of 40 characters add more than 320 characters to the temporary root.
    for (int i = 0; i < 8; ++i)
        deep /= std::string(40, static_cast<char>('a' + i));
    fs::create_directories(deep);
    ASSERT_GT(deep.string().size(), 256u);
    // Offers the same Path and File calls as the fixture's folders, for the deep folder.
    struct CDeepFolder
    {
        std::string path;
        const std::string& Path() const { return path; }
        std::string File(const std::string& name) const { return path + "/" + name; }
    } folder{deep.string()};
    const std::string program = GetModuleDir() + "merovane";
    ASSERT_TRUE(fs::exists(program));
    fs::copy_file(program, folder.File("merovane"));
    std::string error;
    ASSERT_TRUE(CreateCatalogueFile(folder.File("Palvoriant.MDB"), {SchemaScript()}, error)) << error;
    std::ofstream(folder.File("config.ini"), std::ios::binary) << "[Main]\nDBPath=Palvoriant.MDB\n";
    const std::string task = folder.File("task.pvf");
    // A task file of kind 0 for the program to print.
    GetTaskKinds()[0].create()->SaveFile(task);
    // A window of the program beside it keeps its own recent list.
    const std::string settingsPath = folder.File(".config/Palvoriant 2.0/Merovane");
    fs::create_directories(fs::path(settingsPath).parent_path());
    std::ofstream(settingsPath, std::ios::binary) << "[Recent File List]\nFile1=/elsewhere/other.pvf\n";

    // Unsetting XDG_CONFIG_HOME and setting HOME to the folder makes the program resolve its
    // settings under the folder's .config directory; all output is discarded.
    const std::string command = "cd '" + folder.Path() + "' && env -u XDG_CONFIG_HOME HOME='" + folder.Path() +
                                "' ./merovane -p task.pvf >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A run that is killed by a signal fails here, before the exit code is read.
    ASSERT_TRUE(WIFEXITED(status));
    // Without a printer nothing can be printed and the program fails; the exit routine runs all
    // the same.
    EXPECT_EQ(WEXITSTATUS(status), IsPrinterAvailable() ? 0 : 1);

    // The print switch writes no settings: two runs at once, or one beside a window of the
    // program, do not write over each other's.
    std::ifstream config(folder.File("config.ini"), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(config)), std::istreambuf_iterator<char>());
    // Byte for byte the same, LF line ends included, unlike an interactive run, which writes the
    // file back in its own form.
    EXPECT_EQ(written, "[Main]\nDBPath=Palvoriant.MDB\n");
    std::ifstream settings(settingsPath, std::ios::binary);
    const std::string recent((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_EQ(recent, "[Recent File List]\nFile1=/elsewhere/other.pvf\n");

    // Without a display it says so and fails.
    const std::string headless = "cd '" + folder.Path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY HOME='" +
                                 folder.Path() + "' ./merovane >/dev/null 2>&1";
    const int headlessStatus = std::system(headless.c_str());
    ASSERT_TRUE(WIFEXITED(headlessStatus));
    EXPECT_NE(WEXITSTATUS(headlessStatus), 0);
}

TEST_F(AppShellTest, ATaskWindowsMenuPromptsShowInTheMainStatusBar)
{
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    CMainFrame& frame = *shell->GetMainFrame();
    SettleAfterFirstShow();
    // A task with a plan on its plan page: the view and export commands are on.
    wxDocument* document = Manager().NewTask(0);
    ASSERT_NE(document, nullptr);
    auto view = dynamic_cast<CModeView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    const CBoxData goods = MakeFullGoods("纸箱", 500, 400, 300);
    // A result of one block of two by two by two cartons in a container, so that the plan page has
    // something to show and the plan commands are enabled.
    view->GetTask()->GetResults().Add(MakeResult(MakeContainer("柜", 5898, 2352, 2393), {Block(goods, 2, 2, 2, 0, 0, 0)}));
    view->RefreshAll();
    view->GetTree()->SelectItem(view->GetTree()->FindRoot(kPlanRootNode));
    ASSERT_NE(view->GetPlanPage()->GetShownResult(), nullptr);
    ASSERT_TRUE(WaitForTaskShown(frame, *document));

    // The walks below drive this frame's menus but read the prompts from the main frame's status
    // bar.
    auto& taskFrame = dynamic_cast<wxFrame&>(*view->GetFrame());
    wxMenu& plan = *taskFrame.GetMenuBar()->GetMenu(2);
    struct Step
    {
        int key;
        int item;
        const char* prompt;
    };
    struct Walk
    {
        int menu;  // opened from the first menu by the arrow keys
        std::vector<Step> steps;
    };
    // A submenu's own item has no prompt. Once an item is highlighted, moving to the next menu
    // highlights that menu's first item.
    const int straight = plan.FindItemByPosition(0)->GetId();
    const int oblique = plan.FindItemByPosition(1)->GetId();
    const Walk walks[] = {
        {0,
         {{WXK_DOWN, MenuCommandId(MenuCommand::kFileNew), "建立新的装柜方案"},
          {WXK_RIGHT, MenuCommandId(MenuCommand::kSolve), "求解装柜方案"},
          {WXK_RIGHT, straight, ""},
          {WXK_RIGHT, MenuCommandId(32809), "前视图"},
          {WXK_DOWN, MenuCommandId(32815), "后视图"}}},
        {2, {{WXK_DOWN, straight, ""}, {WXK_DOWN, oblique, ""}, {WXK_RIGHT, MenuCommandId(32817), "前右视图"}}},
        {2,
         {{WXK_DOWN, straight, ""},
          {WXK_DOWN, oblique, ""},
          {WXK_DOWN, plan.FindItemByPosition(2)->GetId(), ""},
          {WXK_RIGHT, MenuCommandId(32826), "导出到图片文件"},
          {WXK_DOWN, MenuCommandId(32827), "导出到剪贴板"}}},
    };
    CMenuKeys keys(taskFrame);
    for (const Walk& walk : walks)
    {
        // walk.menu counts steps right from the first menu, so 2 opens the third menu, the one
        // held in plan.
        ASSERT_TRUE(keys.OpenMenu(walk.menu, *taskFrame.GetMenuBar()->GetMenu(walk.menu)));
        for (const Step& step : walk.steps)
        {
            SCOPED_TRACE(step.prompt);
            ASSERT_TRUE(keys.Press(step.key, step.item));
            // The status text is awaited, since the prompt may arrive after the highlight event.
            EXPECT_TRUE(WaitFor([&] { return Utf8(frame.GetStatusBar()->GetStatusText(0)) == step.prompt; }))
                << Utf8(frame.GetStatusBar()->GetStatusText(0));
        }
        SaveWindowPng(frame, ShotPath() + "task-menu-prompt-" + std::to_string(walk.menu) + ".png");
        // All menus are closed between walks so that the next F10 starts from the menu bar.
        keys.CloseAll();
    }
}

TEST_F(AppShellTest, TheWindowMenuOffersNoArrangingOfTabs)
{
    ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    SettleAfterFirstShow();
    wxDocument* document = Manager().NewTask(0);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(WaitForTaskShown(*shell->GetMainFrame(), *document));
    auto& taskFrame = dynamic_cast<wxFrame&>(*document->GetFirstView()->GetFrame());
    wxMenuBar& bar = *taskFrame.GetMenuBar();
    wxMenu* windowMenu = bar.GetMenu(5);
    ASSERT_EQ(Utf8(bar.GetMenuLabelText(5)), "窗口");
    // 窗口 is second from the right: two steps left of the first menu.
    CMenuKeys keys(taskFrame);
    // From the first of the seven menus, one step left wraps to index 6 and a second reaches index
    // 5, the one checked above.
    ASSERT_TRUE(keys.OpenMenu(-2, *windowMenu));
    SaveWindowPng(*shell->GetMainFrame(), ShotPath() + "task-window-menu.png");
    for (int command : {MenuCommand::kCascade, MenuCommand::kTileHorizontal, MenuCommand::kTileVertical,
                        MenuCommand::kArrangeIcons})
    {
        const wxMenuItem* item = windowMenu->FindItem(MenuCommandId(command));
        ASSERT_NE(item, nullptr) << command;
        // The arranging commands are present but disabled; the first item of the menu stays
        // enabled.
        EXPECT_FALSE(item->IsEnabled()) << command;
    }
    EXPECT_TRUE(windowMenu->FindItemByPosition(0)->IsEnabled());
}
