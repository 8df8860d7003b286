#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/html/htmprint.h>
#include <wx/prntbase.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include "Browser/BrowserCtrl.h"
#include "Browser/ReportPrintout.h"
#include "Browser/PrintHeaderFooter.h"
#include "PageLoadLimit.h"
#include "UiHarness.h"
#include "platform/Cp936.h"
#include "presentation/HtmlPageWriter.h"
#include "support/ScriptedFileQuestion.h"
#include "support/ScriptedMessageHook.h"
#include "support/TempFolder.h"

namespace
{
const std::string kStyle =
    "<STYLE TYPE=\"text/css\">\n"
    ".PLAN_TITLE { FONT-FAMILY: \"宋体\"; FONT-WEIGHT: normal; FONT-SIZE: 8mm }\n"
    ".PLAN_SUBTITLE { FONT-FAMILY: \"宋体\"; FONT-WEIGHT: bold; FONT-SIZE: 6mm }\n"
    "</STYLE>\n";

// A report-like page: Chinese text, the gb2312 meta and the report's classes.
std::string ReportPage(const std::string& title, const std::string& subtitle)
{
    return "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=gb2312\">\n" + kStyle +
           "</HEAD><BODY><DIV CLASS=\"PLAN_TITLE\" ID=\"title\">" + title + "</DIV>\n<DIV CLASS=\"PLAN_SUBTITLE\" ID=\"sub\">" +
           subtitle + "</DIV></BODY></HTML>";
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class BrowserCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("browser-test-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("报表"), wxPoint(40, 40), wxSize(700, 500));
        browser = new CBrowserCtrl;
        ASSERT_TRUE(browser->Create(frame, 1001, wxDefaultPosition, frame->GetClientSize()));
        frame->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        CloseTestFrame(frame);
        std::filesystem::remove_all(folder);
    }

    // Runs a script in the page and returns its result as UTF-8.
    std::string Script(const std::string& javascript)
    {
        wxString result;
        EXPECT_TRUE(browser->GetWebView()->RunScript(wxString::FromUTF8(javascript), &result)) << javascript;
        return result.utf8_string();
    }

    bool WaitLoaded() { return WaitFor([&] { return browser->IsPageLoaded(); }, kPageLoadLimit); }

    // A CP936 report page written through the page writer.
    void WritePage(CTempHtmlPage& page, const std::string& title, const std::string& subtitle)
    {
        ASSERT_TRUE(page.Open());
        ASSERT_TRUE(page.Write(ReportPage(title, subtitle)));
        ASSERT_TRUE(page.Close());
    }

    std::filesystem::path folder;
    wxFrame* frame = nullptr;
    CBrowserCtrl* browser = nullptr;
};

TEST_F(BrowserCtrlTest, APageWrittenInPlaceReadsBackEqual)
{
    // The second name holds characters the Chinese code page cannot: they show whole.
    for (const std::string subtitle : {"装柜方案 第 1 步", "箱😀€ é"})
    {
        SCOPED_TRACE(subtitle);
        ASSERT_TRUE(browser->WriteDocument(ReportPage("集装箱装载报表", "")));
        ASSERT_TRUE(browser->WriteDocument(""));
        browser->CloseDocument();
        // What was written before the close goes together; a second page replaces the first.
        ASSERT_TRUE(browser->WriteDocument(ReportPage("集装箱装载报表", subtitle)));
        browser->CloseDocument();
        ASSERT_TRUE(WaitLoaded());
        EXPECT_EQ(Script("document.getElementById('title').innerText"), "集装箱装载报表");
        EXPECT_EQ(Script("document.getElementById('sub').innerText"), subtitle);
        EXPECT_EQ(Script("String(document.querySelectorAll('#title').length)"), "1");
        EXPECT_EQ(Script("getComputedStyle(document.getElementById('sub')).fontWeight"), "700");
        EXPECT_EQ(Script("getComputedStyle(document.getElementById('title')).fontWeight"), "400");
    }
}

// One report file loaded again before its last load ended (two Solves in a row): the end of the
// first load, or its being called off, is never taken for the second's.
TEST_F(BrowserCtrlTest, ReportLoadOwnUrlSoAnEarlierLoadIsNeverTakenForTheLast)
{
    CTempHtmlPage page(folder.string());
    struct Seen
    {
        wxString url;
        bool awaited;
    };
    std::vector<Seen> ends;
    const auto note = [&](wxWebViewEvent& event) {
        ends.push_back({event.GetURL(), browser->IsAwaiting(event.GetURL()) || browser->IsPageLoaded()});
        event.Skip();
    };
    browser->Bind(wxEVT_WEBVIEW_LOADED, note);
    browser->Bind(wxEVT_WEBVIEW_ERROR, note);
    std::vector<wxString> lastLoads;
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        ends.clear();
        WritePage(page, "第一次", "1");
        browser->NavigateToPage(page);
        WritePage(page, "第二次", "2");
        browser->NavigateToPage(page);
        ASSERT_TRUE(WaitLoaded());
        EXPECT_EQ(Script("document.getElementById('title').innerText"), "第二次");
        // Every end seen belongs to one load: only the last one's is the awaited page's.
        ASSERT_FALSE(ends.empty());
        for (std::size_t i = 0; i + 1 < ends.size(); ++i)
            EXPECT_FALSE(ends[i].awaited && ends[i].url == ends.back().url) << ends[i].url << " ended twice";
        for (std::size_t i = 0; i + 1 < ends.size(); ++i)
            EXPECT_NE(ends[i].url, ends.back().url) << "two loads under one address";
        for (const wxString& earlier : lastLoads)
            EXPECT_NE(earlier, ends.back().url) << "the file loaded again under its earlier address";
        lastLoads.push_back(ends.back().url);
    }
}

