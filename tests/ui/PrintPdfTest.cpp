// Plan pages and reports printed to PDF files through the print commands' own path (GTK's file
// printer instead of a real one, no dialog), rendered with poppler's tools and compared with
// what the preview draws.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include "Browser/BrowserCtrl.h"
#include "Browser/ReportPrintout.h"
#include "PdfPages.h"
#include "PrintFixture.h"
#include "ShellFixture.h"
#include "PageLoadLimit.h"
#include "UiHarness.h"
#include "app/MainFrame.h"
#include "app/MenuCommands.h"
#include "app/ModeView.h"
#include "app/PlanPage.h"
#include "app/ReportPage.h"
#include "app/TaskDocManager.h"
#include "app/TaskDocument.h"
#include "app/TaskTreeCtrl.h"
#include "app/TaskTreeNode.h"
#include "app/TaskViewPrintout.h"
#include "controls/PrintPreviewWindow.h"
#include "controls/PrintSetup.h"
#include "platform/StringTable.h"
#include "tasks/LoadTaskDoc.h"

namespace
{
// 144 dots an inch over 72 points an inch is 2 pixels a point, so a PdfWords box multiplied by
// kPixelsPerPoint lands on the pixels of a RenderPdf page at the default dpi.
constexpr int kDpi = 144;  // pages are compared at two pixels a point
constexpr double kPixelsPerPoint = kDpi / 72.0;

// Binary read of the whole file; a file that cannot be opened gives an empty string.
std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pages 1 to lastPage (0: every page) of the PDF as pictures at dpi, first page first. Plain
// pixmaps: packing a page as PNG costs more than drawing it.
std::vector<wxImage> RenderPdf(const std::string& pdf, const std::string& prefix, int lastPage, int dpi = kDpi)
{
    // lastPage 0 leaves out -l so pdftoppm renders every page; lastPage 3 gives " -l 3".
    const std::string last = lastPage > 0 ? " -l " + std::to_string(lastPage) : std::string();
    RunTool("pdftoppm -r " + std::to_string(dpi) + last + " '" + pdf + "' '" + prefix + "'");
    std::vector<std::string> files;
    const std::filesystem::path folder = std::filesystem::path(prefix).parent_path();
    // pdftoppm names its output prefix-N.ppm. Matching on "name-" picks only this call's prefix,
    // so "plan-page" does not pick up the files of "plan-thumbnail".
    const std::string stem = std::filesystem::path(prefix).filename().string() + "-";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind(stem, 0) == 0 && entry.path().extension() == ".ppm")
            files.push_back(entry.path().string());
    }
    // pdftoppm pads the page numbers to one width, so the names sort in page order.
    std::sort(files.begin(), files.end());
    // The PNM handler is added only once across calls, as wxImage keeps its handlers.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNM))
        wxImage::AddHandler(new wxPNMHandler);
    std::vector<wxImage> pages;
    for (const std::string& file : files)
        pages.emplace_back(wxString::FromUTF8(file), wxBITMAP_TYPE_PNM);
    return pages;
}

struct Word
{
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// The words of one page (1-based) with their boxes in points, as poppler reads them.
std::vector<Word> PdfWords(const std::string& pdf, int page)
{
    const std::string p = std::to_string(page);
    const std::string html = RunTool("pdftotext -bbox -f " + p + " -l " + p + " '" + pdf + "' -");
    // The five groups are the box's four corners in points and the word text, as pdftotext -bbox
    // writes them.
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    return words;
}

double PdfPageWidth(const std::string& pdf)
{
    std::smatch match;
    const std::string info = RunTool("pdfinfo '" + pdf + "'");
    // Reads the size of the first page reported. It gives 0 when there is no match, which callers
    // catch with their checks on the width.
    return std::regex_search(info, match, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+))")) ? std::stod(match[1]) : 0;
}

bool IsInk(const wxImage& image, int x, int y)
{
    // A pixel is ink only when all three channels are below 128, so light grey does not count.
    return image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128;
}

