#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include "presentation/ui/DcPageSurface.h"
#include "UiHarness.h"
#include "presentation/PrintPages.h"
#include "support/PlanFixtures.h"

namespace
{
const char* const kFace = "宋体";

// The face with an em of the given pixels on the context.
wxFont SongtiFont(const wxDC& dc, double emPixels, bool bold)
{
    return wxFont(wxFontInfo(emPixels * 72.0 / dc.GetPPI().y).FaceName(wxString::FromUTF8(kFace)).Bold(bold));
}

bool IsInk(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128;
}

// The text drawn black on white.
wxImage RenderText(const std::string& text, bool bold)
{
    wxBitmap bitmap(900, 120, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(SongtiFont(dc, 40, bold));
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(wxString::FromUTF8(text), 10, 10);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

struct InkMeasure
{
    int pixels = 0;     // ink pixels
    double stroke = 0;  // mean length of the horizontal ink runs: the width of a stroke
};

InkMeasure MeasureInk(const wxImage& image)
{
    InkMeasure m;
    int runs = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        bool inRun = false;
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            const bool ink = IsInk(image, x, y);
            m.pixels += ink;
            runs += ink && !inRun;
            inRun = ink;
        }
    }
    m.stroke = runs > 0 ? static_cast<double>(m.pixels) / runs : 0;
    return m;
}

// What fontconfig draws for the face in the weight, as every program on the machine gets it.
struct MatchedFace
{
    std::string family;
    int weight = 0;
    bool emboldened = false;  // a bold made up from the regular outlines
};

MatchedFace MatchFace(const std::string& pattern)
{
    MatchedFace face;
    FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    FcConfigSubstitute(nullptr, asked, FcMatchPattern);
    FcDefaultSubstitute(asked);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, asked, &result);
    FcPatternDestroy(asked);
    if (!match)
        return face;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
        face.family = reinterpret_cast<const char*>(family);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &face.weight);
    FcBool embolden = FcFalse;
    face.emboldened = FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden;
    FcPatternDestroy(match);
    return face;
}

TEST(SongtiFaceTest, TheFaceIsAMonospacedCjkFaceWithItsOwnBold)
{
    const MatchedFace regular = MatchFace(std::string(kFace) + ":weight=regular");
    EXPECT_EQ(regular.family, "Noto Sans Mono CJK SC");
    EXPECT_LT(regular.weight, FC_WEIGHT_BOLD);
    const MatchedFace bold = MatchFace(std::string(kFace) + ":weight=bold");
    EXPECT_EQ(bold.family, "Noto Sans Mono CJK SC");
    EXPECT_GE(bold.weight, FC_WEIGHT_BOLD);
    EXPECT_FALSE(bold.emboldened);
}

TEST(SongtiFaceTest, BoldLabelHasWiderStrokesThanRegular)
{
    const std::string label = "货物重量(kg): 2000.00";
    const InkMeasure regular = MeasureInk(RenderText(label, false));
    const InkMeasure bold = MeasureInk(RenderText(label, true));
    ASSERT_GT(regular.pixels, 0);
    EXPECT_GT(bold.stroke, regular.stroke * 1.3);
    EXPECT_GT(bold.pixels, regular.pixels * 1.3);
}

// One line of text on the rendered page: where each word (ink separated by at least most of a
// space) starts.
std::vector<int> WordStarts(const wxImage& page, int top, int bottom, int minGap)
{
    std::vector<int> starts;
    int lastInk = -minGap - 1;
    for (int x = 0; x < page.GetWidth(); ++x)
    {
        bool ink = false;
        for (int y = top; y < bottom && !ink; ++y)
            ink = IsInk(page, x, y);
        if (!ink)
            continue;
        if (x - lastInk > minGap)
            starts.push_back(x);
        lastInk = x;
    }
    return starts;
}

// The bands of pixel rows holding ink, top to bottom, as [top, bottom).
std::vector<std::pair<int, int>> InkBands(const wxImage& page)
{
    std::vector<std::pair<int, int>> bands;
    int top = -1;
    for (int y = 0; y <= page.GetHeight(); ++y)
    {
        bool ink = false;
        for (int x = 0; y < page.GetHeight() && x < page.GetWidth() && !ink; ++x)
            ink = IsInk(page, x, y);
        if (ink && top < 0)
            top = y;
        else if (!ink && top >= 0)
        {
            bands.push_back({top, y});
            top = -1;
        }
    }
    return bands;
}