// A page dropped goes with the engine's picture of it: the next page is shown in a new view,
// which has shown nothing else, and the reader keeps the keyboard.
TEST_F(BrowserCtrlTest, ADroppedPageLeavesANewViewWithTheKeyboard)
{
    CTempHtmlPage page(folder.string());
    WritePage(page, "旧报表", "1");
    browser->NavigateToPage(page);
    ASSERT_TRUE(WaitLoaded());
    browser->GetWebView()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == browser->GetWebView(); }));
    // Told apart by name: a new view may take the old one's address.
    browser->GetWebView()->SetName(wxString::FromUTF8("shown"));

    browser->DropShownPage();
    ASSERT_NE(browser->GetWebView(), nullptr);
    EXPECT_NE(browser->GetWebView()->GetName().utf8_string(), "shown");
    EXPECT_FALSE(browser->IsPageLoaded());
    EXPECT_EQ(browser->QueryStatusWB(CBrowserCtrl::kCommandPrint), 0) << "nothing to print until the next page";
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == browser->GetWebView(); })) << "the keyboard was lost";
    EXPECT_EQ(Script("document.body ? document.body.innerText : ''"), "");

    WritePage(page, "新报表", "2");
    browser->NavigateToPage(page);
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(Script("document.getElementById('title').innerText"), "新报表");
    // A view that has shown no page yet is not made again.
    browser->GetWebView()->SetName(wxString::FromUTF8("shown"));
    browser->DropShownPage();
    browser->GetWebView()->SetName(wxString::FromUTF8("fresh"));
    browser->DropShownPage();
    EXPECT_EQ(browser->GetWebView()->GetName().utf8_string(), "fresh");
}

// A keyboard user reads a long report as in a browser: the view with the keyboard scrolls on
// Page Down and Up, the arrows, Home and End and Space; each step is told by where the page stands.
TEST_F(BrowserCtrlTest, ReportScrollFollowsTheKeys)
{
    std::string lines;
    for (int i = 0; i < 300; ++i)
        lines += "<DIV>第 " + std::to_string(i) + " 行</DIV>\n";
    ASSERT_TRUE(browser->WriteDocument("<HTML><BODY>" + lines + "</BODY></HTML>"));
    browser->CloseDocument();
    ASSERT_TRUE(WaitLoaded());
    browser->GetWebView()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == browser->GetWebView(); }));
    const auto scrollY = [&] { return std::atoi(Script("String(Math.round(window.scrollY))").c_str()); };
    const int bottom = std::atoi(Script("String(document.documentElement.scrollHeight - window.innerHeight)").c_str());
    ASSERT_GT(bottom, 1000) << "the page is not long";

    struct Step
    {
        const char* name;
        int key;
        int modifiers;
        // Where the page must stand afterwards, in pixels from its top.
        std::function<bool(int before, int after)> holds;
    };
    const Step steps[] = {
        {"Page Down", WXK_PAGEDOWN, wxMOD_NONE, [](int before, int after) { return after > before + 100; }},
        {"Down", WXK_DOWN, wxMOD_NONE, [](int before, int after) { return after > before; }},
        {"Space", WXK_SPACE, wxMOD_NONE, [](int before, int after) { return after > before + 100; }},
        {"Page Up", WXK_PAGEUP, wxMOD_NONE, [](int before, int after) { return after < before - 100; }},
        {"End", WXK_END, wxMOD_NONE, [bottom](int, int after) { return after >= bottom - 2; }},
        {"Up", WXK_UP, wxMOD_NONE, [](int before, int after) { return after < before; }},
        {"Home", WXK_HOME, wxMOD_NONE, [](int, int after) { return after == 0; }},
    };
    wxUIActionSimulator keys;
    // Keys follow the pointer on a display without a window manager.
    keys.MouseMove(frame->GetScreenRect().GetRight() - 20, frame->GetScreenRect().GetBottom() - 20);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // Where the last key's scroll came to rest: read while it still glides, a key that did
        // nothing would pass as a move.
        ASSERT_TRUE(WaitForSteady([&] { return std::to_string(scrollY()); }));
        const int before = scrollY();
        keys.Char(step.key, step.modifiers);
        int after = before;
        EXPECT_TRUE(WaitFor([&] {
            after = scrollY();
            return step.holds(before, after);
        })) << "from " << before << " to " << after;
    }
}