// Runs of rows that hold dark pixels: the lines of text and the rules.
std::vector<std::pair<int, int>> InkBands(const wxImage& image)
{
    std::vector<std::pair<int, int>> bands;
    // Bands are half-open [first, second). With ink on rows 10, 11, 12 and 20, the result is
    // {10,13} and {20,21}.
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        bool ink = false;
        // The row scan stops at the first ink pixel found.
        for (int x = 0; x < image.GetWidth() && !ink; ++x)
            ink = IsInk(image, x, y);
        if (!ink)
            continue;
        // A row joins the last band only when it directly follows it, so a single clear row splits
        // two bands.
        if (!bands.empty() && bands.back().second == y)
            bands.back().second = y + 1;
        else
            bands.push_back({y, y + 1});
    }
    return bands;
}

// A page of the printout as the preview draws it (the preview's steps, a memory context at
// kDpi on A4 of res dots an inch, by default the high quality's), portrait.
wxImage RenderAsPreview(wxPrintout& printout, int page, int res = 1200)
{
    // A4 in points.
    const wxSize paperPoints(595, 842);
    // The page size the printout is told, at res dots an inch. At 1200 that is 595*1200/72 = 9916
    // by 14033 pixels.
    const wxSize pixels(paperPoints.x * res / 72, paperPoints.y * res / 72);
    // The bitmap actually drawn on is at kDpi (1190 by 1684), so the printout must scale its
    // drawing to the context. This is why output at every res can be compared.
    wxBitmap bitmap(paperPoints.x * kDpi / 72, paperPoints.y * kDpi / 72, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    printout.SetPPIScreen(wxGetDisplayPPI());
    printout.SetPPIPrinter(res, res);
    printout.SetPageSizePixels(pixels.x, pixels.y);
    printout.SetPageSizeMM(210, 297);
    printout.SetPaperRectPixels(wxRect(pixels));
    // The printout's calls follow the order a preview makes them: prepare, begin printing, begin
    // the document, the page, then end the document and end printing.
    printout.OnPreparePrinting();
    printout.OnBeginPrinting();
    printout.OnBeginDocument(1, 1);
    printout.OnPrintPage(page);
    printout.OnEndDocument();
    printout.OnEndPrinting();
    // The printout lets go of the context before the memory DC goes out of scope.
    printout.SetDC(nullptr);
    // The bitmap is deselected before ConvertToImage so its pixels can be read.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// Keeps every modal dialog closed and notes its title (printing these pages asks nothing),
// except the page setup dialog, which `pageSetup` answers when it is set.
class CUnexpectedDialogs : public wxModalDialogHook
{
public:
    // Registered for exactly the life of the object; as a fixture member, that covers every step
    // of each test.
    CUnexpectedDialogs() { Register(); }
    ~CUnexpectedDialogs() override { Unregister(); }
    std::vector<std::string> titles;
    std::function<int(wxPageSetupDialogData&)> pageSetup;

protected:
    // A non-zero id from Enter makes ShowModal return it without showing the dialog, so no dialog
    // ever waits for input.
    int Enter(wxDialog* dialog) override
    {
        // A page setup dialog goes to pageSetup only when a test has set it; otherwise it is
        // cancelled and noted like any other dialog.
        if (auto setup = dynamic_cast<wxPageSetupDialogBase*>(dialog); setup != nullptr && pageSetup)
            return pageSetup(setup->GetPageSetupDialogData());
        titles.push_back(dialog->GetTitle().utf8_string());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class PrintPdfTest : public PrintFixture
{
protected:
    void TearDown() override
    {
        ClosePreviews();
        // gtest builds the failure message only when the check fails, so front() is read only when
        // titles holds an entry.
        EXPECT_TRUE(dialogs.titles.empty()) << "a dialog opened: " << dialogs.titles.front();
        PrintFixture::TearDown();
    }

    // Shows the first loaded container on the plan page, as a click on 装柜方案 does.
    static void ShowFirstPlan(CModeView& view)
    {
        CTaskTreeCtrl& tree = *view.GetTree();
        // Selecting the plan root is enough: the first container is shown. The result of the wait
        // is not checked here; callers check GetShownResult themselves.
        tree.SelectItem(tree.FindRoot(kPlanRootNode));
        WaitFor([&] { return view.GetPlanPage()->GetShownResult() != nullptr; });
    }

    // The report page's host once its report has loaded.
    static CBrowserCtrl* LoadedReport(CModeView& view)
    {
        CBrowserCtrl* host = view.GetReportPage()->GetHost();
        // Null when the report does not load within kPageLoadLimit; callers assert on it.
        return WaitFor([host] { return host->IsPageLoaded(); }, kPageLoadLimit) ? host : nullptr;
    }

    std::string Pdf(const std::string& name) const { return user.File(name + ".pdf"); }

    CUnexpectedDialogs dialogs;
};

TEST_F(PrintPdfTest, PlanPagesOnPdfCarryTheirTextAtThePreviewsSizeInsideThePage)
{
    CModeView* view = OpenSolvedSample("sample-mbmc-mix");
    ASSERT_NE(view, nullptr);
    ShowFirstPlan(*view);
    const CLoadResult* shown = view->GetPlanPage()->GetShownResult();
    ASSERT_NE(shown, nullptr);
    // The page count is taken from the shown result, independently of the print path, so the PDF's
    // page count is checked against it.
    const int pageCount = GetPrintPageCount(*shown);

    CPrintInfo prepared;
    ASSERT_TRUE(view->OnPreparePrinting(prepared)) << "the plan page shows the container";
    const std::string pdf = Pdf("plan");
    // Sets where the next job without a dialog goes; the direct print command below is that job.
    PrintNextJobTo(pdf);
    wxCommandEvent print(wxEVT_MENU, CLoadTaskView::kPrintDirectCommand);
    view->ProcessEvent(print);
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(pdf) && PdfPageCount(pdf) > 0; }, 20000))
        << (messages->GetRequests().empty() ? std::string() : messages->GetRequests().front().text);
    EXPECT_EQ(PdfPageCount(pdf), pageCount);
    EXPECT_TRUE(messages->GetRequests().empty()) << "a printed job says nothing";
    // Every page draws; the first three are looked at closely.
    ASSERT_EQ(static_cast<int>(RenderPdf(pdf, user.File("plan-thumbnail"), 0, 9).size()), pageCount);
    // Only the first three pages are rendered at kDpi for the close checks.
    const std::vector<wxImage> paper = RenderPdf(pdf, user.File("plan-page"), 3);
    ASSERT_EQ(static_cast<int>(paper.size()), std::min(pageCount, 3));
    for (std::size_t i = 0; i < paper.size() && i < 3; ++i)
        SaveImagePng(paper[i], ShotPath() + "printing-pdf-plan-page" + std::to_string(i + 1) + ".png");

    // The goods list (page 2): every line of text as high on paper as in the preview.
    CPrintInfo info;
    ASSERT_TRUE(view->OnPreparePrinting(info));
    CTaskViewPrintout printout(*view, info, wxString::FromUTF8("打印"));
    // Page 2 as the preview draws it, at the default 1200 dots an inch.
    const wxImage preview = RenderAsPreview(printout, 2);
    SaveImagePng(preview, ShotPath() + "printing-preview-plan-page2.png");
    // Lines of text only: a hairline rule is too faint to count at the preview's scale.
    auto textBands = [](const wxImage& image) {
        std::vector<std::pair<int, int>> bands = InkBands(image);
        // Bands under 4 pixels tall are dropped: a rule one or two pixels high is not a line of
        // text.
        std::erase_if(bands, [](const auto& band) { return band.second - band.first < 4; });
        return bands;
    };
    const auto printedBands = textBands(paper[1]);
    const auto previewBands = textBands(preview);
    ASSERT_GE(previewBands.size(), 5u);
    ASSERT_EQ(printedBands.size(), previewBands.size());
    for (std::size_t i = 0; i < previewBands.size(); ++i)
    {
        const int printedHeight = printedBands[i].second - printedBands[i].first;
        const int previewHeight = previewBands[i].second - previewBands[i].first;
        // Height tolerance is 10 percent, at least one pixel: a 20-pixel line may differ by 2, an
        // 8-pixel line by 1.
        EXPECT_NEAR(printedHeight, previewHeight, std::max(1.0, 0.1 * previewHeight)) << "line " << i;
        // Vertical position may differ by 2 percent of the page: 0.02 times 1684 is about 34
        // pixels.
        EXPECT_NEAR(printedBands[i].first, previewBands[i].first, 0.02 * preview.GetHeight()) << "line " << i;
    }

    // The goods list's columns stand at one x on every row.
    std::vector<Word> words = PdfWords(pdf, 2);
    // Words sort by line first; yMins under a point apart count as one line and are then ordered
    // left to right.
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
        return std::abs(a.yMin - b.yMin) >= 1 ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    std::vector<std::vector<Word>> rows;
    for (const Word& word : words)
    {
        // Each word is compared with the first word of the current row, so a row cannot drift
        // downward word by word.
        if (!rows.empty() && std::abs(rows.back().front().yMin - word.yMin) < 1)
            rows.back().push_back(word);
        else
            rows.push_back({word});
    }
    std::vector<std::vector<Word>> goodsRows;
    for (const auto& row : rows)
        if (row.size() >= 3 && std::regex_match(row.front().text, std::regex(R"(\d+)")))
            goodsRows.push_back(row);
    ASSERT_GE(goodsRows.size(), 2u) << RunTool("pdftotext -bbox -f 2 -l 2 '" + pdf + "' -");
    for (const auto& row : goodsRows)
    {
        // The second and the last column of every goods row start within half a point of the first
        // goods row's columns.
        EXPECT_NEAR(row[1].xMin, goodsRows.front()[1].xMin, 0.5) << row[1].text;
        EXPECT_NEAR(row.back().xMin, goodsRows.front().back().xMin, 0.5) << row.back().text;
    }

    // Every text inside the printable area, none cut off: the ink of the overview's longest
    // line reaches the end of its last word.
    const double pageWidth = PdfPageWidth(pdf);
    // More than 500 points means a full portrait A4 width was read. It also catches the 0 that
    // PdfPageWidth gives when its read fails.
    ASSERT_GT(pageWidth, 500);
    for (int page = 1; page <= std::min(pageCount, 3); ++page)
        for (const Word& word : PdfWords(pdf, page))
        {
            EXPECT_GE(word.xMin, 0) << page << ": " << word.text;
            EXPECT_LE(word.xMax, pageWidth) << page << ": " << word.text;
        }
    const std::vector<Word> overview = PdfWords(pdf, 1);
    const auto tolerance = std::find_if(overview.begin(), overview.end(),
                                        [](const Word& w) { return w.text.find("公差") != std::string::npos; });
    ASSERT_NE(tolerance, overview.end());
    // Starting at the word holding 公差, this finds the right-most word on the same line (yMin
    // within a point).
    const Word* last = &*tolerance;
    for (const Word& word : overview)
        if (std::abs(word.yMin - tolerance->yMin) < 1 && word.xMax > last->xMax)
            last = &word;
    bool inkAtEnd = false;
    // The word's right edge in pixels at 2 pixels a point. Ink is then sought in the last 4 points
    // (8 pixels) of its box, kept inside the image.
    const int right = static_cast<int>(last->xMax * kPixelsPerPoint);
    for (int y = static_cast<int>(last->yMin * kPixelsPerPoint); y < last->yMax * kPixelsPerPoint; ++y)
        for (int x = right - static_cast<int>(4 * kPixelsPerPoint); x <= right && x < paper[0].GetWidth(); ++x)
            inkAtEnd = inkAtEnd || IsInk(paper[0], x, y);
    EXPECT_TRUE(inkAtEnd) << "the line ends with \"" << last->text << "\", drawn whole";
}

TEST_F(PrintPdfTest, PlanPagesLookTheSameOnPrintersOfEveryResolution)
{
    CModeView* view = OpenSolvedSample("sample-mbmc-mix");
    ASSERT_NE(view, nullptr);
    ShowFirstPlan(*view);
    CPrintInfo info;
    ASSERT_TRUE(view->OnPreparePrinting(info));
    CTaskViewPrintout printout(*view, info, wxString::FromUTF8("打印"));
    // The goods list and a page of steps: rows of text with gaps between them.
    for (int page : {2, 3})
    {
        // The reference is the default 1200 dots an inch. At 150, 300 and 600 every band must
        // start and end within 2 pixels of it, so both the number and the placing of lines hold.
        const auto reference = InkBands(RenderAsPreview(printout, page));
        ASSERT_GE(reference.size(), 5u) << page;
        for (int res : {150, 300, 600})
        {
            const wxImage image = RenderAsPreview(printout, page, res);
            SaveImagePng(image, ShotPath() + "printing-preview-plan-page" + std::to_string(page) + "-at-" +
                                    std::to_string(res) + ".png");
            const auto bands = InkBands(image);
            ASSERT_EQ(bands.size(), reference.size()) << "page " << page << " at " << res << " dpi";
            for (std::size_t i = 0; i < bands.size(); ++i)
            {
                EXPECT_NEAR(bands[i].first, reference[i].first, 2) << page << " at " << res << ", band " << i;
                EXPECT_NEAR(bands[i].second, reference[i].second, 2) << page << " at " << res << ", band " << i;
            }
        }
    }
}

TEST_F(PrintPdfTest, AReportOnPdfFitsThePageWidthAndKeepsEveryPage)
{
    CModeView* view = OpenSolvedSample("sample-mbmc-mix");
    ASSERT_NE(view, nullptr);
    CBrowserCtrl* host = LoadedReport(*view);
    ASSERT_NE(host, nullptr);

    // Before its pages are counted (as the print dialog opens) the printout asks for every
    // page, not for the first alone.
    {
        // A printout made fresh, before any page is counted.
        std::unique_ptr<CReportPrintout> fresh(host->CreatePrintout("&b&b&p/&P", "&b&b"));
        int minPage = 0, maxPage = 0, from = -1, to = -1;
        fresh->GetPageInfo(&minPage, &maxPage, &from, &to);
        // Accepts either no range chosen yet (0 to 0) or the full range from first to last page; a
        // range of the first page alone fails.
        EXPECT_TRUE((from == 0 && to == 0) || (from == minPage && to == maxPage)) << from << ".." << to;
    }
    // As many pages as the preview counts.
    std::unique_ptr<CReportPrintout> counted(host->CreatePrintout("&b&b&p/&P", "&b&b"));
    // Drawing one page as the preview does makes the printout count its pages, which GetPageInfo
    // then reports as maxPage.
    RenderAsPreview(*counted, 1);
    int minPage = 0, previewPages = 0, from = 0, to = 0;
    counted->GetPageInfo(&minPage, &previewPages, &from, &to);
    ASSERT_GE(previewPages, 2) << "the sample's report fills more than a page";
    ASSERT_LT(previewPages, 20) << "the pages are counted";

    const std::string pdf = Pdf("report");
    PrintNextJobTo(pdf);
    // The report page's print, without its dialog.
    host->Print(0, "&b&b&p/&P", "&b&b");
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(pdf) && PdfPageCount(pdf) > 0; }, kPageLoadLimit));
    EXPECT_EQ(PdfPageCount(pdf), previewPages);
    EXPECT_TRUE(messages->GetRequests().empty());
    const std::vector<wxImage> paper = RenderPdf(pdf, user.File("report-page"), 1);
    ASSERT_FALSE(paper.empty());
    SaveImagePng(paper[0], ShotPath() + "printing-pdf-report-page1.png");

    // The right-most text stays inside the page's margin: nothing runs off or is cut.
    const double pageWidth = PdfPageWidth(pdf);
    // A 25 mm margin in points: 25 / 25.4 * 72, about 70.9.
    const double margin = 25 / 25.4 * 72;
    double rightMost = 0;
    for (int page = 1; page <= PdfPageCount(pdf); ++page)
        for (const Word& word : PdfWords(pdf, page))
            rightMost = std::max(rightMost, word.xMax);
    // Text reaching past half the width shows the report fills the page width and is not drawn
    // narrow.
    EXPECT_GT(rightMost, pageWidth / 2);
    // On A4 the bound is 595 - 70.9 + 1, about 525 points; the extra point allows for rounding.
    EXPECT_LE(rightMost, pageWidth - margin + 1);
    const std::string text = PdfText(pdf, 1);
    EXPECT_NE(text.find("高度公差"), std::string::npos);
}

