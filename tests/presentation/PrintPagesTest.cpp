/*
 * Checks the printed pages of a load result by drawing them onto a CRecordingSurface and
 * inspecting the recorded texts, fonts, rectangles, lines and pictures. The fixtures build a 2000
 * x 1000 x 1000 mm container and place blocks of goods in it. PrintResultPage is then called with
 * a zero-based page index and a CPrintInfo whose drawRect is the page area. Index 0 is the
 * overview, index 1 the goods list and each later index a page of four loading steps. Expected
 * rectangles are rebuilt with the same PageRects helpers, and separate tests pin those helpers and
 * FormatPrintText down with worked numbers.
 */
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingSurface.h"
#include "SceneFixtures.h"
#include "presentation/PageRects.h"
#include "presentation/PrintPages.h"
#include "presentation/PrintText.h"

namespace
{
// A page 4800 wide and 6800 high; the header and footer bands each take 5% of the height, which is
// 340 units.
const CRect kPage{0, 0, 4800, 6800};

// Page numbers here run from 1 to count, while PrintResultPage takes the zero-based index
// separately, so callers pass index + 1 as the page.
CPrintInfo PageInfo(int page, int count, const CRect& rect = kPage)
{
    CPrintInfo info;
    info.currentPage = page;
    info.minPage = 1;
    info.maxPage = count;
    info.drawRect = rect;
    return info;
}

// A 2000 x 1000 x 1000 mm container named "40尺柜" with a tare of 500 kg.
CLoadResult MakeContainer()
{
    CLoadResult loaded = MakeLoaded(2000, 1000, 1000, MakeColour(192, 192, 192));
    loaded.container.NAME = "40尺柜";
    // Weights are held in grams; the overview's total of 540.00 kg is the 40 kg of goods plus this
    // tare.
    loaded.container.NET_WEIGHT = 500000;
    return loaded;
}

// n blocks of one 100 mm box each, in a row along the length.
CLoadResult MakeBlocks(int n)
{
    CLoadResult loaded = MakeContainer();
    const CBoxData goods = MakeGoods("box", 100, 100, 100, MakeColour(200, 50, 50));
    for (int i = 0; i < n; ++i)
        AddBlock(loaded, goods, 0, 1, 1, 1, 100.0 * i, 0, 0);
    return loaded;
}

std::string Spaces(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

TEST(PrintPagesTest, PageCountIsOverviewGoodsListAndFourStepsAPage)
{
    // Pairs of block count and page count: two fixed pages plus one page per four steps, rounded
    // up. For example, 9 blocks give 2 + 3 = 5 pages, and 0 blocks still give 2.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 3}, {4, 3}, {5, 4}, {8, 4}, {9, 5}};
    for (auto [blocks, pages] : cases)
        EXPECT_EQ(GetPrintPageCount(MakeBlocks(blocks)), pages) << blocks << " blocks";
}

TEST(PrintPagesTest, HeaderAndFooterOnEveryPage)
{
    const CLoadResult loaded = MakeBlocks(9);
    for (int index = 0; index < 5; ++index)
    {
        CRecordingSurface surface;
        PrintResultPage(loaded, index, surface, PageInfo(index + 1, 5));
        const auto* header = surface.Find("Merovane");
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->align, TextAlign::Left);
        // The header band is the top 5% of the 6800 high page, from 0 to 340.
        EXPECT_EQ(header->rect, (CRect{0, 0, 4800, 340}));
        EXPECT_EQ(header->font, (CPrintFontSpec{"宋体", 9, false, false, false}));
        // The footer is found by its leading text, and its page number and count come from
        // currentPage and maxPage of the print info.
        const auto* footer = surface.Find("第 ");
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->text, "第 " + std::to_string(index + 1) + " 页, 共 5 页");
        EXPECT_EQ(footer->align, TextAlign::Right);
        // The footer band mirrors the header at the bottom, from 6800 - 340 = 6460 to 6800.
        EXPECT_EQ(footer->rect, (CRect{0, 6460, 4800, 6800}));
        // Every font selected for the page has been restored.
        EXPECT_EQ(surface.current.face, "default");
    }
    CRecordingSurface surface;
    PrintResultPage(loaded, 2, surface, PageInfo(3, 5));
    ASSERT_NE(surface.Find("第 3 页, 共 5 页"), nullptr);
}

