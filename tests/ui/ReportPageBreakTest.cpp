// The report's print preview against the report printed to PDF through the report page's own
// print (GTK's file printer): as many pages, each beginning with the same row.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcsvg.h>
#include <wx/docview.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include "Browser/BrowserCtrl.h"
#include "PdfPages.h"
#include "PrintFixture.h"
#include "ShellFixture.h"
#include "PageLoadLimit.h"
#include "UiHarness.h"
#include "app/ModeView.h"
#include "app/ReportPage.h"
#include "app/TaskDocManager.h"
#include "app/TaskDocument.h"
#include "controls/PrintSetup.h"
#include "support/TaskFixtures.h"
#include "tasks/LoadTaskDoc.h"
#include "tasks/MBMCDoc.h"

namespace
{
std::string Unescape(std::string text)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::string(from).size(), to);
    return text;
}

struct PlacedText
{
    double x, y;
    std::string text;
};

// The first row of the page's body: its texts left to right, without spaces. Not the page
// number "n/N" of the header. A row's texts stand within half a line of the topmost one (a
// superscript stands a little higher than its words).
std::string FirstBodyRow(std::vector<PlacedText> texts)
{
    const std::regex pageNumber(R"(\s*\d+/\d+\s*)");
    std::erase_if(texts, [&](const PlacedText& t) {
        return std::regex_match(t.text, pageNumber) || t.text.find_first_not_of(" \t") == std::string::npos;
    });
    if (texts.empty())
        return {};
    const double top = std::min_element(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
                           return a.y < b.y;
                       })->y;
    constexpr double kHalfLine = 7;  // points
    std::erase_if(texts, [&](const PlacedText& t) { return t.y > top + kHalfLine; });
    std::sort(texts.begin(), texts.end(), [](const PlacedText& a, const PlacedText& b) { return a.x < b.x; });
    std::string row;
    for (const PlacedText& t : texts)
        for (char c : t.text)
            if (c != ' ')
                row += c;
    return row;
}

// The words of a printed page, as poppler reads them.
std::vector<PlacedText> PdfWords(const std::string& pdf, int page)
{
    const std::string p = std::to_string(page);
    const std::string html = RunTool("pdftotext -bbox -f " + p + " -l " + p + " '" + pdf + "' -");
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    std::vector<PlacedText> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), Unescape((*it)[3])});
    return words;
}

// The texts a page of the printout draws, as its own device would place them: the page drawn
// into an SVG file, whose texts keep their words and places. Places in points.
std::vector<PlacedText> DrawnTexts(wxPrintout& printout, int page, const std::string& svg)
{
    int width = 0;
    int height = 0;
    printout.GetPageSizePixels(&width, &height);
    int widthMM = 0;
    int heightMM = 0;
    printout.GetPageSizeMM(&widthMM, &heightMM);
    // The file holds the page's logical units: the printout scales them onto the page's width.
    double scale = 1;
    {
        wxSVGFileDC dc(wxString::FromUTF8(svg), std::max(width, 1), std::max(height, 1));
        wxDC* previous = printout.GetDC();
        printout.SetDC(&dc);
        printout.OnPrintPage(page);
        double scaleY = 1;
        dc.GetUserScale(&scale, &scaleY);
        printout.SetDC(previous);
    }
    std::ifstream in(svg, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex element(R"re(<text\b([^>]*)>([^<]*)</text>)re");
    const std::regex x(R"re(\bx="(-?[\d.]+)")re");
    const std::regex y(R"re(\by="(-?[\d.]+)")re");
    // In points, as the printed page's words are.
    const double unitsPerPoint = widthMM > 0 && scale > 0 ? width / scale / (widthMM / 25.4 * 72) : 1.0;
    std::vector<PlacedText> texts;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it)
    {
        const std::string attributes = (*it)[1];
        std::smatch mx;
        std::smatch my;
        if (std::regex_search(attributes, mx, x) && std::regex_search(attributes, my, y))
            texts.push_back({std::stod(mx[1]) / unitsPerPoint, std::stod(my[1]) / unitsPerPoint, Unescape((*it)[2])});
    }
    return texts;
}

// The texts of a page's lowest row of body (not its page number "n/N"), run together.
std::string LastBodyRow(std::vector<PlacedText> words)
{
    const std::regex pageNumber(R"(\s*\d+/\d+\s*)");
    std::erase_if(words, [&](const PlacedText& t) { return std::regex_match(t.text, pageNumber); });
    if (words.empty())
        return {};
    const double bottom = std::max_element(words.begin(), words.end(), [](const auto& a, const auto& b) {
                              return a.y < b.y;
                          })->y;
    std::string row;
    for (const PlacedText& t : words)
        if (t.y > bottom - 7)
            row += t.text;
    return row;
}