TEST_F(PrintPdfTest, LandscapeFromTheSharedSetupTurnsBothPreviewsAndThePdfPages)
{
    CModeView* view = OpenSolvedSample("sample-mbmc-one");
    ASSERT_NE(view, nullptr);
    // Print Setup (57606): landscape, OK.
    dialogs.pageSetup = [](wxPageSetupDialogData& setup) {
        setup.GetPrintData().SetOrientation(wxLANDSCAPE);
        return wxID_OK;
    };
    wxCommandEvent setup(wxEVT_MENU, MenuCommandId(MenuCommand::kPrintSetup));
    shell->GetMainFrame()->ProcessWindowEvent(setup);
    // The setup goes through the main frame's menu command, so the shared print data must now be
    // landscape.
    ASSERT_EQ(GetSharedPrintData().GetOrientation(), wxLANDSCAPE);

    // A landscape page is wider than tall in the preview printout's pixel size. The frame is
    // closed and waited for so the next FindPreview finds the next preview, not this one.
    auto previewIsLandscape = [](const char* which) {
        wxPreviewFrame* frame = FindPreview();
        EXPECT_NE(frame, nullptr) << which;
        if (frame == nullptr)
            return false;
        int w = 0, h = 0;
        frame->GetControlBar()->GetPrintPreview()->GetPrintout()->GetPageSizePixels(&w, &h);
        SaveWindowPng(*frame, ShotPath() + "printing-landscape-" + which + ".png");
        frame->Close(true);
        WaitFor([] { return FindPreview() == nullptr; });
        return w > h;
    };

    // The report's preview and paper.
    CBrowserCtrl* host = LoadedReport(*view);
    ASSERT_NE(host, nullptr);
    host->PrintPreview("&b&p/&P", "");
    ASSERT_TRUE(WaitFor([] { return FindPreview() != nullptr; }));
    SettleAfterFirstShow();
    EXPECT_TRUE(previewIsLandscape("report-preview"));
    const std::string reportPdf = Pdf("report-landscape");
    PrintNextJobTo(reportPdf);
    host->Print(0, "&b&b&p/&P", "&b&b");
    ASSERT_TRUE(WaitFor([&] { return PdfPageCount(reportPdf) > 0; }, kPageLoadLimit));
    const std::vector<wxImage> reportPaper = RenderPdf(reportPdf, user.File("report-landscape"), 1);
    ASSERT_FALSE(reportPaper.empty());
    // The rendered PDF page is wider than tall.
    EXPECT_GT(reportPaper[0].GetWidth(), reportPaper[0].GetHeight());

    // The plan's preview and paper.
    ShowFirstPlan(*view);
    wxCommandEvent preview(wxEVT_MENU, CLoadTaskView::kPrintPreviewCommand);
    view->ProcessEvent(preview);
    ASSERT_TRUE(WaitFor([] { return FindPreview() != nullptr; }));
    SettleAfterFirstShow();
    EXPECT_TRUE(previewIsLandscape("plan-preview"));
    const std::string planPdf = Pdf("plan-landscape");
    PrintNextJobTo(planPdf);
    wxCommandEvent print(wxEVT_MENU, CLoadTaskView::kPrintDirectCommand);
    view->ProcessEvent(print);
    ASSERT_TRUE(WaitFor([&] { return PdfPageCount(planPdf) > 0; }, 20000));
    const std::vector<wxImage> planPaper = RenderPdf(planPdf, user.File("plan-landscape"), 1);
    ASSERT_FALSE(planPaper.empty());
    EXPECT_GT(planPaper[0].GetWidth(), planPaper[0].GetHeight());
    SaveImagePng(planPaper[0], ShotPath() + "printing-pdf-plan-landscape.png");
    EXPECT_TRUE(messages->GetRequests().empty());
}
}  // namespace

