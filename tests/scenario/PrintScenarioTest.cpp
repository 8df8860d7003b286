// Plan pages printed by the real program onto a print queue of the test's own.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PrivatePrintQueue.h"
#include "ScenarioSession.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "presentation/PrintPages.h"
#include "support/ScriptedMessageHook.h"
#include "tasks/IniFile.h"
#include "tasks/LoadTaskDoc.h"
#include "tasks/TaskFileOpen.h"

namespace
{
// The sample task, solved and saved with its results, as a user leaves it.
std::string SolvedTask(const std::string& path, std::vector<int>& pagesPerContainer)
{
    const std::string sample = std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf";
    CScriptedMessageHook answers{IDYES, IDYES, IDYES};
    // The program's default settings.
    theConfig.SetValueInt("Algorithm", "ComputeLevel", 1, true);
    theConfig.SetValueInt("Algorithm", "MaxBlockSingleBox", -1, true);
    COpenedTask opened = OpenTaskFile(sample, {});
    if (!opened.loaded)
        return {};
    opened.loaded->OnSolve();
    for (const CLoadResult& loaded : opened.loaded->GetResults())
        pagesPerContainer.push_back(GetPrintPageCount(loaded));
    opened.loaded->SaveFile(path);
    return path;
}

class PrintScenarioTest : public testing::Test
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(NoisyLinesBesideThePrintDialog(session), std::vector<std::string>{});
    }

    // Starts the program on the task and shows its first container on the plan page.
    bool OpenOnPlanPage(const std::string& task, const std::string& title)
    {
        return session.Start({task}) && session.ShowPlanPage(title, task);
    }

    static constexpr const char* kSolvedTitle = "Merovane - solved.pvf";

    // The queue, and the program on a solved task's plan page; the pages each container prints.
    void StartOnASolvedPlanPage(std::vector<int>& pages)
    {
        ASSERT_TRUE(server.Start());
        const std::string task = SolvedTask(session.File("home/solved.pvf"), pages);
        ASSERT_FALSE(pages.empty());
        ASSERT_TRUE(OpenOnPlanPage(task, kSolvedTitle)) << "no plan page";
    }

    // The toolbar's 打印, then the print dialog onto the queue.
    bool PrintThroughTheDialog(const std::string& title)
    {
        const std::optional<CControl> print = session.WaitForControl(title, "push button", "打印");
        return print && ::PrintThroughTheDialog(session, title, *print);
    }

    CPrivatePrintServer server;
    CScenarioSession session;
};

// The print switch prints every loaded container's plan pages, one container after the other,
// to the default printer without a dialog, and ends with success once the job is handed over.
TEST_F(PrintScenarioTest, ThePrintSwitchPrintsEveryContainersPlanPagesOnTheDefaultPrinter)
{
    ASSERT_TRUE(server.Start());
    std::vector<int> pages;
    const std::string task = SolvedTask(session.File("home/solved.pvf"), pages);
    ASSERT_FALSE(task.empty());
    ASSERT_GE(pages.size(), 2u) << "the sample fills more than one container";
    int total = 0;
    for (int count : pages)
        total += count;

    ASSERT_TRUE(session.Start({"-p", task}));
    const std::optional<int> code = session.WaitForProgramEnd(kPrintSwitchRunLimit);
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, 0) << session.StandardError();
    const int printed = PrintedPages(server.OutputPdf());
    ASSERT_GT(printed, 0) << "no job reached the queue";
    EXPECT_EQ(printed, total);
    // Headers and footers too lie where the printer prints.
    EXPECT_GT(ExpectWordsWithin(server.OutputPdf(), total, kPrintableLeft, kPrintableTop, kPrintableRight,
                                kPrintableBottom),
              20);

    // Each container's pages are numbered as its own print numbers them.
    const std::string firstPage = ToolOutput({"pdftotext", "-f", "1", "-l", "1", server.OutputPdf(), "-"});
    EXPECT_NE(firstPage.find("第 1 页, 共 " + std::to_string(pages[0]) + " 页"), std::string::npos) << firstPage;
    const std::string secondContainer = std::to_string(pages[0] + 1);
    const std::string itsFirst = ToolOutput({"pdftotext", "-f", secondContainer, "-l", secondContainer, server.OutputPdf(), "-"});
    EXPECT_NE(itsFirst.find("第 1 页, 共 " + std::to_string(pages[1]) + " 页"), std::string::npos) << itsFirst;
}