std::string WithoutBlanks(const std::string& text)
{
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f')
            kept += c;
    return kept;
}

std::size_t Occurrences(const std::string& text, const std::string& word)
{
    std::size_t count = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

// A solved task of two containers, each goods kind a row of its container's table: the first
// container holds `firstKinds` kinds, the second six. More kinds move the second container's
// table further down the report. The names of all kinds.
std::vector<std::string> WriteGoodsRowsTask(const std::string& path, int firstKinds)
{
    const CContainerData small = MakeContainer("20GP-甲", 5898, 2352, 2393);
    const CContainerData large = MakeContainer("40HQ-乙", 12032, 2352, 2698);
    CMBMCDoc doc;
    std::vector<std::string> names;
    std::vector<CPlacedBlock> firstBlocks;
    std::vector<CPlacedBlock> secondBlocks;
    for (int i = 0; i < firstKinds + 6; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "%s%02d", i < firstKinds ? "甲货" : "乙货", i);
        names.push_back(name);
        const CBoxData goods = MakeGoods(name, 200, 200, 200, MakeColour(40 + 5 * i, 90, 160));
        doc.goodsLines.Add(GoodsLine(goods, 1));
        const int at = i < firstKinds ? i : i - firstKinds;
        (i < firstKinds ? firstBlocks : secondBlocks).push_back(Block(goods, 1, 1, 1, (at % 20) * 200, (at / 20) * 200, 0));
    }
    doc.containerTypes.Add(Limit(small, -1));
    doc.containerTypes.Add(Limit(large, -1));
    doc.results.Add(MakeResult(small, firstBlocks));
    doc.results.Add(MakeResult(large, secondBlocks));
    doc.SaveFile(path);
    return names;
}

class ReportPageBreakTest : public PrintFixture
{
protected:
    // The report of a solved sample task, loaded in its page.
    CBrowserCtrl* SolvedReport(const std::string& sample)
    {
        CModeView* view = OpenSolvedSample(sample);
        if (view == nullptr)
            return nullptr;
        CBrowserCtrl* host = view->GetReportPage()->GetHost();
        return WaitFor([host] { return host->IsPageLoaded(); }, kPageLoadLimit) ? host : nullptr;
    }

    // The report of a goods rows task (see WriteGoodsRowsTask) opened in a shell, loaded in its
    // page; the names of its goods kinds go into names.
    CBrowserCtrl* GoodsRowsReport(int firstKinds, std::vector<std::string>& names)
    {
        const std::string file = user.File("rows-" + std::to_string(firstKinds) + ".pvf");
        names = WriteGoodsRowsTask(file, firstKinds);
        if (StartShell({file}) != CAppShell::StartResult::running || Documents().empty())
            return nullptr;
        auto* view = dynamic_cast<CModeView*>(Documents().front()->GetFirstView());
        if (view == nullptr)
            return nullptr;
        CBrowserCtrl* host = view->GetReportPage()->GetHost();
        return WaitFor([host] { return host->IsPageLoaded(); }, kPageLoadLimit) ? host : nullptr;
    }

    // Prints the shown report without a dialog on the paper into the user folder's PDF named; its
    // pages, 0 when none were written.
    int PrintReport(CBrowserCtrl& host, wxPaperSize paper, wxPrintOrientation orientation, const std::string& pdf)
    {
        GetSharedPrintData().SetPaperId(paper);
        GetSharedPrintData().SetOrientation(orientation);
        PrintNextJobTo(pdf);
        host.Print(0, "&b&b&p/&P", "&b&b");
        return WrittenPdfPages(pdf);
    }
};

