#include "PrivatePrintQueue.h"

#include <cups/cups.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "support/FileBytesFixtures.h"

namespace
{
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
*PageSize A6/A6: "<</PageSize[297 420]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion A5/A5: "<</PageSize[420 595]>>setpagedevice"
*PageRegion A6/A6: "<</PageSize[297 420]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "18 36 594 756"
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea A5/A5: "18 36 402 559"
*ImageableArea A6/A6: "18 36 279 384"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
*PaperDimension A5/A5: "420 595"
*PaperDimension A6/A6: "297 420"
*DefaultFont: Courier
*Font Courier: Standard "(001.004)" Standard ROM
)ppd";

// The jammed device: it takes a job, then says what is wrong as printers say it, and ends as a
// device ends that needs a person, which stops the queue with the job still on it.
std::string JammedDeviceScript()
{
    return std::string("#!/bin/sh\n[ $# -eq 0 ] && exit 0\ncat > /dev/null\necho \"ERROR: ") + kJamMessage +
           "\" >&2\nexit 4\n";
}

// The slow device: it takes a job and prints it for two minutes (in steps, so that it ends soon
// after the server that started it ends it).
constexpr const char* kSlowDeviceScript =
    "#!/bin/sh\n[ $# -eq 0 ] && exit 0\ncat > /dev/null\ni=0\nwhile [ $i -lt 120 ]; do sleep 1; i=$((i+1)); done\n";

// The long device: it takes a job and prints it page by page, telling the server each page and
// what it is doing, as a printer does.
std::string LongDeviceScript()
{
    return "#!/bin/sh\n[ $# -eq 0 ] && exit 0\ncat > /dev/null\ni=1\nwhile [ $i -le " + std::to_string(kLongDevicePages) +
           " ]; do\n  sleep " + std::to_string(kLongDevicePageSeconds) +
           "\n  echo \"INFO: Printing page $i\" >&2\n  echo \"PAGE: $i 1\" >&2\n  i=$((i+1))\ndone\n";
}

// The picky device: jobs with an odd number are cancelled as a device cancels a job it will not
// print, which leaves the queue going for the next one.
std::string PickyDeviceScript()
{
    return std::string("#!/bin/sh\n[ $# -eq 0 ] && exit 0\ncat > /dev/null\nif [ $(($1 % 2)) -eq 1 ]; then\n  echo \"ERROR: ") +
           kOddJobMessage + "\" >&2\n  exit 5\nfi\nexit 0\n";
}

// The failing device: until the mend file exists it notes that it failed and ends as a device
// ends that could not send the job, which the queue's error policy then deals with; once mended
// it writes the job into the output file.
std::string FailingDeviceScript(const std::string& failed, const std::string& mended, const std::string& output)
{
    return "#!/bin/sh\n[ $# -eq 0 ] && exit 0\nif [ -e '" + mended + "' ]; then\n  cat > '" + output +
           "'\n  exit 0\nfi\ncat > /dev/null\ntouch '" + failed +
           "'\necho \"ERROR: The printer does not answer\" >&2\nexit 1\n";
}
}  // namespace

std::string AdminTool(const std::string& name)
{
    const std::string path = "/usr/sbin/" + name;
    return std::filesystem::exists(path) ? path : name;
}

CPrivatePrintServer::~CPrivatePrintServer()
{
    Thaw();
    m_server.Stop();
    unsetenv("CUPS_SERVER");
}