TEST_F(BrowserCtrlTest, ACp936PageOpenedFromTheWriterReadsBackTheSame)
{
    CTempHtmlPage page(folder.string());
    WritePage(page, "货物清单", "集装箱 1");
    ASSERT_NE(ReadFile(page.GetPath()).find(Utf8ToCp936("货物清单")), std::string::npos);
    browser->NavigateToPage(page);
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(Script("document.getElementById('title').innerText"), "货物清单");
    EXPECT_EQ(Script("document.getElementById('sub').innerText"), "集装箱 1");
    EXPECT_EQ(Script("getComputedStyle(document.getElementById('sub')).fontWeight"), "700");
    // The copy the printer gets is the same page in UTF-8.
    EXPECT_NE(browser->GetShownText().find("货物清单"), std::string::npos);
}

TEST_F(BrowserCtrlTest, AWriterWithoutAPathGoesNowhere)
{
    CTempHtmlPage shown(folder.string());
    WritePage(shown, "第一页", "");
    browser->NavigateToPage(shown);
    ASSERT_TRUE(WaitLoaded());
    CTempHtmlPage neverOpened(folder.string(), "other.htm");
    ASSERT_TRUE(neverOpened.GetPath().empty());
    browser->NavigateToPage(neverOpened);
    EXPECT_TRUE(browser->IsPageLoaded());
    EXPECT_EQ(Script("document.getElementById('title').innerText"), "第一页");
}

TEST_F(BrowserCtrlTest, AMissingOrUnreadablePageShowsEmptyWithoutAMessage)
{
    const std::filesystem::path unreadable = folder / "folder.htm";
    std::filesystem::create_directories(unreadable);
    for (const std::filesystem::path& path : {folder / "missing.htm", unreadable})
    {
        SCOPED_TRACE(path.string());
        CScriptedMessageHook messages;
        browser->WriteDocument(ReportPage("旧的", ""));
        browser->CloseDocument();
        ASSERT_TRUE(WaitLoaded());
        browser->Navigate(path.string());
        ASSERT_TRUE(WaitLoaded());
        EXPECT_EQ(Script("document.body ? document.body.innerText : ''"), "");
        EXPECT_TRUE(browser->GetShownText().empty());
        EXPECT_TRUE(messages.GetRequests().empty());
    }
}