TEST(PrintPagesTest, OverviewShowsTitlePictureAndFigures)
{
    CLoadResult loaded = MakeContainer();
    CBoxData goods = MakeGoods("纸箱", 1000, 500, 400, MakeColour(30, 90, 200));
    goods.NET_WEIGHT = 10000;
    AddBlock(loaded, goods, 0, 2, 2, 1, 0, 0, 0);
    CRecordingSurface surface;
    PrintResultPage(loaded, 0, surface, PageInfo(1, 2));

    const auto* title = surface.Find("总装柜图");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->align, TextAlign::Centre);
    EXPECT_EQ(title->font, (CPrintFontSpec{"宋体", 20, true, false, false}));

    // InsetByFractions takes left, right, top and bottom fractions. The first call removes the
    // header and footer bands, and the second takes a further 5% margin from each side, giving the
    // content area.
    const CRect c = InsetByFractions(InsetByFractions(kPage, 0, 0, 0.05, 0.05), 0.05, 0.05, 0.05, 0.05);
    ASSERT_EQ(surface.pictures.size(), 1u);
    const auto& picture = surface.pictures[0];
    // The picture spans 10% to 90% of the content width and 15% to 75% of its height.
    EXPECT_EQ(picture.rect, GetSubRect(c, 0.1, 0.9, 0.15, 0.75));
    EXPECT_EQ(picture.width, 1000);
    // The image is rendered 1000 pixels wide, and its height is scaled to the aspect ratio of the
    // rectangle.
    EXPECT_EQ(picture.height, picture.rect.Height() * 1000 / picture.rect.Width());
    EXPECT_GT(picture.nonWhitePixels, 100);

    // Worked figures: four 1000 x 500 x 400 mm boxes make 0.80 m3 of the container's 2.00 m3,
    // which is 40%. Four 10 kg boxes weigh 40 kg, or 540 kg with the tare. The 2 x 2 layer fills
    // the length and width exactly and leaves 1000 - 400 = 600 mm above.
    const char* figures[] = {
        "集装箱 40尺柜",
        "货物总体积 0.80 (m3),  体积利用率 40.00%",
        "货物重量 40.00 (kg), 货物和集装箱共重 540.00 (kg)",
        "公差:  长度方向 0.00 (mm),  宽度方向 0.00 (mm),  高度方向 600.00 (mm)",
    };
    // The four figure rows share the bottom 20% of the content area, and GetRowRect cuts 10 units
    // from the top and bottom of each row.
    const CRect figureArea = GetSubRect(c, 0.1, 0.9, 0.8, 1.0);
    for (int row = 0; row < 4; ++row)
    {
        const auto* text = surface.Find(figures[row]);
        ASSERT_NE(text, nullptr) << figures[row];
        EXPECT_EQ(text->text, figures[row]);
        EXPECT_EQ(text->rect, GetRowRect(figureArea, row, 4, 10, 10));
        EXPECT_EQ(text->align, TextAlign::Left);
        EXPECT_EQ(text->font, (CPrintFontSpec{"宋体", 12, false, false, false}));
    }
}

