// Plan pages printed by the real program onto a print queue of the test's own: a private print
// server (cupsd on a socket in a temporary folder, with its own configuration) and one queue,
// the default, that writes every job into a PDF file. The printer's description leaves margins
// it cannot print on, and names US Letter its default paper. Nothing of the machine's own
// printing is used or changed.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScenarioSession.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "presentation/PrintPages.h"
#include "support/FileBytesFixtures.h"
#include "support/ScriptedMessageHook.h"
#include "support/TempFolder.h"
#include "tasks/IniFile.h"
#include "tasks/LoadTaskDoc.h"
#include "tasks/TaskFileOpen.h"

namespace
{
constexpr const char* kQueue = "Office";

// The printable area: 18 points on the left and right of the paper, 36 at its top and bottom.
constexpr const char* kPrinterDescription = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "OFFICE.PPD"
*Manufacturer: "Test"
*Product: "(Office)"
*ModelName: "Office PDF"
*ShortNickName: "Office PDF"
*NickName: "Office PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize A5/A5: "<</PageSize[420 595]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion A5/A5: "<</PageSize[420 595]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "18 36 594 756"
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea A5/A5: "18 36 402 559"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
*PaperDimension A5/A5: "420 595"
*DefaultFont: Courier
*Font Courier: Standard "(001.004)" Standard ROM
)ppd";

// The print server's programs live in the administrator's folder, which a user's PATH may leave
// out.
std::string AdminTool(const std::string& name)
{
    const std::string path = "/usr/sbin/" + name;
    return std::filesystem::exists(path) ? path : name;
}

// A print server of the test's own with one queue, the default, that writes each job into
// OutputPdf(). While it runs, the test and every program it starts reach it (CUPS_SERVER).
class CPrivatePrintServer
{
public:
    ~CPrivatePrintServer()
    {
        m_server.Stop();
        unsetenv("CUPS_SERVER");
    }