// The widest run of ink along the pixel row.
int LongestInkRun(const wxImage& page, int y)
{
    int longest = 0;
    int run = 0;
    for (int x = 0; x < page.GetWidth(); ++x)
    {
        run = IsInk(page, x, y) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(SongtiFaceTest, PrintedGoodsListColumnsStartAtOneX)
{
    // An A4 page at 600 dots per inch, drawn at 144: two pixels a point, so a half-width cell of
    // the list's font is a whole number of pixels and glyph rounding adds no drift of its own.
    constexpr double kScale = 0.24;
    constexpr double kPixelsPerPoint = 600.0 / 72 * kScale;
    constexpr int kListPoints = 14;
    // Names and descriptions of different code page 936 byte lengths (3 to 14), each column's
    // texts starting with one glyph so their ink starts where their column does.
    struct Goods
    {
        const char* name;
        const char* description;
        int nx, ny, nz;
    };
    const Goods goods[] = {
        {"货A", "说明", 10, 2, 1},
        {"货物箱", "说明ABCD", 2, 1, 1},
        {"货物XYZ", "说明二", 4, 3, 2},
        {"货物长名称ABCD", "说明WXYZ纸箱", 10, 10, 2},
        {"货WXYZ纸箱", "说", 5, 5, 1},
    };
    CLoadResult loaded = MakeLoaded(12000, 2300, 2400, MakeColour(128, 128, 128));
    for (const Goods& g : goods)
    {
        CBoxData box = MakeGoods(g.name, 500, 400, 300, MakeColour(200, 120, 40));
        box.DESCRIPTION = g.description;
        AddBlock(loaded, box, 0, g.nx, g.ny, g.nz, 0, 0, 0);  // quantities 20, 2, 24, 200, 25
    }

    const CRect pageRect{0, 0, 4960, 7016};
    wxBitmap bitmap(static_cast<int>(pageRect.right * kScale), static_cast<int>(pageRect.bottom * kScale), 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        CDcPageSurface surface(dc, kScale, kPixelsPerPoint);
        CPrintInfo info;
        info.currentPage = 2;
        info.maxPage = GetPrintPageCount(loaded);
        info.drawRect = pageRect;
        PrintResultPage(loaded, 1, surface, info);
        dc.SelectObject(wxNullBitmap);
    }
    const wxImage page = bitmap.ConvertToImage();
    SaveImagePng(page, ShotPath() + "printed-goods-list.png");

    wxSize cell;
    {
        wxMemoryDC measure;
        measure.SetFont(SongtiFont(measure, kListPoints * kPixelsPerPoint, false));
        cell = measure.GetTextExtent(wxString::FromUTF8("0"));
    }
    ASSERT_GT(cell.x, 4);
    const int minGap = cell.x * 3 / 4;

    // The title, the total, the header, the rule, then one band per goods.
    const std::vector<std::pair<int, int>> bands = InkBands(page);
    auto rule = std::find_if(bands.begin(), bands.end(),
                             [&](const auto& b) { return LongestInkRun(page, b.first) > page.GetWidth() / 2; });
    ASSERT_NE(rule, bands.end());
    ASSERT_GE(rule - bands.begin(), 1);
    ASSERT_GE(bands.end() - rule, 1 + static_cast<long>(std::size(goods)));

    const std::vector<int> header = WordStarts(page, (rule - 1)->first, (rule - 1)->second, minGap);
    ASSERT_EQ(header.size(), 3u) << "名称 说明 数量";
    std::vector<std::vector<int>> rows;
    for (std::size_t k = 0; k < std::size(goods); ++k)
    {
        const auto& band = *(rule + 1 + static_cast<long>(k));
        rows.push_back(WordStarts(page, band.first, band.second, minGap));
        ASSERT_EQ(rows.back().size(), 4u) << "row " << k << ": number, name, description, quantity";
    }
    for (std::size_t k = 1; k < rows.size(); ++k)
        for (std::size_t column = 1; column < 4; ++column)
            EXPECT_NEAR(rows[k][column], rows[0][column], 1) << "row " << k << ", column " << column;
    // The bold header stands over its columns (other glyphs, so a little slack).
    for (std::size_t column = 0; column < 3; ++column)
        EXPECT_NEAR(header[column], rows[0][column + 1], cell.x / 4) << "header column " << column;
    // One code page 936 byte is one half-width cell: the name column is 16 bytes and a space.
    EXPECT_NEAR(rows[0][2] - rows[0][1], 17 * cell.x, 2);
    EXPECT_NEAR(rows[0][3] - rows[0][2], 33 * cell.x, 2);
}
}  // namespace