TEST_F(ReportPageBreakTest, PageBreakThePreviewShowsThePagesThatPrint)
{
    CBrowserCtrl* host = SolvedReport("sample-mbmc-mix");
    ASSERT_NE(host, nullptr);

    // The report page's preview, as its button opens it, at the zoom it opens with.
    host->PrintPreview("&b&p/&P", "");
    ASSERT_TRUE(WaitFor([] { return FindPreview() != nullptr; }));
    SettleAfterFirstShow();
    wxPreviewFrame* frame = FindPreview();
    SaveWindowPng(*frame, ShotPath() + "printing-report-preview-page1.png");
    wxPrintPreviewBase* preview = frame->GetControlBar()->GetPrintPreview();
    const int previewPages = preview->GetMaxPage() - preview->GetMinPage() + 1;
    ASSERT_GE(previewPages, 2) << "the sample's report fills more than a page";
    std::vector<std::string> previewFirst;
    for (int page = 1; page <= previewPages; ++page)
        previewFirst.push_back(
            FirstBodyRow(DrawnTexts(*preview->GetPrintout(), page, user.File("preview-" + std::to_string(page) + ".svg"))));
    frame->Close(true);
    ASSERT_TRUE(WaitFor([] { return FindPreview() == nullptr; }));

    // The report page's print, without its dialog.
    const std::string pdf = user.File("report.pdf");
    PrintNextJobTo(pdf);
    host->Print(0, "&b&b&p/&P", "&b&b");
    ASSERT_TRUE(WaitFor([&] { return PdfPageCount(pdf) > 0; }, kPageLoadLimit));
    EXPECT_TRUE(messages->GetRequests().empty());

    ASSERT_EQ(PdfPageCount(pdf), previewPages);
    for (int page = 1; page <= previewPages; ++page)
    {
        const std::string printed = FirstBodyRow(PdfWords(pdf, page));
        ASSERT_FALSE(printed.empty()) << "page " << page;
        EXPECT_EQ(printed, previewFirst[static_cast<std::size_t>(page - 1)]) << "page " << page;
    }
}

// The report printed on landscape paper: every page holds some of the report (never only its
// page number), and a container's table header never ends a page with its rows on the next.
TEST_F(ReportPageBreakTest, PageBreakLandscapePagesEndWithTheReportAndKeepAHeaderWithItsRows)
{
    CBrowserCtrl* host = SolvedReport("sample-mbmc-mix");
    ASSERT_NE(host, nullptr);
    for (const Paper& paper : kLandscapePapers)
    {
        SCOPED_TRACE(paper.name);
        const std::string pdf = PrintNextLandscapeJob(paper, "report-landscape-");
        host->Print(0, "&b&b&p/&P", "&b&b");
        const int pages = WrittenPdfPages(pdf);
        ASSERT_GT(pages, 0);
        const std::string last = std::to_string(pages);
        EXPECT_NE(PdfText(pdf, pages).find(last + "/" + last), std::string::npos) << "the footer counts other pages";
        for (int page = 1; page <= pages; ++page)
        {
            SCOPED_TRACE(page);
            const std::vector<PlacedText> words = PdfWords(pdf, page);
            EXPECT_FALSE(FirstBodyRow(words).empty()) << "a page with nothing of the report";
            if (page == pages)
                continue;
            const std::string lastRow = LastBodyRow(words);
            EXPECT_EQ(lastRow.find("装载数量"), std::string::npos) << "the page ends with a table header: " << lastRow;
        }
    }
}
// A container's table header never ends a printed page with its first row on the next, on
// papers and goods counts where the page would break between them; every goods row is still
// printed, once.
TEST_F(ReportPageBreakTest, PageBreakAContainersTableHeaderStaysWithItsFirstRow)
{
    struct Case
    {
        const char* name;
        wxPaperSize paper;
        wxPrintOrientation orientation;
        int firstKinds;
    };
    // Counts at which the page, left to itself, breaks between the second container's header
    // and its first row.
    const Case cases[] = {
        {"a4-landscape", wxPAPER_A4, wxLANDSCAPE, 10},
        {"a4-landscape", wxPAPER_A4, wxLANDSCAPE, 18},
        {"a4-portrait", wxPAPER_A4, wxPORTRAIT, 6},
        {"a4-portrait", wxPAPER_A4, wxPORTRAIT, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.firstKinds));
        std::vector<std::string> names;
        CBrowserCtrl* host = GoodsRowsReport(c.firstKinds, names);
        ASSERT_NE(host, nullptr);
        const std::string pdf = user.File(std::string("rows-") + c.name + "-" + std::to_string(c.firstKinds) + ".pdf");
        const int pages = PrintReport(*host, c.paper, c.orientation, pdf);
        ASSERT_GT(pages, 0);
        for (int page = 1; page < pages; ++page)
        {
            const std::string last = LastBodyRow(PdfWords(pdf, page));
            EXPECT_EQ(last.find("装载数量"), std::string::npos) << "page " << page << " ends with a table header: " << last;
        }
        // Every goods row printed as often as the report holds it.
        const std::string printed = WithoutBlanks(PdfText(pdf));
        const std::string shown = WithoutBlanks(std::regex_replace(host->GetShownText(), std::regex("<[^>]*>"), ""));
        for (const std::string& name : names)
        {
            EXPECT_GE(Occurrences(shown, name), 1u) << name;
            EXPECT_EQ(Occurrences(printed, name), Occurrences(shown, name)) << name;
        }
        CloseShell();
    }
}