TEST(PrintPagesTest, GoodsListSortsByNameAndPadsByByteWidth)
{
    CLoadResult loaded = MakeContainer();
    CBoxData paper = MakeGoods("纸箱", 100, 100, 100, 0);
    paper.DESCRIPTION = "说明文字";
    AddBlock(loaded, paper, 0, 2, 2, 1, 0, 0, 0);
    // Goods are added in the order paper, b, A, so the list's sorting decides the rows rather than
    // insertion order. The paper goods appears in two blocks and is merged into one row of 5.
    AddBlock(loaded, MakeGoods("b", 100, 100, 100, 0), 0, 1, 1, 1, 300, 0, 0);
    AddBlock(loaded, MakeGoods("A", 100, 100, 100, 0), 0, 3, 1, 1, 400, 0, 0);
    AddBlock(loaded, paper, 0, 1, 1, 1, 800, 0, 0);
    CRecordingSurface surface;
    PrintResultPage(loaded, 1, surface, PageInfo(2, 3));

    ASSERT_NE(surface.Find("装柜货物清单"), nullptr);
    EXPECT_EQ(surface.Find("装柜货物清单")->font, (CPrintFontSpec{"宋体", 16, true, false, false}));
    const auto* total = surface.Find("共装上货物");
    ASSERT_NE(total, nullptr);
    // 4 + 1 + 3 + 1 = 9 pieces across all blocks.
    EXPECT_EQ(total->text, "共装上货物 9 件");
    EXPECT_EQ(total->font, (CPrintFontSpec{"宋体", 14, true, false, false}));
    const auto* heading = surface.Find(Spaces(5) + "名称");
    ASSERT_NE(heading, nullptr);
    // Columns are padded by byte width, and each Chinese character counts as two. So the
    // two-character name heading is followed by 12 spaces to fill a column 16 wide.
    EXPECT_EQ(heading->text, Spaces(5) + "名称" + Spaces(12) + " 说明" + Spaces(28) + " 数量" + Spaces(6));

    // Rows sort by byte value, so uppercase A comes before b and the Chinese name comes last. Its
    // four-byte name takes 12 spaces of padding where A takes 15.
    const std::vector<std::string> rows = {
        "1    A" + Spaces(15) + " " + Spaces(32) + " 3         ",
        "2    b" + Spaces(15) + " " + Spaces(32) + " 1         ",
        "3    纸箱" + Spaces(12) + " 说明文字" + Spaces(24) + " 5         ",
    };
    const CRect content = InsetByFractions(InsetByFractions(kPage, 0, 0, 0.05, 0.05), 0.05, 0.05, 0.05, 0.05);
    // The goods list takes the bottom 85% of the content area, split into 30 rows. Goods rows
    // start at row 6, and the single rule is drawn along the top of row 4.
    const CRect list = GetBottomBand(content, 0.85);
    for (std::size_t k = 0; k < rows.size(); ++k)
    {
        const auto* text = surface.Find(rows[k].substr(0, 2));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, rows[k]);
        EXPECT_EQ(text->rect, GetRowRect(list, 6 + static_cast<int>(k), 30, 20, 20));
        EXPECT_EQ(text->font, (CPrintFontSpec{"宋体", 14, false, false, false}));
    }
    ASSERT_EQ(surface.lines.size(), 1u);
    const CRect rule = GetRowRect(list, 4, 30, 20, 20);
    EXPECT_EQ(surface.lines[0].x0, rule.left);
    EXPECT_EQ(surface.lines[0].x1, rule.right);
    EXPECT_EQ(surface.lines[0].y0, rule.top);
    EXPECT_EQ(surface.lines[0].y1, rule.top);
}

// Every goods is listed inside the list area; past 24 goods the rows and the font shrink.
TEST(PrintPagesTest, LongGoodsListsStayOnThePage)
{
    struct Case
    {
        int goods;
        int points;
    };
    // Up to 24 goods fill rows 6 to 29 at 14 points. More goods shrink the rows and the font, down
    // to 3 points for 120 goods.
    for (const Case& c : {Case{24, 14}, Case{30, 11}, Case{120, 3}})
    {
        CLoadResult loaded = MakeContainer();
        for (int i = 0; i < c.goods; ++i)
        {
            char name[32];
            std::snprintf(name, sizeof name, "g%03d", i);
            AddBlock(loaded, MakeGoods(name, 10, 10, 10, 0), 0, 1, 1, 1, 10.0 * i, 0, 0);
        }
        CRecordingSurface surface;
        PrintResultPage(loaded, 1, surface, PageInfo(2, GetPrintPageCount(loaded)));
        const CRect content = InsetByFractions(InsetByFractions(kPage, 0, 0, 0.05, 0.05), 0.05, 0.05, 0.05, 0.05);
        int previousTop = 0;
        for (int i = 0; i < c.goods; ++i)
        {
            char expected[32];
            // Each row starts with its one-based number left-aligned in five columns, followed by
            // the name, as in "1    g000".
            std::snprintf(expected, sizeof expected, "%-5dg%03d", i + 1, i);
            const auto* text = surface.Find(expected);
            ASSERT_NE(text, nullptr) << c.goods << " goods, row " << i;
            // Rows must move strictly down the page, have some height and end inside the content
            // area.
            EXPECT_GT(text->rect.top, previousTop);
            EXPECT_GT(text->rect.Height(), 0);
            EXPECT_LE(text->rect.bottom, content.bottom) << c.goods << " goods, row " << i;
            EXPECT_EQ(text->font.points, c.points);
            previousTop = text->rect.top;
        }
    }
}

