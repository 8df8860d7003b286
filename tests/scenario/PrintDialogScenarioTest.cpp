// The print dialog as a new user meets it: a fresh HOME and a print server whose default queue
// is set (lpadmin -d). The dialog starts on that queue, and printing to a file proposes a PDF
// named after the task in the folder of the last PDF printed.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PrivatePrintQueue.h"
#include "ScenarioSession.h"
#include "SolvedTask.h"
#include "platform/MessageHook.h"
#include "support/ScriptedMessageHook.h"
#include "tasks/IniFile.h"
#include "tasks/LoadTaskDoc.h"
#include "tasks/TaskFileOpen.h"

namespace
{
namespace fs = std::filesystem;

constexpr const char* kTitle = "Merovane - solved.pvf";


class PrintDialogScenarioTest : public testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(NoisyLinesBesideThePrintDialog(session), std::vector<std::string>{}); }

    // The program on the solved task's plan page (装柜方案, the tree's last item), with the
    // configuration spoiled as the test needs before it starts.
    bool OpenOnPlanPage(const std::string& task, const std::function<void()>& spoil)
    {
        return session.StartSpoiled(spoil, {task}) && session.ShowPlanPage(kTitle, task);
    }

    // The toolbar's 打印: the print dialog's window once it lists the queue.
    std::optional<std::string> OpenThePrintDialog()
    {
        const std::optional<CControl> print = session.WaitForControl(kTitle, "push button", "打印");
        if (!print)
            return std::nullopt;
        session.Click(*print);
        std::optional<std::string> dialog;
        WaitUntil(
            [&] {
                for (const std::string& window : session.WindowNames())
                    if (!window.empty() && window != kTitle &&
                        FindControl(session.Controls(window), "table cell", kPrivateQueue))
                    {
                        dialog = window;
                        return true;
                    }
                return false;
            },
            30000);
        return dialog;
    }

    CPrivatePrintServer server;
    CScenarioSession session;
};

// The first print dialog of a fresh HOME starts on the default queue, also after Print Setup
// (which formats for any printer, and left the dialog with no printer chosen): its Print can be
// pressed at once, and pressing it prints there.
TEST_F(PrintDialogScenarioTest, TheFirstPrintDialogStartsOnTheDefaultPrinter)
{
    ASSERT_TRUE(server.Start());
    const std::string task = session.File("home/solved.pvf");
    ASSERT_TRUE(SaveSolvedSampleTask(task));
    ASSERT_TRUE(OpenOnPlanPage(task, [] {})) << "no plan page";
    ASSERT_TRUE(ApplyLandscapeSetup(session, kTitle)) << "no page setup";

    const std::optional<std::string> dialog = OpenThePrintDialog();
    ASSERT_TRUE(dialog.has_value()) << "no print dialog";
    const auto printEnabled = [&] {
        return AccessibleControls::IsEnabled("merovane", *dialog, "push button", "打印(P)") ||
               AccessibleControls::IsEnabled("merovane", *dialog, "push button", "Print");
    };
    EXPECT_TRUE(WaitUntil(printEnabled, 20000)) << "打印 stays grey";
    session.Shot("print-dialog");
    const std::optional<CControl> printNow =
        FindNamedControl(session.Controls(*dialog), "push button", "Print", "打印(P)");
    ASSERT_TRUE(printNow.has_value());
    session.Click(*printNow);
    EXPECT_TRUE(session.WaitForNoWindow(*dialog, 20000));
    EXPECT_GT(PrintedPages(server.OutputPdf()), 0) << "no job reached the default queue";
}
// The file 打印到文件 proposes: the file button's text, once the file printer is picked.
std::string ProposedFile(CScenarioSession& session, const std::string& dialog)
{
    const std::vector<CControl> controls = session.Controls(dialog);
    const std::optional<CControl> label = FindNamedControl(controls, "label", "File:", "文件(_F)：");
    std::optional<CControl> button;
    for (const CControl& control : controls)
        if (control.role == "push button" && label && control.rect.y == label->rect.y)
            button = control;
    return button ? button->name : std::string();
}