namespace
{
TEST_F(PrintPdfTest, APaperTooSmallForTheStepsPrintsAndPreviewsNothingAndSaysSo)
{
    CModeView* view = OpenSolvedSample("sample-mbmc-one");
    ASSERT_NE(view, nullptr);
    ShowFirstPlan(*view);
    // Without a paper id, the custom 60 by 60 size is used: a paper too small for the pages.
    GetSharedPrintData().SetPaperId(wxPAPER_NONE);
    GetSharedPrintData().SetPaperSize(wxSize(60, 60));
    const std::string pdf = Pdf("small");
    PrintNextJobTo(pdf);
    ExpectPrintAndPreviewRefused(*view, pdf);
}

TEST_F(PrintPdfTest, PrintingWithoutADialogAndWithoutAPrinterSaysSoAndPrintsNothing)
{
    CModeView* view = OpenSolvedSample("sample-mbmc-one");
    ASSERT_NE(view, nullptr);
    ShowFirstPlan(*view);
    // Only GTK's file back end: no printer that prints on paper.
    gchar* backends = nullptr;
    // The current back ends are kept before "file" replaces them, so no printer that prints on
    // paper remains.
    g_object_get(gtk_settings_get_default(), "gtk-print-backends", &backends, nullptr);
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    ASSERT_FALSE(IsPrinterAvailable());
    wxCommandEvent print(wxEVT_MENU, CLoadTaskView::kPrintDirectCommand);
    view->ProcessEvent(print);
    CBrowserCtrl* host = LoadedReport(*view);
    ASSERT_NE(host, nullptr);
    host->Print(0, "&b&b&p/&P", "&b&b");
    // Back ends restored. g_object_get hands back its own copy of the string, hence g_free.
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", backends, nullptr);
    g_free(backends);
    // Both the plan's print and the report's print say the same message, once each.
    EXPECT_EQ(MessageIds(), (std::vector<int>{63350, 63350}));
}

TEST_F(PrintPdfTest, ThePreviewShowsTwoPagesWhenAskedAndTheSettingOutlivesTheRun)
{
    // Starts from one page so the button's click must turn it to two.
    SetPreviewPages(1);
    CModeView* view = OpenSolvedSample("sample-mbmc-one");
    ASSERT_NE(view, nullptr);
    ShowFirstPlan(*view);
    wxCommandEvent preview(wxEVT_MENU, CLoadTaskView::kPrintPreviewCommand);
    view->ProcessEvent(preview);
    ASSERT_TRUE(WaitFor([] { return FindPreview() != nullptr; }));
    wxPreviewFrame* frame = FindPreview();
    // The preview frame fits within the first display's client area and is at least 640 by 560.
    const wxSize display = wxDisplay(0u).GetClientArea().GetSize();
    EXPECT_GE(frame->GetSize().x, 640);
    EXPECT_GE(frame->GetSize().y, 560);
    EXPECT_LE(frame->GetSize().x, display.x);
    auto button = dynamic_cast<wxButton*>(frame->GetControlBar()->FindWindow(kPreviewPagesButtonId));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel().utf8_string(), LoadResString(63353));
    wxScrolledWindow* canvas = nullptr;
    for (wxWindow* child : frame->GetChildren())
        if (auto found = dynamic_cast<wxPreviewCanvas*>(child))
            canvas = found;
    ASSERT_NE(canvas, nullptr);
    // At a zoom where one page is wider than the window, the canvas scrolls over one page, then
    // over two side by side.
    // A width is taken once two reads agree.
    frame->GetControlBar()->GetPrintPreview()->SetZoom(150);
    int oneWide = 0;
    // The width is read until two reads in a row agree and it exceeds the canvas's client width,
    // so a layout still in progress is not measured.
    EXPECT_TRUE(WaitFor([&] {
        const int before = oneWide;
        oneWide = canvas->GetVirtualSize().x;
        return oneWide == before && oneWide > canvas->GetClientSize().x;
    })) << oneWide << " against " << canvas->GetClientSize().x;
    wxCommandEvent click(wxEVT_BUTTON, kPreviewPagesButtonId);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    // Two pages side by side need more than 1.8 times one page: from 1000 pixels, more than 1800.
    EXPECT_TRUE(WaitFor([&] { return canvas->GetVirtualSize().x > oneWide * 9 / 5; })) << "two pages side by side";
    EXPECT_EQ(GetPreviewPages(), 2);
    EXPECT_EQ(button->GetLabel().utf8_string(), LoadResString(63352));
    // Zoomed out so the screenshot shows both pages.
    frame->GetControlBar()->GetPrintPreview()->SetZoom(30);
    frame->Raise();
    Settle(300);
    SaveWindowPng(*frame, ShotPath() + "printing-preview-two-pages.png");
    frame->Close(true);
    ASSERT_TRUE(WaitFor([] { return FindPreview() == nullptr; }));