TEST(PrintPagesTest, EmptyPlanPrintsContainerAndAnEmptyList)
{
    const CLoadResult loaded = MakeContainer();
    // An empty plan still has the overview and the list page, but no step pages.
    EXPECT_EQ(GetPrintPageCount(loaded), 2);
    CRecordingSurface overview;
    PrintResultPage(loaded, 0, overview, PageInfo(1, 2));
    ASSERT_EQ(overview.pictures.size(), 1u);
    // The container alone still draws non-white pixels.
    EXPECT_GT(overview.pictures[0].nonWhitePixels, 0);
    CRecordingSurface list;
    PrintResultPage(loaded, 1, list, PageInfo(2, 2));
    ASSERT_NE(list.Find("共装上货物 0 件"), nullptr);
    // No numbered goods row is printed.
    EXPECT_EQ(list.Find("1    "), nullptr);
}

TEST(PrintPagesTest, StepPagesHoldFourCellsAndTheLastTheRest)
{
    const CLoadResult loaded = MakeBlocks(9);
    CRecordingSurface full;
    PrintResultPage(loaded, 2, full, PageInfo(3, 5));
    // Page index 2 is the first step page; it holds steps 1 to 4 with one picture each.
    EXPECT_EQ(full.pictures.size(), 4u);
    for (int s = 1; s <= 4; ++s)
        EXPECT_NE(full.Find("装柜步骤  " + std::string(s < 10 ? " " : "") + std::to_string(s)), nullptr) << s;

    CRecordingSurface last;
    PrintResultPage(loaded, 4, last, PageInfo(5, 5));
    ASSERT_EQ(last.pictures.size(), 1u);
    EXPECT_GT(last.pictures[0].nonWhitePixels, 0);
    const auto* title = last.Find("装柜步骤");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "装柜步骤   9");
    EXPECT_EQ(title->font, (CPrintFontSpec{"宋体", 9, true, false, false}));
    // Step cells are four rows of the band between header and footer, each with 5 units cut from
    // top and bottom and then inset by 5%. The picture takes the right 60% of a cell, inset again
    // by 5%.
    const CRect content = InsetByFractions(kPage, 0, 0, 0.05, 0.05);
    const CRect cell = InsetByFractions(GetRowRect(content, 0, 4, 5, 5), 0.05, 0.05, 0.05, 0.05);
    EXPECT_EQ(last.pictures[0].rect, InsetByFractions(GetRightPart(cell, 0.6), 0.05, 0.05, 0.05, 0.05));
    EXPECT_EQ(last.pictures[0].width, 1000);

    CRecordingSurface beyond;
    // An index past the last step page draws neither a picture nor a step title.
    PrintResultPage(loaded, 5, beyond, PageInfo(6, 6));
    EXPECT_TRUE(beyond.pictures.empty());
    EXPECT_EQ(beyond.Find("装柜步骤"), nullptr);
}