// 打印到文件 proposes a PDF named after the task, first in the folder of the last PDF printed
// (kept from an earlier run), then, once the user has printed into another folder, in that one.
TEST_F(PrintDialogScenarioTest, PrintingToAFileProposesTheTasksNameInTheLastPdfFolder)
{
    ASSERT_TRUE(server.Start());
    const std::string task = session.File("home/solved.pvf");
    ASSERT_TRUE(SaveSolvedSampleTask(task));
    const std::string kept = session.File("home/pdfs");
    const std::string other = session.File("home/other");
    fs::create_directories(kept);
    fs::create_directories(other);
    ASSERT_TRUE(OpenOnPlanPage(task, [&] {
        std::ofstream(session.File("bin/config.ini"), std::ios::binary | std::ios::app)
            << "\r\n[Folders]\r\npdf=" << kept << "\r\n";
    })) << "no plan page";

    std::optional<std::string> dialog = OpenThePrintDialog();
    ASSERT_TRUE(dialog.has_value()) << "no print dialog";
    const std::optional<CControl> toFile =
        FindNamedControl(session.Controls(*dialog), "table cell", "Print to File", "打印到文件");
    ASSERT_TRUE(toFile.has_value());
    session.Click(*toFile);
    std::string proposed;
    EXPECT_TRUE(WaitUntil([&] { return (proposed = ProposedFile(session, *dialog)) == "~/pdfs/solved.pdf"; }, 20000))
        << proposed;
    session.Shot("proposed-in-kept-folder");

    // Another folder and name, typed into the file question the button opens.
    const std::vector<std::string> before = session.WindowNames();
    const std::optional<CControl> fileButton = FindControl(session.Controls(*dialog), "push button", proposed);
    ASSERT_TRUE(fileButton.has_value());
    session.Click(*fileButton);
    std::optional<std::string> chooser;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const std::string& window : session.WindowNames())
                if (!window.empty() && std::find(before.begin(), before.end(), window) == before.end())
                    chooser = window;
            return chooser.has_value();
        },
        20000))
        << "no file question";
    session.Key("ctrl+a");
    session.Type(other + "/plan.pdf");
    session.Key("Return");
    ASSERT_TRUE(session.WaitForNoWindow(*chooser, 20000));
    EXPECT_TRUE(WaitUntil([&] { return ProposedFile(session, *dialog) == "~/other/plan.pdf"; }, 20000))
        << ProposedFile(session, *dialog);
    const std::optional<CControl> printNow =
        FindNamedControl(session.Controls(*dialog), "push button", "Print", "打印(P)");
    ASSERT_TRUE(printNow.has_value());
    session.Click(*printNow);
    ASSERT_TRUE(session.WaitForNoWindow(*dialog, 20000));
    ASSERT_TRUE(WaitUntil([&] { return PdfPageCount(other + "/plan.pdf") > 0; }, 60000)) << "nothing printed to the file";

    // The next print to a file starts in the folder printed into last.
    dialog = OpenThePrintDialog();
    ASSERT_TRUE(dialog.has_value()) << "no second print dialog";
    const std::optional<CControl> toFileAgain =
        FindNamedControl(session.Controls(*dialog), "table cell", "Print to File", "打印到文件");
    ASSERT_TRUE(toFileAgain.has_value());
    session.Click(*toFileAgain);
    EXPECT_TRUE(WaitUntil([&] { return (proposed = ProposedFile(session, *dialog)) == "~/other/solved.pdf"; }, 20000))
        << proposed;
    session.Shot("proposed-in-last-folder");
    const std::optional<CControl> cancel = FindNamedControl(session.Controls(*dialog), "push button", "Cancel", "取消(C)");
    ASSERT_TRUE(cancel.has_value());
    session.Click(*cancel);
    EXPECT_TRUE(session.WaitForNoWindow(*dialog, 20000));
}
}  // namespace