    bool Start()
    {
        const std::string root = m_folder.Path();
        if (root.empty())
            return false;
        // The server hands the jobs to helpers that run as another user: they must reach the
        // folders.
        chmod(root.c_str(), 0755);
        for (const char* folder : {"conf", "spool", "cache", "state", "temp", "log", "out"})
            std::filesystem::create_directories(m_folder.File(folder));
        chmod(m_folder.File("out").c_str(), 0777);
        WriteFileText(m_folder.File("conf/cupsd.conf"),
                      "Listen " + Socket() +
                          "\nLogLevel warn\nBrowsing Off\nDefaultAuthType None\n<Location />\n  Order allow,deny\n"
                          "  Allow all\n</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                          "  </Limit>\n</Policy>\n");
        WriteFileText(m_folder.File("conf/cups-files.conf"),
                      "ServerRoot " + m_folder.File("conf") + "\nRequestRoot " + m_folder.File("spool") +
                          "\nCacheDir " + m_folder.File("cache") + "\nStateDir " + m_folder.File("state") +
                          "\nTempDir " + m_folder.File("temp") + "\nAccessLog " + m_folder.File("log/access") +
                          "\nErrorLog " + m_folder.File("log/error") + "\nPageLog " + m_folder.File("log/page") +
                          "\nFileDevice Yes\nSandboxing Relaxed\n");
        WriteFileText(m_folder.File("office.ppd"), kPrinterDescription);
        if (!m_server.Start({AdminTool("cupsd"), "-f", "-c", m_folder.File("conf/cupsd.conf"), "-s",
                             m_folder.File("conf/cups-files.conf")},
                            {}, m_folder.File("log/server"), -1))
        {
            ADD_FAILURE() << "cupsd did not start (scripts/setup installs it)";
            return false;
        }
        setenv("CUPS_SERVER", Socket().c_str(), 1);
        if (!WaitUntil([] { return RunTool({"lpstat", "-r"}).exitCode == 0; }, 20000))
        {
            ADD_FAILURE() << "the print server does not answer: " << ReadFileText(m_folder.File("log/error"));
            return false;
        }
        // A server that has just started may turn the first requests away: asked again until the
        // queue is there and is the default.
        const bool made = WaitUntil(
            [&] {
                return RunTool({AdminTool("lpadmin"), "-p", kQueue, "-E", "-v", "file://" + OutputPdf(), "-P",
                                m_folder.File("office.ppd")})
                               .exitCode == 0 &&
                       RunTool({AdminTool("lpadmin"), "-d", kQueue}).exitCode == 0 &&
                       RunTool({"lpstat", "-d"}).output.find(kQueue) != std::string::npos;
            },
            30000);
        if (!made)
        {
            ADD_FAILURE() << "the queue was not made: " << ReadFileText(m_folder.File("log/error"));
            return false;
        }
        return true;
    }

    std::string OutputPdf() const { return m_folder.File("out/job.pdf"); }

private:
    std::string Socket() const { return m_folder.File("cups.sock"); }

    CTempFolder m_folder;
    CChildProcess m_server;
};

std::string Tool(const std::vector<std::string>& argv)
{
    return RunTool(argv, 30000).output;
}

int PdfPageCount(const std::string& pdf)
{
    std::smatch match;
    const std::string info = Tool({"pdfinfo", pdf});
    return std::regex_search(info, match, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(match[1]) : 0;
}

// Every word of the PDF's pages lies inside the area (points, from the sheet's top left corner);
// the number of words seen.
int ExpectWordsWithin(const std::string& pdf, int pages, double left, double top, double right, double bottom)
{
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    int words = 0;
    for (int page = 1; page <= pages; ++page)
    {
        const std::string p = std::to_string(page);
        const std::string boxes = Tool({"pdftotext", "-bbox", "-f", p, "-l", p, pdf, "-"});
        for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it, ++words)
        {
            const std::string text = (*it)[5];
            EXPECT_GE(std::stod((*it)[1]), left) << page << ": " << text;
            EXPECT_GE(std::stod((*it)[2]), top) << page << ": " << text;
            EXPECT_LE(std::stod((*it)[3]), right) << page << ": " << text;
            EXPECT_LE(std::stod((*it)[4]), bottom) << page << ": " << text;
        }
    }
    return words;
}

// The printer's printable area on an A4 sheet, as its description gives it, less a tolerance
// of half a point for the reading of the word boxes.
constexpr double kPrintableLeft = 18 - 0.5;
constexpr double kPrintableTop = 36 - 0.5;
constexpr double kPrintableRight = 577 + 0.5;
constexpr double kPrintableBottom = 806 + 0.5;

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
    // The toolkit's own complaint as the print dialog's tabs go while the accessibility bus
    // watches them is no fault of the program's.
    void TearDown() override
    {
        std::vector<std::string> noisy = session.NoisyLines();
        std::erase_if(noisy, [](const std::string& line) {
            return line.find("gtk_notebook_get_tab_label") != std::string::npos;
        });
        EXPECT_EQ(noisy, std::vector<std::string>{});
    }

    // A control by its name in the toolkit's English or Chinese, as the session's language has it.
    static std::optional<CControl> Named(const std::vector<CControl>& controls, const char* role, const char* english,
                                         const char* chinese)
    {
        std::optional<CControl> found = FindControl(controls, role, english);
        return found ? found : FindControl(controls, role, chinese);
    }

    // Starts the program on the task and shows its first container on the plan page: 装柜方案,
    // the tree's last item. The tree tells nothing on the accessibility bus: a click on its empty
    // part below the items gives it the keys.
    bool OpenOnPlanPage(const std::string& task, const std::string& title)
    {
        if (!session.Start({task}) || !session.WaitForWindow(title).has_value() ||
            !session.WaitForControl(title, "menu", "文件(F)", 30000).has_value())
            return false;
        const std::optional<CControl> tab =
            FindControl(session.Controls(title), "page tab", std::filesystem::path(task).filename().string());
        if (!tab)
            return false;
        session.Click(tab->rect.x + 20, tab->rect.y + tab->rect.height + 400);
        session.Key("End");
        return session.WaitForControl(title, "slider", "").has_value();
    }