bool CPrivatePrintServer::Start()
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
                      "\nJobRetryInterval " + std::to_string(kJobRetrySeconds) + "\nLogLevel warn\nAccessLogLevel all\nBrowsing Off\nDefaultAuthType None\n<Location />\n  Order allow,deny\n"
                      "  Allow all\n</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                      "  </Limit>\n</Policy>\n");
    WriteFileText(m_folder.File("conf/cups-files.conf"),
                  "ServerRoot " + m_folder.File("conf") + "\nRequestRoot " + m_folder.File("spool") +
                      "\nCacheDir " + m_folder.File("cache") + "\nStateDir " + m_folder.File("state") +
                      "\nTempDir " + m_folder.File("temp") + "\nAccessLog " + m_folder.File("log/access") +
                      "\nErrorLog " + m_folder.File("log/error") + "\nPageLog " + m_folder.File("log/page") +
                      "\nServerBin " + m_folder.File("serverbin") +
                      "\nFileDevice Yes\nSandboxing Relaxed\n");
    WriteFileText(m_folder.File("office.ppd"), kPrinterDescription);
    // The server's own filters and helpers, copied (a link would let the folder's removal change
    // the machine's own), and as its only device the jammed one: the queue's file device is the
    // server's.
    const std::string serverBin = m_folder.File("serverbin");
    std::filesystem::create_directories(serverBin + "/backend");
    for (const char* folder : {"filter", "daemon", "notifier", "driver"})
    {
        const std::string machines = std::string("/usr/lib/cups/") + folder;
        std::error_code copied;
        if (std::filesystem::is_directory(machines))
            std::filesystem::copy(machines, serverBin + "/" + folder, std::filesystem::copy_options::recursive, copied);
        if (copied)
            ADD_FAILURE() << machines << " was not copied: " << copied.message();
    }
    WriteFileText(serverBin + "/backend/jammed", JammedDeviceScript());
    chmod((serverBin + "/backend/jammed").c_str(), 0755);
    WriteFileText(serverBin + "/backend/slow", kSlowDeviceScript);
    chmod((serverBin + "/backend/slow").c_str(), 0755);
    WriteFileText(serverBin + "/backend/long", LongDeviceScript());
    chmod((serverBin + "/backend/long").c_str(), 0755);
    WriteFileText(serverBin + "/backend/picky", PickyDeviceScript());
    chmod((serverBin + "/backend/picky").c_str(), 0755);
    WriteFileText(serverBin + "/backend/failing",
                  FailingDeviceScript(m_folder.File("out/failed"), m_folder.File("out/mended"), OutputPdf()));
    chmod((serverBin + "/backend/failing").c_str(), 0755);
    if (!m_server.Start({AdminTool("cupsd"), "-f", "-c", m_folder.File("conf/cupsd.conf"), "-s",
                         m_folder.File("conf/cups-files.conf")},
                        {}, m_folder.File("log/server"), -1))
    {
        ADD_FAILURE() << "cupsd did not start (scripts/setup installs it)";
        return false;
    }
    setenv("CUPS_SERVER", Socket().c_str(), 1);
    // A loaded machine starts the server slowly: the limits end only a start that never succeeds.
    if (!WaitUntil([] { return RunTool({"lpstat", "-r"}).exitCode == 0; }, 120000))
    {
        ADD_FAILURE() << "the print server does not answer: " << ReadFileText(m_folder.File("log/error"));
        return false;
    }
    // A server that has just started may turn the first requests away: asked again until the
    // queue is there and is the default.
    const bool made = WaitUntil(
        [&] {
            return RunTool({AdminTool("lpadmin"), "-p", kPrivateQueue, "-E", "-v", "file://" + OutputPdf(), "-P",
                            m_folder.File("office.ppd")})
                           .exitCode == 0 &&
                   RunTool({AdminTool("lpadmin"), "-d", kPrivateQueue}).exitCode == 0 &&
                   RunTool({"lpstat", "-d"}).output.find(kPrivateQueue) != std::string::npos;
        },
        120000);
    if (!made)
    {
        ADD_FAILURE() << "the queue was not made: " << ReadFileText(m_folder.File("log/error"));
        return false;
    }
    return true;
}

void CPrivatePrintServer::Freeze() const
{
    m_server.Signal(SIGSTOP);
}

void CPrivatePrintServer::Thaw() const
{
    m_server.Signal(SIGCONT);
}

std::string CPrivatePrintServer::Requests() const
{
    return ReadFileText(m_folder.File("log/access"));
}

bool CPrivatePrintServer::DeviceFailed() const
{
    return std::filesystem::exists(m_folder.File("out/failed"));
}

void CPrivatePrintServer::MendDevice() const
{
    WriteFileText(m_folder.File("out/mended"), "mended\n");
}

std::string ToolOutput(const std::vector<std::string>& argv)
{
    return RunTool(argv, 30000).output;
}