TEST_F(BrowserCtrlTest, PrintSaveAndPreviewAreOfferedOnceAPageHasLoaded)
{
    struct Case
    {
        int command;
        int beforeLoad;
        int afterLoad;
    };
    const Case cases[] = {{6, 0, 3}, {7, 0, 3}, {4, 0, 3}, {19, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(browser->QueryStatusWB(c.command), c.beforeLoad) << c.command;
    browser->WriteDocument(ReportPage("报表", ""));
    browser->CloseDocument();
    ASSERT_TRUE(WaitLoaded());
    for (const Case& c : cases)
        EXPECT_EQ(browser->QueryStatusWB(c.command), c.afterLoad) << c.command;
}

TEST_F(BrowserCtrlTest, SaveAsWithANameWritesTheShownPagesBytes)
{
    CTempHtmlPage page(folder.string());
    WritePage(page, "货物清单", "集装箱 1");
    browser->NavigateToPage(page);
    ASSERT_TRUE(WaitLoaded());
    CScriptedMessageHook messages;
    const std::filesystem::path saved = folder / "saved.htm";
    browser->SaveAs(saved.string());
    EXPECT_EQ(ReadFile(saved), ReadFile(page.GetPath()));
    EXPECT_TRUE(messages.GetRequests().empty());

    // A place that cannot take the file: the save failure is said, nothing is made.
    const std::filesystem::path nowhere = folder / "no-such-folder" / "saved.htm";
    browser->SaveAs(nowhere.string());
    ASSERT_EQ(messages.GetRequests().size(), 1u);
    EXPECT_EQ(messages.GetRequests()[0].stringId, 63292);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(BrowserCtrlTest, SaveAsWithoutANameAsksForOne)
{
    browser->WriteDocument(ReportPage("报表", "集装箱 1"));
    browser->CloseDocument();
    ASSERT_TRUE(WaitLoaded());
    CScriptedMessageHook messages;
    CScriptedFileQuestion files;
    const std::filesystem::path chosen = folder / "chosen.htm";
    files.QueueAnswer(chosen.string());
    files.QueueAnswer(std::nullopt);
    browser->SaveAs("");
    ASSERT_EQ(files.GetQuestions().size(), 1u);
    EXPECT_EQ(files.GetQuestions()[0].kind, FileQuestionKind::save);
    EXPECT_TRUE(files.GetQuestions()[0].overwritePrompt);
    EXPECT_EQ(ReadFile(chosen), ReportPage("报表", "集装箱 1"));

    // A cancelled question writes nothing and says nothing.
    std::filesystem::remove(chosen);
    browser->SaveAs("");
    EXPECT_EQ(files.GetQuestions().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(chosen));
    EXPECT_TRUE(messages.GetRequests().empty());
}

TEST(PrintHeaderFooter, CodesFillTheThreeCells)
{
    struct Case
    {
        const char* text;
        CPrintLine expected;
    };
    const Case cases[] = {
        {"&b&b&p/&P", {"", "", "@PAGENUM@/@PAGESCNT@"}},
        {"&b&p/&P", {"", "@PAGENUM@/@PAGESCNT@", ""}},
        {"&b&b", {"", "", ""}},
        {"", {"", "", ""}},
        {"报表", {"报表", "", ""}},
        {"左&b中&b右&b多余", {"左", "中", "右"}},
        {"<b>&b&p", {"&lt;b&gt;", "@PAGENUM@", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const CPrintLine line = SplitPrintLine(c.text);
        EXPECT_EQ(line.left, c.expected.left);
        EXPECT_EQ(line.centre, c.expected.centre);
        EXPECT_EQ(line.right, c.expected.right);
    }
}

TEST(PrintHeaderFooter, BothEmptyGiveNoneAndOneGivesBoth)
{
    struct Case
    {
        const char* header;
        const char* footer;
        bool any;
    };
    const Case cases[] = {{"", "", false}, {"&b&b&p/&P", "", true}, {"", "&b&b", true}, {"&b&p/&P", "页脚", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.header) + "|" + c.footer);
        const auto html = MakeHeaderFooter(c.header, c.footer);
        ASSERT_EQ(html.has_value(), c.any);
        if (!html)
            continue;
        EXPECT_EQ(html->header, PrintLineHtml(SplitPrintLine(c.header)));
        EXPECT_EQ(html->footer, PrintLineHtml(SplitPrintLine(c.footer)));
    }
}

// Renders one page of a printout into a white bitmap at screen resolution.
wxImage RenderPage(wxHtmlPrintout& printout, int page, int* pageCount)
{
    const wxSize size(595, 842);  // A4 at 72 dpi
    wxBitmap bitmap(size, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    printout.SetPPIScreen(72, 72);
    printout.SetPPIPrinter(72, 72);
    printout.SetPageSizePixels(size.x, size.y);
    printout.SetPageSizeMM(210, 297);
    printout.SetPaperRectPixels(wxRect(size));
    printout.OnPreparePrinting();
    int minPage = 0, fromPage = 0, toPage = 0;
    printout.GetPageInfo(&minPage, pageCount, &fromPage, &toPage);
    printout.OnBeginDocument(1, *pageCount);
    printout.OnPrintPage(page);
    printout.OnEndDocument();
    dc.SelectObject(wxNullBitmap);
    printout.SetDC(nullptr);
    return bitmap.ConvertToImage();
}

TEST_F(BrowserCtrlTest, APrintedHeaderCarriesThePageNumberAtTheRight)
{
    browser->WriteDocument("<html><body><p>第一页</p><div style=\"page-break-before:always\">第二页</div>"
                           "<div style=\"page-break-before:always\">第三页</div></body></html>");
    browser->CloseDocument();
    ASSERT_TRUE(WaitLoaded());
    std::unique_ptr<wxHtmlPrintout> withHeader(browser->CreatePrintout("&b&b&p/&P", "&b&b"));
    std::unique_ptr<wxHtmlPrintout> without(browser->CreatePrintout("", ""));
    int pagesWith = 0, pagesWithout = 0;
    const wxImage a = RenderPage(*withHeader, 2, &pagesWith);
    const wxImage b = RenderPage(*without, 2, &pagesWithout);
    EXPECT_EQ(pagesWith, 3);
    EXPECT_EQ(pagesWithout, 3);
    // The header's ink lies in the right third only.
    auto inkAt = [](const wxImage& image, int x, int y) {
        return image.GetRed(x, y) < 160 || image.GetGreen(x, y) < 160 || image.GetBlue(x, y) < 160;
    };
    auto rowHasInk = [&](const wxImage& image, int y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            if (inkAt(image, x, y))
                return true;
        return false;
    };
    // Bands of rows with ink: the header adds one band above the body's.
    auto bands = [&](const wxImage& image) {
        std::vector<std::pair<int, int>> found;
        for (int y = 0; y < image.GetHeight(); ++y)
            if (rowHasInk(image, y) && (found.empty() || found.back().second != y))
                found.push_back({y, y + 1});
            else if (rowHasInk(image, y))
                found.back().second = y + 1;
        return found;
    };
    const auto withBands = bands(a);
    const auto withoutBands = bands(b);
    ASSERT_FALSE(withBands.empty());
    EXPECT_EQ(withBands.size(), withoutBands.size() + 1);
    const int top = withBands.front().first;
    const int bottom = withBands.front().second;
    ASSERT_LT(top, a.GetHeight());
    int headerInk = 0, outsideRightThird = 0;
    for (int y = top; y < bottom; ++y)
    {
        for (int x = 0; x < a.GetWidth(); ++x)
            if (inkAt(a, x, y))
            {
                ++headerInk;
                if (x < a.GetWidth() * 2 / 3)
                    ++outsideRightThird;
            }
    }
    EXPECT_GT(headerInk, 10);
    EXPECT_EQ(outsideRightThird, 0);
}

TEST_F(BrowserCtrlTest, CancellingThePrintDialogChangesNothing)
{
    browser->WriteDocument(ReportPage("报表", "集装箱 1"));
    browser->CloseDocument();
    ASSERT_TRUE(WaitLoaded());
    const std::string before = browser->GetShownText();
    CScriptedMessageHook messages;
    wxTEST_DIALOG(browser->Print(1, "&b&b&p/&P", "&b&b"), wxExpectAny(wxID_CANCEL));
    EXPECT_EQ(browser->GetShownText(), before);
    EXPECT_TRUE(browser->IsPageLoaded());
    EXPECT_TRUE(messages.GetRequests().empty());
    EXPECT_EQ(Script("document.getElementById('sub').innerText"), "集装箱 1");
}

TEST_F(BrowserCtrlTest, PrintPreviewOpensAPreviewWindow)
{
    browser->WriteDocument(ReportPage("报表", ""));
    browser->CloseDocument();
    ASSERT_TRUE(WaitLoaded());
    auto findPreview = [] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* preview = dynamic_cast<wxPreviewFrame*>(window); preview && !preview->IsBeingDeleted())
                return preview;
        return static_cast<wxPreviewFrame*>(nullptr);
    };
    ASSERT_EQ(findPreview(), nullptr);
    browser->PrintPreview("&b&p/&P", "");
    wxPreviewFrame* preview = findPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    preview->Close(true);
    EXPECT_TRUE(WaitFor([&] { return findPreview() == nullptr; }));
}
}  // namespace

#include "Element/ContainerLimit.h"
#include "Element/LoadResult.h"
#include "support/PlanFixtures.h"
#include "presentation/ReportSource.h"
#include "support/TaskLineFixtures.h"
#include "tasks/MBMCDoc.h"

namespace
{
TEST_F(BrowserCtrlTest, AReportOfASolvedTaskShowsInTheHost)
{
    const CBoxData goods = MakeGoods("纸箱", 500, 400, 300, MakeColour(180, 120, 60));
    CLoadResult loaded = MakeLoaded(5898, 2352, 2393, MakeColour(200, 200, 200));
    loaded.container.NAME = "20尺柜";
    AddBlock(loaded, goods, 0, 2, 2, 2, 0, 0, 0);
    CMBMCDoc doc;
    doc.goodsLines.Add(GoodsLine(goods, 8));
    CContainerLimit type;
    type.container = loaded.container;
    doc.containerTypes.Add(type);
    doc.results.Add(loaded);

    CTempHtmlPage page(folder.string());
    CMBMCReportSource source;
    ASSERT_TRUE(source.BuildReport(doc, page));
    browser->NavigateToPage(page);
    ASSERT_TRUE(WaitLoaded());
    const std::string text = Script("document.body.innerText");
    EXPECT_NE(text.find("纸箱"), std::string::npos);
    EXPECT_NE(text.find("20尺柜"), std::string::npos);
    // The page is drawn on screen, not only loaded: the window shows dark text.
    EXPECT_TRUE(WaitFor([&] {
        const wxImage shown = GrabWindow(*frame);
        int dark = 0;
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x)
                dark += shown.GetRed(x, y) < 100 && shown.GetGreen(x, y) < 100 && shown.GetBlue(x, y) < 100;
        return dark > 500;
    }));
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "browser-report.png"));
}

