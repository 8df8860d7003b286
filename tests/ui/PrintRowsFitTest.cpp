// The plan pages printed to PDF on landscape papers, through the print command's own path (GTK's
// file printer): every line of text in a font no higher than its row, whole and apart from the
// lines beside it, as poppler reads the fonts and draws the pages.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include "PdfPages.h"
#include "PrintFixture.h"
#include "ShellFixture.h"
#include "UiHarness.h"
#include "app/ModeView.h"
#include "app/PlanPage.h"
#include "app/TaskDocManager.h"
#include "app/TaskDocument.h"
#include "app/TaskTreeCtrl.h"
#include "app/TaskTreeNode.h"
#include "controls/PrintSetup.h"
#include "tasks/LoadTaskDoc.h"

namespace
{
// Pages are looked at with four pixels a point, fonts read to a third of a point.
constexpr int kPixelsPerPoint = 4;
constexpr int kZoom = 3;  // the most pdftohtml scales by

// A line of text as poppler reads it: its box in points and its font's size.
struct TextLine
{
    double top, left, width, height;
    double points;
    std::string text;

    double Centre() const { return top + height / 2; }
    bool SharesColumnWith(const TextLine& other) const
    {
        return left < other.left + other.width && other.left < left + width;
    }
};

std::vector<TextLine> PdfLines(const std::string& pdf, int page)
{
    const std::string p = std::to_string(page);
    const std::string xml = RunTool("pdftohtml -xml -i -stdout -q -zoom " + std::to_string(kZoom) + " -f " + p +
                                    " -l " + p + " '" + pdf + "'");
    std::map<std::string, double> sizes;
    const std::regex fontspec(R"re(<fontspec id="(\d+)" size="([\d.]+)")re");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), fontspec); it != std::sregex_iterator(); ++it)
        sizes[(*it)[1]] = std::stod((*it)[2]) / kZoom;
    const std::regex text(
        R"re(<text top="(-?[\d.]+)" left="(-?[\d.]+)" width="([\d.]+)" height="([\d.]+)" font="(\d+)">(.*)</text>)re");
    std::vector<TextLine> lines;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), text); it != std::sregex_iterator(); ++it)
        lines.push_back({std::stod((*it)[1]) / kZoom, std::stod((*it)[2]) / kZoom, std::stod((*it)[3]) / kZoom,
                         std::stod((*it)[4]) / kZoom, sizes[(*it)[5]], (*it)[6]});
    return lines;
}

wxImage RenderPdfPage(const std::string& pdf, int page, const std::string& prefix)
{
    const std::string p = std::to_string(page);
    RunTool("pdftoppm -singlefile -r " + std::to_string(72 * kPixelsPerPoint) + " -f " + p + " -l " + p + " '" + pdf +
            "' '" + prefix + "'");
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNM))
        wxImage::AddHandler(new wxPNMHandler);
    return wxImage(wxString::FromUTF8(prefix + ".ppm"), wxBITMAP_TYPE_PNM);
}

bool RowHasInk(const wxImage& image, int y, int x0, int x1)
{
    if (y < 0 || y >= image.GetHeight())
        return false;
    for (int x = std::max(0, x0); x < std::min(image.GetWidth(), x1); ++x)
        if (image.GetRed(x, y) < 160 && image.GetGreen(x, y) < 160 && image.GetBlue(x, y) < 160)
            return true;
    return false;
}

// The rows of pixels, top and bottom, of the run of inked rows around the line's centre, over
// the line's width.
std::pair<int, int> InkAround(const wxImage& image, const TextLine& line)
{
    const int x0 = static_cast<int>(line.left * kPixelsPerPoint);
    const int x1 = static_cast<int>((line.left + line.width) * kPixelsPerPoint) + 1;
    const int centre = static_cast<int>(line.Centre() * kPixelsPerPoint);
    // The centre may fall between strokes: the nearest inked row within a third of the font.
    int start = centre;
    for (int d = 0; d <= line.points * kPixelsPerPoint / 3 && !RowHasInk(image, start, x0, x1); ++d)
        start = RowHasInk(image, centre - d, x0, x1) ? centre - d : centre + d;
    int top = start;
    int bottom = start;
    while (RowHasInk(image, top - 1, x0, x1))
        --top;
    while (RowHasInk(image, bottom + 1, x0, x1))
        ++bottom;
    return {top, bottom + 1};
}

class PrintRowsFitTest : public PrintFixture
{
protected:
    CModeView* OpenSolvedPlan(const std::string& sample)
    {
        CModeView* view = OpenSolvedSample(sample);
        if (view == nullptr)
            return nullptr;
        CTaskTreeCtrl& tree = *view->GetTree();
        tree.SelectItem(tree.FindRoot(kPlanRootNode));
        return WaitFor([&] { return view->GetPlanPage()->GetShownResult() != nullptr; }) ? view : nullptr;
    }
};