    // Kept at the end of the run, read at the next start.
    CloseShell();
    EXPECT_NE(ReadWhole(user.File("Merovane")).find("PreviewPages=2"), std::string::npos);
    // Set back to one before the restart, so the 2 read after start can only come from the file.
    SetPreviewPages(1);
    ASSERT_EQ(StartShell({}), CAppShell::StartResult::running);
    EXPECT_EQ(GetPreviewPages(), 2);
    // Reset again so later tests start from one page.
    SetPreviewPages(1);
}
}  // namespace

namespace
{
TEST_F(PrintPdfTest, OnA5LandscapeThePlanPagesPreviewAndPrintWithinThePage)
{
    CModeView* view = OpenSolvedSample("sample-mbmc-one");
    ASSERT_NE(view, nullptr);
    ShowFirstPlan(*view);
    // Counted on the shared setup's paper before it turns to A5 landscape; the A5 PDF must hold as
    // many pages.
    const int pageCount = GetPrintPageCount(*view->GetPlanPage()->GetShownResult());
    GetSharedPrintData().SetPaperId(wxPAPER_A5);
    GetSharedPrintData().SetOrientation(wxLANDSCAPE);

    wxCommandEvent preview(wxEVT_MENU, CLoadTaskView::kPrintPreviewCommand);
    view->ProcessEvent(preview);
    // A preview that never shows means the paper was refused.
    ASSERT_TRUE(WaitFor([] { return FindPreview() != nullptr; })) << "the paper is refused";
    EXPECT_EQ(MessageIds(), std::vector<int>{});
    wxPreviewFrame* frame = FindPreview();
    // Page 3 is a page of steps, as the text check on the PDF's page 3 confirms.
    frame->GetControlBar()->GetPrintPreview()->SetCurrentPage(3);
    Settle(300);
    SaveWindowPng(*frame, ShotPath() + "printing-preview-a5-landscape-steps.png");
    frame->Close(true);
    ASSERT_TRUE(WaitFor([] { return FindPreview() == nullptr; }));

    const std::string pdf = Pdf("a5-landscape");
    PrintNextJobTo(pdf);
    wxCommandEvent print(wxEVT_MENU, CLoadTaskView::kPrintDirectCommand);
    view->ProcessEvent(print);
    ASSERT_TRUE(WaitFor([&] { return PdfPageCount(pdf) > 0; }, 20000));
    EXPECT_EQ(PdfPageCount(pdf), pageCount);
    EXPECT_EQ(MessageIds(), std::vector<int>{});
    const double width = PdfPageWidth(pdf);
    // A5 is 420 by 595 points; turned, its width is 595.
    EXPECT_NEAR(width, 595, 1) << "A5 turned";
    for (int page = 1; page <= pageCount; ++page)
        for (const Word& word : PdfWords(pdf, page))
        {
            EXPECT_GE(word.xMin, 0) << page << ": " << word.text;
            EXPECT_LE(word.xMax, width) << page << ": " << word.text;
        }
    EXPECT_NE(PdfText(pdf, 3).find("装柜步骤"), std::string::npos);
}
}  // namespace

namespace
{
// A PDF that cannot be written (its folder is missing) prints nothing, and the failure names the
// file and the system's cause, not only that printing failed.
TEST_F(PrintPdfTest, APdfThatCannotBeWrittenIsNamedWithItsCause)
{
    CModeView* view = OpenSolvedSample("sample-mbmc-one");
    ASSERT_NE(view, nullptr);
    ShowFirstPlan(*view);
    // The subfolder "missing" does not exist in the user folder, so the file cannot be created.
    const std::string pdf = user.File("missing/plan.pdf");
    PrintNextJobTo(pdf);
    EXPECT_EQ(view->PrintEverything(), CLoadTaskView::SwitchPrint::failed);
    const std::string said = GetLastPrintError();
    EXPECT_NE(said.find(pdf), std::string::npos) << said;
    // The error text must carry the system's own words for a missing file, from strerror(ENOENT).
    EXPECT_NE(said.find(std::strerror(ENOENT)), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}
}  // namespace