// The page of the PDF whose text holds the word (blanks left out); 0 when none does.
int PageWith(const std::string& pdf, int pages, const std::string& word)
{
    for (int page = 1; page <= pages; ++page)
        if (WithoutBlanks(std::regex_replace(PdfText(pdf, page), std::regex("\xC2\xA0"), "")).find(word) != std::string::npos)
            return page;
    return 0;
}

// The second container's caption ("集装箱 2") prints on the page of its table's first row (the
// container's name), on landscape papers, for counts of the first container's goods kinds that
// move the caption down a page foot (on A5, 2 kinds left it alone at the foot of page 3).
TEST_F(ReportPageBreakTest, CaptionKeptOnThePageOfItsTable)
{
    struct Case
    {
        const char* name;
        wxPaperSize paper;
        int fewestKinds;
        int mostKinds;
    };
    const Case cases[] = {
        {"a4-landscape", wxPAPER_A4, 1, 12},
        {"a5-landscape", wxPAPER_A5, 1, 3},
    };
    for (const Case& c : cases)
        for (int kinds = c.fewestKinds; kinds <= c.mostKinds; ++kinds)
        {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(kinds));
            std::vector<std::string> names;
            CBrowserCtrl* host = GoodsRowsReport(kinds, names);
            ASSERT_NE(host, nullptr);
            const std::string pdf = user.File(std::string("caption-") + c.name + "-" + std::to_string(kinds) + ".pdf");
            const int pages = PrintReport(*host, c.paper, wxLANDSCAPE, pdf);
            ASSERT_GT(pages, 0);
            const int captionPage = PageWith(pdf, pages, "集装箱2");
            EXPECT_GT(captionPage, 0);
            EXPECT_EQ(captionPage, PageWith(pdf, pages, "40HQ-乙")) << "the caption ends page " << captionPage;
            CloseShell();
        }
}
}  // namespace

namespace
{
// The page rasterised in grey at 72 dots an inch (one dot a point): its rows of dots, dark below 128.
std::vector<std::string> DarkDots(const std::string& pdf, int page)
{
    const std::string p = std::to_string(page);
    const std::string pgm = RunTool("pdftoppm -r 72 -gray -f " + p + " -l " + p + " '" + pdf + "'");
    std::vector<std::string> rows;
    std::smatch header;
    if (!std::regex_search(pgm, header, std::regex(R"(^P5\s+(\d+)\s+(\d+)\s+255\s)")))
        return rows;
    const std::size_t width = std::stoul(header[1]);
    const std::size_t height = std::stoul(header[2]);
    const std::size_t start = header.length(0);
    for (std::size_t y = 0; y < height && start + (y + 1) * width <= pgm.size(); ++y)
    {
        std::string row(width, '.');
        for (std::size_t x = 0; x < width; ++x)
            if (static_cast<unsigned char>(pgm[start + y * width + x]) < 128)
                row[x] = '#';
        rows.push_back(row);
    }
    return rows;
}

// Under the title row of each goods table, between its titles and its first row, the printed page
// has a line across most of the table.
TEST_F(ReportPageBreakTest, PrintedGoodsTablesHaveTheRuleUnderTheirTitleRow)
{
    std::vector<std::string> names;
    CBrowserCtrl* host = GoodsRowsReport(3, names);
    ASSERT_NE(host, nullptr);
    const std::string pdf = user.File("rule.pdf");
    ASSERT_GT(PrintReport(*host, wxPAPER_A4, wxPORTRAIT, pdf), 0);
    const std::vector<PlacedText> words = PdfWords(pdf, 1);
    const std::vector<std::string> dots = DarkDots(pdf, 1);
    ASSERT_FALSE(dots.empty());
    int tables = 0;
    for (const PlacedText& title : words)
    {
        if (title.text != "名称")
            continue;
        ++tables;
        // The first row's names stand about a line below the titles.
        const auto below = std::find_if(words.begin(), words.end(), [&](const PlacedText& w) {
            return w.y > title.y + 4 && std::abs(w.x - title.x) < 2 && w.text.find("货") != std::string::npos;
        });
        ASSERT_NE(below, words.end()) << "no row under the titles at " << title.y;
        std::size_t longest = 0;
        for (int y = static_cast<int>(title.y) + 6; y < static_cast<int>(below->y) && y < static_cast<int>(dots.size()); ++y)
        {
            std::size_t run = 0;
            for (std::size_t x = static_cast<std::size_t>(title.x); x < dots[y].size(); ++x)
            {
                run = dots[y][x] == '#' ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        // A4 portrait less the margins is about 451 points wide; the columns' rules have gaps.
        EXPECT_GT(longest, 60u) << "no rule under the titles at " << title.y;
    }
    EXPECT_GE(tables, 2);
}
}  // namespace