// A task without results has nothing to print: the switch says so and ends with a failure.
TEST_F(PrintScenarioTest, ThePrintSwitchOnATaskWithoutResultsSaysSoAndFails)
{
    ASSERT_TRUE(server.Start());
    const std::string task = session.File("home/unsolved.pvf");
    std::filesystem::copy_file(std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf", task);

    ASSERT_TRUE(session.Start({"-p", task}));
    const std::optional<int> code = session.WaitForProgramEnd(kPrintSwitchRunLimit);
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_NE(*code, 0);
    EXPECT_NE(session.StandardError().find(LoadResString(63375)), std::string::npos) << session.StandardError();
    // The program has ended: any job it gave would be in the queue's list by now.
    EXPECT_EQ(JobsGiven(), "");
    EXPECT_FALSE(std::filesystem::exists(server.OutputPdf()));
}

// Print Setup's A4 landscape, then the plan page's 打印 through the print dialog onto the
// queue: every text and picture of the pages lies inside the program's margins, as the preview
// shows them (the sheet comes out portrait with the page turned on it).
TEST_F(PrintScenarioTest, LandscapePlanPagesPrintInsideTheirMargins)
{
    std::vector<int> pages;
    ASSERT_NO_FATAL_FAILURE(StartOnASolvedPlanPage(pages));
    const std::string title = kSolvedTitle;

    ASSERT_TRUE(ApplyLandscapeSetup(session, title)) << "no landscape page setup";
    ASSERT_TRUE(PrintThroughTheDialog(title));
    const std::string pdf = server.OutputPdf();
    const int printed = PrintedPages(pdf);
    ASSERT_GT(printed, 0) << "no job reached the queue";
    EXPECT_EQ(printed, pages[0]);
    // The sheet is A4 portrait with the landscape page turned on it: every text lies inside the
    // program's 6 mm margins and where the printer prints.
    const double margin = 6 / 25.4 * 72 - 0.5;
    EXPECT_GT(ExpectWordsWithin(pdf, pages[0], std::max(margin, kPrintableLeft), std::max(margin, kPrintableTop),
                                std::min(595.3 - margin, kPrintableRight), std::min(841.9 - margin, kPrintableBottom)),
              20);
    // The footer is whole: "第 1 页, 共 N 页" ends with 页.
    const std::string first = ToolOutput({"pdftotext", "-f", "1", "-l", "1", pdf, "-"});
    EXPECT_NE(first.find("共 " + std::to_string(pages[0]) + " 页"), std::string::npos) << first;
}

// After a print on the queue (whose own default paper is US Letter), Print Setup shows the A4
// that printing goes on using.
TEST_F(PrintScenarioTest, PrintSetupShowsThePaperPrintingUses)
{
    std::vector<int> pages;
    ASSERT_NO_FATAL_FAILURE(StartOnASolvedPlanPage(pages));
    const std::string title = kSolvedTitle;
    ASSERT_TRUE(PrintThroughTheDialog(title));
    const std::string pdf = server.OutputPdf();
    ASSERT_GT(PrintedPages(pdf), 0) << "no job reached the queue";
    EXPECT_NE(ToolOutput({"pdfinfo", pdf}).find("595 x 842"), std::string::npos) << "printed on A4";

    const std::optional<std::string> setup = OpenPrintSetup(session, title);
    ASSERT_TRUE(setup.has_value()) << "no page setup dialog";
    // The dialog names the paper's size below its choice, once it has settled on the paper.
    auto shownSize = [&] {
        for (const CControl& control : session.Controls(*setup))
            if (control.role == "label" && control.name.find("×") != std::string::npos)
                return control.name;
        return std::string();
    };
    auto isA4 = [](const std::string& text) {
        return text.rfind("210", 0) == 0 && text.find("297") != std::string::npos;
    };
    std::string size;
    WaitUntil([&] { return isA4(size = shownSize()); });
    EXPECT_TRUE(isA4(size)) << size;
    session.Shot("page-setup");
    const std::optional<CControl> cancel = FindNamedControl(session.Controls(*setup), "push button", "Cancel", "取消(C)");
    ASSERT_TRUE(cancel.has_value());
    session.Click(*cancel);
    EXPECT_TRUE(session.WaitForNoWindow(*setup, 20000));
}
// The page setup dialog, the toolkit's own, fits a 1024 x 768 screen: the window with its frame,
// and every control inside the window.
TEST_F(PrintScenarioTest, ThePageSetupDialogFitsASmallScreen)
{
    std::vector<int> pages;
    ASSERT_NO_FATAL_FAILURE(StartOnASolvedPlanPage(pages));
    const std::optional<std::string> setup = OpenPrintSetup(session, kSolvedTitle);
    ASSERT_TRUE(setup.has_value()) << "no page setup dialog";
    const std::optional<WindowId> window = session.WaitForWindow(*setup);
    ASSERT_TRUE(window.has_value());
    session.Shot("page-setup-size");
    const CScreenRect area = session.SettledRectOf(*window);
    EXPECT_LE(area.width, 1024);
    EXPECT_LE(area.height + session.TitleBarHeight(*window), 768);
    std::vector<CControl> controls;
    ASSERT_TRUE(WaitUntil([&] { return FindNamedControl(controls = session.Controls(*setup), "push button", "Cancel", "取消(C)").has_value(); }));
    for (const CControl& control : controls)
    {
        const bool inside = control.rect.x >= area.x && control.rect.y >= area.y &&
                            control.rect.Right() <= area.Right() && control.rect.Bottom() <= area.Bottom();
        EXPECT_TRUE(inside) << control.role << " \"" << control.name << "\" at " << control.rect.x << ","
                            << control.rect.y << " " << control.rect.width << "x" << control.rect.height;
    }
    const std::optional<CControl> cancel = FindNamedControl(controls, "push button", "Cancel", "取消(C)");
    ASSERT_TRUE(cancel.has_value());
    session.Click(*cancel);
    EXPECT_TRUE(session.WaitForNoWindow(*setup, 20000));
}
}  // namespace