TEST_F(PrintRowsFitTest, RowsFitOnLandscapePaperEveryLineIsWholeInARowAsHighAsItsFont)
{
    CModeView* view = OpenSolvedPlan("sample-mbmc-mix");
    ASSERT_NE(view, nullptr);
    for (const Paper& paper : kLandscapePapers)
    {
        SCOPED_TRACE(paper.name);
        const std::string pdf = PrintNextLandscapeJob(paper, "rows-");
        wxCommandEvent print(wxEVT_MENU, CLoadTaskView::kPrintDirectCommand);
        view->ProcessEvent(print);
        ASSERT_TRUE(WaitFor([&] { return PdfPageCount(pdf) > 0; }, 20000)) << "the paper is refused";
        EXPECT_EQ(MessageIds(), std::vector<int>{});
        std::error_code kept;
        std::filesystem::copy_file(pdf, ShotPath() + "printing-rows-" + paper.name + "-landscape.pdf",
                                   std::filesystem::copy_options::overwrite_existing, kept);

        // The overview, the goods list and a page of steps.
        for (int page = 1; page <= 3; ++page)
        {
            SCOPED_TRACE("page " + std::to_string(page));
            std::vector<TextLine> lines = PdfLines(pdf, page);
            ASSERT_GE(lines.size(), 5u);
            std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.top < b.top; });
            const std::string prefix = user.File(std::string("rows-") + paper.name + "-" + std::to_string(page));
            const wxImage image = RenderPdfPage(pdf, page, prefix);
            ASSERT_TRUE(image.IsOk());
            SaveImagePng(image, ShotPath() + "printing-rows-" + paper.name + "-landscape-page" + std::to_string(page) +
                                    ".png");
            for (std::size_t i = 0; i < lines.size(); ++i)
            {
                const TextLine& line = lines[i];
                ASSERT_GT(line.points, 0) << line.text;
                // The next line below in the same column: the two fonts' heights, each centred in
                // its row, stay apart.
                for (std::size_t j = i + 1; j < lines.size(); ++j)
                {
                    const TextLine& next = lines[j];
                    if (!line.SharesColumnWith(next) || next.Centre() - line.Centre() < 0.5)
                        continue;
                    // pdftohtml gives whole units at its largest zoom: a third of a point.
                    EXPECT_LE((line.points + next.points) / 2, next.Centre() - line.Centre() + 0.4)
                        << "\"" << line.text << "\" (" << line.points << " pt) and \"" << next.text << "\" ("
                        << next.points << " pt)";
                    break;
                }
                // On the page the line's ink is whole (a Chinese character or a digit is most of
                // its font's height) and does not run into the next line's.
                const auto [top, bottom] = InkAround(image, line);
                EXPECT_GE(bottom - top, 0.6 * line.points * kPixelsPerPoint)
                    << "\"" << line.text << "\" cut: " << (bottom - top) << " px for " << line.points << " pt";
                for (std::size_t j = i + 1; j < lines.size(); ++j)
                    if (line.SharesColumnWith(lines[j]) && lines[j].Centre() - line.Centre() >= 0.5)
                    {
                        EXPECT_LT(bottom, lines[j].Centre() * kPixelsPerPoint)
                            << "\"" << line.text << "\" runs into \"" << lines[j].text << "\"";
                        break;
                    }
            }
        }
    }
}

// A paper too small for legible rows is refused before printing or previewing, as before.
TEST_F(PrintRowsFitTest, RowsFitAPaperThatWouldNeedSmallerPrintIsRefused)
{
    CModeView* view = OpenSolvedPlan("sample-mbmc-one");
    ASSERT_NE(view, nullptr);
    GetSharedPrintData().SetPaperId(wxPAPER_A6);
    GetSharedPrintData().SetOrientation(wxLANDSCAPE);
    const std::string pdf = user.File("rows-a6.pdf");
    PrintNextJobTo(pdf);
    ExpectPrintAndPreviewRefused(*view, pdf);
}

// A paper too small chosen for a preview's 打印 (in its print dialog) is said as the print
// command says it, and no page is printed.
TEST_F(PrintRowsFitTest, RowsFitAPaperTooSmallForThePreviewsPrintIsSaid)
{
    CModeView* view = OpenSolvedPlan("sample-mbmc-one");
    ASSERT_NE(view, nullptr);
    GetSharedPrintData().SetPaperId(wxPAPER_A4);
    GetSharedPrintData().SetOrientation(wxLANDSCAPE);
    wxCommandEvent previewCommand(wxEVT_MENU, CLoadTaskView::kPrintPreviewCommand);
    view->ProcessEvent(previewCommand);
    ASSERT_TRUE(WaitFor([] { return FindPreview() != nullptr; }));
    wxPrintPreviewBase* preview = FindPreview()->GetControlBar()->GetPrintPreview();
    ASSERT_NE(preview, nullptr);

    // As if chosen in the print dialog the preview's button opens.
    GetSharedPrintData().SetPaperId(wxPAPER_A6);
    const std::string pdf = user.File("rows-preview-a6.pdf");
    PrintNextJobTo(pdf);
    ScriptMessages({});
    EXPECT_FALSE(preview->Print(false));
    EXPECT_TRUE(WaitFor([&] { return !MessageIds().empty(); }));
    EXPECT_EQ(MessageIds(), std::vector<int>{63351});
    // The file printer may leave the cancelled job's empty sheet: no page of the plan is on it.
    EXPECT_EQ(PdfText(pdf).find("页"), std::string::npos) << PdfText(pdf);
}
}  // namespace