// The processes started by this one, and theirs, down the tree.
std::vector<int> DescendantProcesses()
{
    std::vector<std::pair<int, int>> parentOf;  // (process, parent)
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // "pid (command) state ppid ...": the command may hold blanks and brackets.
        const std::string stat = ReadFile(entry.path() / "stat");
        const std::size_t close = stat.rfind(')');
        int parent = 0;
        if (close != std::string::npos && std::sscanf(stat.c_str() + close + 1, " %*c %d", &parent) == 1)
            parentOf.push_back({std::stoi(name), parent});
    }
    std::vector<int> found{static_cast<int>(::getpid())};
    for (std::size_t i = 0; i < found.size(); ++i)
        for (const auto& [process, parent] : parentOf)
            if (parent == found[i])
                found.push_back(process);
    found.erase(found.begin());
    return found;
}

// An environment variable set for a test's time; the value before comes back after.
class CScopedVariable
{
public:
    CScopedVariable(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* kept = std::getenv(name))
            m_kept = kept;
        setenv(name, value.c_str(), 1);
    }
    ~CScopedVariable()
    {
        if (m_kept)
            setenv(m_name, m_kept->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_kept;
};

// The folder wx's WebKit extension is installed in: beside wx's web view library.
std::filesystem::path InstalledWxExtensionFolder()
{
    const std::string maps = ReadFile("/proc/self/maps");
    const std::size_t name = maps.find("/libwx_gtk3u_webview");
    if (name == std::string::npos)
        return {};
    const std::size_t start = maps.rfind(' ', name) + 1;
    return std::filesystem::path(maps.substr(start, name - start)) / "wx" /
           (std::to_string(wxMAJOR_VERSION) + "." + std::to_string(wxMINOR_VERSION)) / "web-extensions";
}

// The engine's process of a web view would load wx's WebKit extension, which connects back to
// its view from a worker thread and, when the view was closed meanwhile, wrote into the freed
// view. No engine process of the program's web views loads any extension, even where wx finds
// its own: here below WXPREFIX, as under a user's own wx install.
TEST(BrowserCtrlLifetime, NoEngineProcessLoadsAWebExtension)
{
    const std::filesystem::path installed = InstalledWxExtensionFolder();
    ASSERT_TRUE(std::filesystem::is_directory(installed)) << installed << ": wx's web view package ships it";
    CTempFolder prefix;
    const std::filesystem::path wxFolder = std::filesystem::path(prefix.Path()) / "lib" / "wx" / installed.parent_path().filename();
    std::filesystem::create_directories(wxFolder);
    std::filesystem::create_directory_symlink(installed, wxFolder / "web-extensions");
    const CScopedVariable wxPrefix("WXPREFIX", prefix.Path());

    wxFrame* frame = ShowTestFrame("报表", wxPoint(40, 40), wxSize(500, 400));
    auto browser = new CBrowserCtrl;
    ASSERT_TRUE(browser->Create(frame, 1001, wxDefaultPosition, frame->GetClientSize()));
    browser->WriteDocument("<HTML><BODY>报表</BODY></HTML>");
    browser->CloseDocument();
    // Extensions load as an engine process starts, before it loads any page.
    ASSERT_TRUE(WaitFor([&] { return browser->IsPageLoaded(); }, kPageLoadLimit));
    int engines = 0;
    for (int process : DescendantProcesses())
    {
        const std::string maps = ReadFile("/proc/" + std::to_string(process) + "/maps");
        if (maps.find("libwebkit2gtk") == std::string::npos)
            continue;
        ++engines;
        EXPECT_EQ(maps.find("webkit2_ext"), std::string::npos) << "process " << process << " loaded wx's extension";
        EXPECT_EQ(maps.find("web-extensions"), std::string::npos) << "process " << process;
    }
    EXPECT_GT(engines, 0) << "no engine process found";
    CloseTestFrame(frame);
}

// A view made for a page nobody looks at costs memory that is never given back: a control that
// makes its view when shown makes none while hidden, and shows what was written once it is shown.
TEST(BrowserCtrlLifetime, AViewMadeWhenShownWaitsForTheControlToShow)
{
    wxFrame* frame = ShowTestFrame("报表", wxPoint(40, 40), wxSize(500, 400));
    auto browser = new CBrowserCtrl(CBrowserCtrl::ViewSource::madeWhenShown);
    ASSERT_TRUE(browser->Create(frame, 1001, wxDefaultPosition, frame->GetClientSize()));
    browser->Hide();
    ASSERT_TRUE(browser->WriteDocument("<HTML><BODY><P ID=\"p\">装柜方案</P></BODY></HTML>"));
    browser->CloseDocument();
    EXPECT_FALSE(WaitFor([&] { return browser->GetWebView() != nullptr; }, 1500));
    EXPECT_FALSE(browser->IsPageLoaded());

    browser->Show();
    ASSERT_TRUE(WaitFor([&] { return browser->IsPageLoaded(); }, kPageLoadLimit));
    ASSERT_NE(browser->GetWebView(), nullptr);
    EXPECT_EQ(browser->GetWebView()->GetParent(), browser);
    EXPECT_EQ(browser->GetWebView()->GetSize(), browser->GetClientSize());
    wxString text;
    ASSERT_TRUE(browser->GetWebView()->RunScript(wxString::FromUTF8("document.getElementById('p').innerText"), &text));
    EXPECT_EQ(text.utf8_string(), "装柜方案");
    CloseTestFrame(frame);
}
// WebKit gives each web view an internal text view that outlived the view, with its buffer and
// layout, every time a report, plan or mode page closed. Once the control is gone, so is it.
TEST(BrowserCtrlLifetime, AClosedViewLeavesNothingOfItsOwnBehind)
{
    wxFrame* frame = ShowTestFrame("报表", wxPoint(40, 40), wxSize(500, 400));
    auto browser = new CBrowserCtrl;
    ASSERT_TRUE(browser->Create(frame, 1001, wxDefaultPosition, frame->GetClientSize()));
    ASSERT_TRUE(browser->WriteDocument("<HTML><BODY><P>装柜方案</P></BODY></HTML>"));
    browser->CloseDocument();
    ASSERT_TRUE(WaitFor([&] { return browser->IsPageLoaded(); }, kPageLoadLimit));

    auto* webView = static_cast<GtkWidget*>(browser->GetWebView()->GetNativeBackend());
    int alive = 0;
    g_object_weak_ref(G_OBJECT(webView), [](gpointer count, GObject*) { --*static_cast<int*>(count); }, &alive);
    ++alive;
    gtk_container_forall(GTK_CONTAINER(webView), [](GtkWidget* child, gpointer count) {
        g_object_weak_ref(G_OBJECT(child), [](gpointer gone, GObject*) { --*static_cast<int*>(gone); }, count);
        ++*static_cast<int*>(count);
    }, &alive);
    ASSERT_GE(alive, 2) << "the web view has no internal child to watch";

    browser->Destroy();
    EXPECT_TRUE(WaitFor([&] { return alive == 0; }, 30000)) << alive << " of the view and its children still alive";
    CloseTestFrame(frame);
}
}  // namespace