TEST(PrintPagesTest, StepCellTextsDescribeTheBlock)
{
    CLoadResult loaded = MakeContainer();
    CBoxData goods = MakeGoods("纸箱", 1200, 800, 600, MakeColour(10, 200, 10));
    goods.DIMENSION_UNIT = 2;  // cm
    // Orientation 0 with 2 x 1 x 6 cartons gives 12 pieces. The second block adds 3 in orientation
    // 1 and the third adds 5, so the running total goes 12, 15, 20.
    AddBlock(loaded, goods, 0, 2, 1, 6, 0, 0, 0);
    AddBlock(loaded, goods, 1, 1, 1, 3, 0, 800, 0);
    AddBlock(loaded, goods, 0, 1, 1, 5, 1200, 0, 0);

    struct Case
    {
        int step;
        std::vector<std::string> texts;
    };
    // With the unit in cm, 1200 mm prints as 120.00. Orientation 1 swaps depth and width, so the
    // second step shows 80.00 and 120.00.
    const Case cases[] = {
        {0,
         {"装柜步骤   1", "货物名称  纸箱", "装柜方向  立放,正向", "深度方向     120.00  cm", "宽度方向      80.00  cm",
          "高度方向      60.00  cm", "各方向摆放件数", "深度方向     2  件", "宽度方向     1  件", "高度方向     6  件",
          "本步装柜    12  件", "已经装柜    12  件"}},
        {1,
         {"装柜步骤   2", "装柜方向  立放,横向", "深度方向      80.00  cm", "宽度方向     120.00  cm",
          "本步装柜     3  件", "已经装柜    15  件"}},
        {2, {"装柜步骤   3", "已经装柜    20  件"}},
    };
    CRecordingSurface surface;
    PrintResultPage(loaded, 2, surface, PageInfo(3, 3));
    for (const Case& c : cases)
    {
        // Texts of one cell lie inside its rectangle.
        const CRect cell = GetRowRect(InsetByFractions(kPage, 0, 0, 0.05, 0.05), c.step, 4, 5, 5);
        for (const std::string& expected : c.texts)
        {
            bool found = false;
            for (const auto& text : surface.texts)
                found |= text.text == expected && text.rect.top >= cell.top && text.rect.bottom <= cell.bottom;
            EXPECT_TRUE(found) << "step " << c.step << ": " << expected;
        }
    }
    const auto* body = surface.Find("货物名称");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->font, (CPrintFontSpec{"宋体", 8, false, false, false}));
    // One line for each of the three cells drawn for this plan.
    EXPECT_EQ(surface.lines.size(), 3u);
}

TEST(PrintPagesTest, PagesWithoutAreaDrawNoPicture)
{
    const CLoadResult loaded = MakeBlocks(3);
    // Drawing areas of zero width, zero height, inverted and 3 x 3 size must draw no picture, yet
    // the header text is still drawn.
    for (const CRect& rect : {CRect{0, 0, 0, 6800}, CRect{0, 0, 4800, 0}, CRect{100, 100, 50, 50}, CRect{0, 0, 3, 3}})
    {
        for (int index = 0; index < 3; ++index)
        {
            CRecordingSurface surface;
            PrintResultPage(loaded, index, surface, PageInfo(index + 1, 3, rect));
            EXPECT_TRUE(surface.pictures.empty());
            EXPECT_NE(surface.Find("Merovane"), nullptr);
        }
    }
}

TEST(PrintPagesTest, OrientationNames)
{
    const char* names[] = {"立放,正向", "立放,横向", "侧放,正向", "侧放,横向", "卧放,正向", "卧放,横向"};
    for (int o = 0; o < 6; ++o)
        EXPECT_EQ(GetOrientationName(o), names[o]);
    // An orientation outside 0 to 5 gives an empty name.
    EXPECT_EQ(GetOrientationName(6), "");
}