    // 文件 → 打印设置: the page setup dialog's window, once it shows.
    std::optional<std::string> OpenPrintSetup(const std::string& title)
    {
        const std::optional<CControl> fileMenu = session.WaitForControl(title, "menu", "文件(F)");
        if (!fileMenu)
            return std::nullopt;
        session.Click(*fileMenu);
        const std::optional<CControl> item = session.WaitForControl(title, "menu item", "打印设置...");
        if (!item)
            return std::nullopt;
        session.Click(*item);
        std::optional<std::string> setup;
        WaitUntil(
            [&] {
                setup = session.WaitForWindowWith("radio button", "Landscape", 500);
                if (!setup)
                    setup = session.WaitForWindowWith("radio button", "横向", 500);
                return setup.has_value();
            },
            30000);
        return setup;
    }

    // The toolbar's 打印, the queue in the print dialog, then its Print once the dialog offers
    // it (it does when it has read the queue). False when the dialog did not print.
    bool PrintThroughTheDialog(const std::string& title)
    {
        const std::optional<CControl> print = FindControl(session.Controls(title), "push button", "打印");
        if (!print)
            return false;
        session.Click(*print);
        std::optional<CControl> printNow;
        std::optional<CControl> queue;
        std::string dialog;
        if (!WaitUntil(
                [&] {
                    for (const std::string& window : session.WindowNames())
                        if (!window.empty() && window != title)
                        {
                            const std::vector<CControl> controls = session.Controls(window);
                            printNow = Named(controls, "push button", "Print", "打印(P)");
                            queue = FindControl(controls, "table cell", kQueue);
                            dialog = window;
                        }
                    return printNow.has_value() && queue.has_value();
                },
                30000))
            return false;
        session.Click(*queue);
        return WaitUntil(
            [&] {
                session.Click(*printNow);
                return session.WaitForNoWindow(dialog, 2000);
            },
            30000);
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
    const std::optional<int> code = session.WaitForProgramEnd(120000);
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, 0) << session.StandardError();
    ASSERT_TRUE(WaitUntil([&] { return PdfPageCount(server.OutputPdf()) > 0; }, 60000)) << "no job reached the queue";
    EXPECT_EQ(PdfPageCount(server.OutputPdf()), total);
    // Headers and footers too lie where the printer prints.
    EXPECT_GT(ExpectWordsWithin(server.OutputPdf(), total, kPrintableLeft, kPrintableTop, kPrintableRight,
                                kPrintableBottom),
              20);

    // Each container's pages are numbered as its own print numbers them.
    const std::string firstPage = Tool({"pdftotext", "-f", "1", "-l", "1", server.OutputPdf(), "-"});
    EXPECT_NE(firstPage.find("第 1 页, 共 " + std::to_string(pages[0]) + " 页"), std::string::npos) << firstPage;
    const std::string secondContainer = std::to_string(pages[0] + 1);
    const std::string itsFirst = Tool({"pdftotext", "-f", secondContainer, "-l", secondContainer, server.OutputPdf(), "-"});
    EXPECT_NE(itsFirst.find("第 1 页, 共 " + std::to_string(pages[1]) + " 页"), std::string::npos) << itsFirst;
}

// A task without results has nothing to print: the switch says so and ends with a failure.
TEST_F(PrintScenarioTest, ThePrintSwitchOnATaskWithoutResultsSaysSoAndFails)
{
    ASSERT_TRUE(server.Start());
    const std::string task = session.File("home/unsolved.pvf");
    std::filesystem::copy_file(std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf", task);

    ASSERT_TRUE(session.Start({"-p", task}));
    const std::optional<int> code = session.WaitForProgramEnd(120000);
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_NE(*code, 0);
    EXPECT_NE(session.StandardError().find(LoadResString(63375)), std::string::npos) << session.StandardError();
    EXPECT_FALSE(std::filesystem::exists(server.OutputPdf()));
}
}  // namespace