int PdfPageCount(const std::string& pdf)
{
    std::smatch match;
    const std::string info = ToolOutput({"pdfinfo", pdf});
    return std::regex_search(info, match, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(match[1]) : 0;
}

int PrintedPages(const std::string& pdf, int limitMilliseconds)
{
    // The queue writes the file as the job runs: it is whole once no job is left to do.
    int pages = 0;
    WaitUntil(
        [&] {
            const CToolResult pending = RunTool({"lpstat", "-o"}, 30000);
            if (pending.exitCode != 0 || !pending.output.empty())
                return false;
            pages = PdfPageCount(pdf);
            return pages > 0;
        },
        limitMilliseconds);
    return pages;
}

std::string JobsLeft()
{
    return ToolOutput({"lpstat", "-o"});
}

bool QueuePrinting()
{
    return ToolOutput({"env", "LC_ALL=C", "lpstat", "-p", kPrivateQueue}).find("now printing") != std::string::npos;
}

std::string JobsGiven()
{
    return ToolOutput({"lpstat", "-W", "all", "-o"});
}

std::vector<int> JobIdsGiven()
{
    std::vector<int> ids;
    const std::string given = JobsGiven();
    const std::regex job(std::string(kPrivateQueue) + R"(-(\d+) )");
    for (auto it = std::sregex_iterator(given.begin(), given.end(), job); it != std::sregex_iterator(); ++it)
        ids.push_back(std::stoi((*it)[1]));
    return ids;
}

std::string JobAttributeText(int job, const char* name)
{
    // The server of this test, not the one the process asked first (libcups keeps it).
    cupsSetServer(nullptr);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    std::string text;
    if (ipp_attribute_t* attribute = response != nullptr ? ippFindAttribute(response, name, IPP_TAG_ZERO) : nullptr)
    {
        char values[2048];
        ippAttributeString(attribute, values, sizeof values);
        text = values;
    }
    ippDelete(response);
    return text;
}

int ExpectWordsWithin(const std::string& pdf, int pages, double left, double top, double right, double bottom)
{
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    int words = 0;
    for (int page = 1; page <= pages; ++page)
    {
        const std::string p = std::to_string(page);
        const std::string boxes = ToolOutput({"pdftotext", "-bbox", "-f", p, "-l", p, pdf, "-"});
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

std::vector<std::string> NoisyLinesBesideThePrintDialog(const CScenarioSession& session)
{
    std::vector<std::string> noisy = session.NoisyLines();
    std::erase_if(noisy, [](const std::string& line) {
        return line.find("gtk_notebook_get_tab_label") != std::string::npos;
    });
    return noisy;
}

std::optional<CControl> FindNamedControl(const std::vector<CControl>& controls, const char* role, const char* english,
                                         const char* chinese)
{
    std::optional<CControl> found = FindControl(controls, role, english);
    return found ? found : FindControl(controls, role, chinese);
}

std::optional<std::string> OpenPrintSetup(CScenarioSession& session, const std::string& title)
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

bool ApplyLandscapeSetup(CScenarioSession& session, const std::string& title)
{
    const std::optional<std::string> setup = OpenPrintSetup(session, title);
    if (!setup)
        return false;
    const std::vector<CControl> controls = session.Controls(*setup);
    const std::optional<CControl> landscape = FindNamedControl(controls, "radio button", "Landscape", "横向");
    const std::optional<CControl> apply = FindNamedControl(controls, "push button", "Apply", "应用(A)");
    if (!landscape || !apply)
        return false;
    session.Click(*landscape);
    session.Click(*apply);
    return session.WaitForNoWindow(*setup, 20000);
}

std::optional<CPrintDialogControls> WaitForPrintDialog(CScenarioSession& session, const std::string& title,
                                                       int limitMilliseconds)
{
    std::optional<CPrintDialogControls> found;
    WaitUntil(
        [&] {
            for (const std::string& window : session.WindowNames())
                if (!window.empty() && window != title)
                {
                    const std::vector<CControl> controls = session.Controls(window);
                    const std::optional<CControl> printNow =
                        FindNamedControl(controls, "push button", "Print", "打印(P)");
                    const std::optional<CControl> queue = FindControl(controls, "table cell", kPrivateQueue);
                    if (printNow && queue)
                    {
                        found = CPrintDialogControls{window, *printNow, *queue};
                        return true;
                    }
                }
            return false;
        },
        limitMilliseconds);
    return found;
}

bool PrintThroughTheDialog(CScenarioSession& session, const std::string& title, const CControl& printButton)
{
    session.Click(printButton);
    const std::optional<CPrintDialogControls> dialog = WaitForPrintDialog(session, title);
    if (!dialog)
        return false;
    session.Click(dialog->queue);
    // Clicked again only when the dialog stays well past the click: a second click after the
    // dialog went would land in the window below it.
    return WaitUntil(
        [&] {
            session.Click(dialog->printNow);
            return session.WaitForNoWindow(dialog->window, 10000);
        },
        30000);
}

std::optional<CControl> SolveForTheReportsPrint(CScenarioSession& session, const std::string& title)
{
    const std::optional<CControl> solveMenu = session.WaitForControl(title, "menu", "求解(Q)", 30000);
    if (!solveMenu)
    {
        ADD_FAILURE() << "no task menus";
        return std::nullopt;
    }
    session.Click(*solveMenu);
    const std::optional<CControl> solve = session.WaitForControl(title, "menu item", "求解");
    if (!solve)
    {
        ADD_FAILURE() << "no solve command";
        return std::nullopt;
    }
    session.Click(*solve);
    std::optional<CControl> reportPrint;
    if (!WaitUntil([&] { return (reportPrint = FindControl(session.Controls(title), "push button", "打印", 1)).has_value(); },
                   60000))
        ADD_FAILURE() << "no report";
    return reportPrint;
}