TEST(PageRectsTest, FractionsOfARectangle)
{
    // A rectangle 1000 wide and 2000 high, so fractions of its width and height are easy to check
    // by hand.
    const CRect r{100, 200, 1100, 2200};
    struct Case
    {
        const char* name;
        CRect actual;
        CRect expected;
    };
    // GetSubRect(r, 0.1, 0.9, 0.15, 0.75) runs x from 100 + 100 to 100 + 900 and y from 200 + 300
    // to 200 + 1500. Row heights are whole units: 2000 / 3 gives 666, so row 1 spans 866 to 1532,
    // and losing 10 at each end gives 876 to 1522. Zero rows give an empty rectangle at the top,
    // and half of a height of 9 truncates to 4.
    const Case cases[] = {
        {"top band", GetTopBand(r, 0.05), {100, 200, 1100, 300}},
        {"bottom band", GetBottomBand(r, 0.05), {100, 2100, 1100, 2200}},
        {"left part", GetLeftPart(r, 0.4), {100, 200, 500, 2200}},
        {"right part", GetRightPart(r, 0.6), {500, 200, 1100, 2200}},
        {"inset", InsetByFractions(r, 0.1, 0.2, 0.05, 0.15), {200, 300, 900, 1900}},
        {"sub rect", GetSubRect(r, 0.1, 0.9, 0.15, 0.75), {200, 500, 1000, 1700}},
        {"row 0 of 4", GetRowRect(r, 0, 4, 5, 5), {100, 205, 1100, 695}},
        {"row 3 of 4", GetRowRect(r, 3, 4, 5, 5), {100, 1705, 1100, 2195}},
        {"row 1 of 3", GetRowRect(r, 1, 3, 10, 10), {100, 876, 1100, 1522}},
        {"no rows", GetRowRect(r, 0, 0, 5, 5), {100, 200, 1100, 200}},
        {"truncated", GetTopBand(CRect{0, 0, 10, 9}, 0.5), {0, 0, 10, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(PrintTextTest, FormatsLikePrintfWithByteWidths)
{
    struct Case
    {
        std::string format;
        std::string expected;
        std::string actual;
    };
    // Widths count bytes, so a two-character Chinese string is four wide and %-2s does not cut it.
    // Missing arguments print as 0 and an empty string, an integer feeds %f, and a lone trailing %
    // is kept.
    const Case cases[] = {
        {"%.2f%%", "12.50%", FormatPrintText("%.2f%%", {12.5})},
        {"%9.2f", "   120.00", FormatPrintText("%9.2f", {120.0})},
        {"%4d", "  12", FormatPrintText("%4d", {12})},
        {"%2d", " 9", FormatPrintText("%2d", {9})},
        {"%-6s|", "纸箱  |", FormatPrintText("%-6s|", {"纸箱"})},
        {"%6s|", "  纸箱|", FormatPrintText("%6s|", {"纸箱"})},
        {"%-2s|", "纸箱|", FormatPrintText("%-2s|", {"纸箱"})},
        {"missing", "0 ", FormatPrintText("%d %s", {})},
        {"integer as real", "3.00", FormatPrintText("%.2f", {3})},
        {"trailing", "50%", FormatPrintText("50%", {})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.format;
}

TEST(PrintTextTest, RealForWholeNumberIsHeldToRange)
{
    // A real passed to %d is truncated toward zero and held to the signed 64-bit range. Values or
    // infinities beyond that range print the limit, and NaN prints 0.
    EXPECT_EQ(FormatPrintText("%d", {1e300}), "9223372036854775807");
    EXPECT_EQ(FormatPrintText("%d", {std::numeric_limits<double>::infinity()}), "9223372036854775807");
    EXPECT_EQ(FormatPrintText("%d", {-1e300}), "-9223372036854775808");
    EXPECT_EQ(FormatPrintText("%d", {std::numeric_limits<double>::quiet_NaN()}), "0");
    EXPECT_EQ(FormatPrintText("%d", {-7.9}), "-7");
}
}  // namespace

namespace
{
// Paper less the setup's 6 mm margins, in the layout units the pages are drawn in (1200 an inch).
CPrintInfo PaperInfo(double widthMM, double heightMM)
{
    // About 47.24 units a millimetre, so A4 portrait, 198 x 285 mm after the margins, gives a
    // drawing area of roughly 9354 x 13464.
    const double units = 1200 / 25.4;
    CPrintInfo info;
    // A point is 1/72 inch, about 16.67 units; font sizes are compared with row heights through
    // this factor.
    info.unitsPerPoint = 1200 / 72.0;
    info.drawRect = CRect{0, 0, static_cast<int>((widthMM - 12) * units), static_cast<int>((heightMM - 12) * units)};
    return info;
}

TEST(PrintPagesTest, RowsFitAPaperHoldsThePagesWhenEveryRowTakesALegibleFont)
{
    const struct
    {
        const char* paper;
        CPrintInfo info;
        bool holds;
    } cases[] = {
        {"A4 portrait", PaperInfo(210, 297), true},
        {"A4 landscape", PaperInfo(297, 210), true},
        {"Letter landscape", PaperInfo(279.4, 215.9), true},
        {"A5 portrait", PaperInfo(148, 210), true},
        {"A5 landscape", PaperInfo(210, 148), true},
        {"A6 landscape", PaperInfo(148, 105), false},
        {"60 mm square", PaperInfo(60, 60), false},
        {"no area", CPrintInfo{}, false},
    };
    // Papers from A5 up hold the pages. A6 landscape, a 60 mm square and a print info with no
    // drawing area do not.
    for (const auto& c : cases)
        EXPECT_EQ(PageHoldsLegibleRows(c.info), c.holds) << c.paper;
}

// Every text of the overview, the goods list and a page of steps: its font no higher than its
// row, one size for the rows of a kind, and no smaller than a paper that holds the pages allows.
TEST(PrintPagesTest, RowsFitEveryTextsFontIsNoHigherThanItsRow)
{
    CLoadResult loaded = MakeBlocks(4);
    const CBoxData goods = MakeGoods("纸箱", 100, 100, 100, 0);
    AddBlock(loaded, goods, 0, 1, 1, 1, 500, 0, 0);
    const struct
    {
        const char* paper;
        CPrintInfo info;
        bool shrinks;
    } papers[] = {
        {"A4 portrait", PaperInfo(210, 297), false},
        {"A4 landscape", PaperInfo(297, 210), true},
        {"Letter landscape", PaperInfo(279.4, 215.9), true},
        {"A5 landscape", PaperInfo(210, 148), true},
    };
    for (const auto& paper : papers)
    {
        // Each paper must qualify first, so the font checks below only run on papers that can hold
        // legible rows.
        ASSERT_TRUE(PageHoldsLegibleRows(paper.info)) << paper.paper;
        bool shrunk = false;
        for (int index = 0; index < 3; ++index)
        {
            CRecordingSurface surface;
            CPrintInfo info = paper.info;
            info.currentPage = index + 1;
            info.maxPage = GetPrintPageCount(loaded);
            PrintResultPage(loaded, index, surface, info);
            ASSERT_GE(surface.texts.size(), 3u);
            for (const auto& text : surface.texts)
            {
                // A font's height in layout units may not exceed the height of the row its text is
                // drawn in.
                EXPECT_LE(text.font.points * info.unitsPerPoint, text.rect.Height())
                    << paper.paper << ", page " << index + 1 << ": " << text.text;
                // 3.5 points is the smallest size accepted on a qualifying paper.
                EXPECT_GE(text.font.points, 3.5) << paper.paper << ": " << text.text;
            }
            // The rows of one kind (the step figures) share one size.
            const auto* name = surface.Find("货物名称");
            const auto* loadedSoFar = surface.Find("已经装柜");
            if (index == 2)
            {
                ASSERT_NE(name, nullptr);
                ASSERT_NE(loadedSoFar, nullptr);
                EXPECT_EQ(name->font.points, loadedSoFar->font.points) << paper.paper;
            }
            for (const auto& text : surface.texts)
                shrunk |= text.font.points != static_cast<int>(text.font.points);
        }
        EXPECT_EQ(shrunk, paper.shrinks) << paper.paper;
    }
}

// A step's title keeps the proportion to its body that it has at full size, wherever the body
// shrinks to fit its rows: a title left at 9 points fills its band over a body of 4 and its
// line meets the first row. Its line (about 1.3 em) stays within its band.
TEST(PrintPagesTest, RowsFitTheStepTitleShrinksWithItsBody)
{
    const CLoadResult loaded = MakeBlocks(1);
    const struct
    {
        const char* paper;
        CPrintInfo info;
    } papers[] = {
        {"A4 portrait", PaperInfo(210, 297)},
        {"A4 landscape", PaperInfo(297, 210)},
        {"Letter landscape", PaperInfo(279.4, 215.9)},
        {"A5 portrait", PaperInfo(148, 210)},
        {"A5 landscape", PaperInfo(210, 148)},
    };
    for (const auto& paper : papers)
    {
        CRecordingSurface surface;
        CPrintInfo info = paper.info;
        info.currentPage = 3;
        info.maxPage = GetPrintPageCount(loaded);
        PrintResultPage(loaded, 2, surface, info);
        const auto* title = surface.Find("装柜步骤");
        const auto* body = surface.Find("货物名称");
        ASSERT_NE(title, nullptr) << paper.paper;
        ASSERT_NE(body, nullptr) << paper.paper;
        // The title keeps the full-size ratio of 9 to 8 points to the body, however far the body
        // shrinks.
        EXPECT_NEAR(title->font.points / body->font.points, 9.0 / 8.0, 0.01) << paper.paper;
        // About 1.3 em of title line must fit within its band, and that band must end at or above
        // the first body row.
        EXPECT_LE(1.3 * title->font.points * info.unitsPerPoint, title->rect.Height()) << paper.paper;
        EXPECT_LE(title->rect.bottom, body->rect.top) << paper.paper;
    }
}
}  // namespace