namespace
{
// Print Setup's A4 landscape, then the plan page's 打印 through the print dialog onto the
// queue: every text and picture of the pages lies inside the program's margins, as the preview
// shows them (the sheet comes out portrait with the page turned on it).
TEST_F(PrintScenarioTest, LandscapePlanPagesPrintInsideTheirMargins)
{
    ASSERT_TRUE(server.Start());
    std::vector<int> pages;
    const std::string task = SolvedTask(session.File("home/solved.pvf"), pages);
    ASSERT_FALSE(pages.empty());
    const std::string title = "Merovane - solved.pvf";
    ASSERT_TRUE(OpenOnPlanPage(task, title)) << "no plan page";

    // 打印设置: landscape, applied.
    const std::optional<std::string> setup = OpenPrintSetup(title);
    ASSERT_TRUE(setup.has_value()) << "no page setup dialog";
    const std::vector<CControl> setupControls = session.Controls(*setup);
    const std::optional<CControl> landscape = Named(setupControls, "radio button", "Landscape", "横向");
    const std::optional<CControl> apply = Named(setupControls, "push button", "Apply", "应用(A)");
    ASSERT_TRUE(landscape.has_value() && apply.has_value());
    session.Click(*landscape);
    session.Click(*apply);
    ASSERT_TRUE(session.WaitForNoWindow(*setup, 20000));

    ASSERT_TRUE(PrintThroughTheDialog(title));
    const std::string pdf = server.OutputPdf();
    ASSERT_TRUE(WaitUntil([&] { return PdfPageCount(pdf) > 0; }, 60000)) << "no job reached the queue";
    EXPECT_EQ(PdfPageCount(pdf), pages[0]);
    // The sheet is A4 portrait with the landscape page turned on it: every text lies inside the
    // program's 6 mm margins and where the printer prints.
    const double margin = 6 / 25.4 * 72 - 0.5;
    EXPECT_GT(ExpectWordsWithin(pdf, pages[0], std::max(margin, kPrintableLeft), std::max(margin, kPrintableTop),
                                std::min(595.3 - margin, kPrintableRight), std::min(841.9 - margin, kPrintableBottom)),
              20);
    // The footer is whole: "第 1 页, 共 N 页" ends with 页.
    const std::string first = Tool({"pdftotext", "-f", "1", "-l", "1", pdf, "-"});
    EXPECT_NE(first.find("共 " + std::to_string(pages[0]) + " 页"), std::string::npos) << first;
}
}  // namespace


namespace
{
// After a print on the queue (whose own default paper is US Letter), Print Setup shows the A4
// that printing goes on using.
TEST_F(PrintScenarioTest, PrintSetupShowsThePaperPrintingUses)
{
    ASSERT_TRUE(server.Start());
    std::vector<int> pages;
    const std::string task = SolvedTask(session.File("home/solved.pvf"), pages);
    ASSERT_FALSE(pages.empty());
    const std::string title = "Merovane - solved.pvf";
    ASSERT_TRUE(OpenOnPlanPage(task, title)) << "no plan page";
    ASSERT_TRUE(PrintThroughTheDialog(title));
    const std::string pdf = server.OutputPdf();
    ASSERT_TRUE(WaitUntil([&] { return PdfPageCount(pdf) > 0; }, 60000)) << "no job reached the queue";
    EXPECT_NE(Tool({"pdfinfo", pdf}).find("595 x 842"), std::string::npos) << "printed on A4";

    const std::optional<std::string> setup = OpenPrintSetup(title);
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
    WaitUntil([&] { return isA4(size = shownSize()); }, 10000);
    EXPECT_TRUE(isA4(size)) << size;
    session.Shot("page-setup");
    const std::optional<CControl> cancel = Named(session.Controls(*setup), "push button", "Cancel", "取消(C)");
    ASSERT_TRUE(cancel.has_value());
    session.Click(*cancel);
    EXPECT_TRUE(session.WaitForNoWindow(*setup, 20000));
}
}  // namespace
