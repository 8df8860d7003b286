/*
 * Tests the HTML figures produced for a loading plan: the whole-plan summary, a single loading
 * step, and the number of boxes loaded at a given fraction of the plan. Each case builds a
 * CLoadResult through the fixture helpers, renders it, and uses ExpectInOrder to look for expected
 * pieces in order, and Holds for pieces that must be missing. The cases cover step and fraction
 * edge cases, a container of zero volume, and names containing markup that must be escaped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "presentation/PlanFigures.h"
#include "support/PlanFixtures.h"

namespace
{
const COLORREF kColour = MakeColour(200, 120, 40);
const std::string kCornerWarning = "有 3 件货物可能与顶部的角件位置冲突，实际装柜时请注意。";

CBoxData Carton(const std::string& name)
{
    // A 500 × 400 × 300 mm carton; NET_WEIGHT is in grams (10 kg) and the price is 5.
    CBoxData goods = MakeGoods(name, 500, 400, 300, kColour);
    goods.NET_WEIGHT = 10000;  // g
    goods.PRICE = 5;
    return goods;
}

// A 6000 x 2000 x 2500 mm container, tare 1800 kg, loaded with one block of 10 x 2 x 1 cartons
// of 500 x 400 x 300 mm at 10 kg.
CLoadResult SmallSolvedTask(double cornerL = 0, double cornerW = 0, double cornerH = 0)
{
    // The corner arguments pass straight to MakeLoaded; left at 0 they give plans whose summary
    // lacks the corner warning.
    CLoadResult loaded = MakeLoaded(6000, 2000, 2500, kColour, cornerL, cornerW, cornerH);
    loaded.container.NAME = "二十尺柜";
    loaded.container.NET_WEIGHT = 1800000;  // g
    AddBlock(loaded, Carton("纸箱A"), 0, 10, 2, 1, 0, 0, 0);
    return loaded;
}

std::string SpanValue(const std::string& value)
{
    return "<SPAN CLASS=\"ITEMVALUE\">" + value + "</SPAN>";
}
std::string CellValue(const std::string& value)
{
    return "<TD CLASS=\"ITEMVALUE\">" + value + "</TD>";
}

// Each expected piece is found after the previous one.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& expected)
{
    std::size_t at = 0;
    for (const std::string& piece : expected)
    {
        // Searching from just past the previous match makes the pieces prove their order, not only
        // their presence.
        const std::size_t found = text.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << piece << "\n" << text;
        at = found + piece.size();
    }
}

bool Holds(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

TEST(PlanFiguresTest, FiguresOfASmallSolvedTask)
{
    struct Case
    {
        const char* name;
        CLoadResult loaded;
        std::function<std::string(const CLoadResult&)> figures;
        std::vector<std::string> expected;
        std::vector<std::string> absent;
    };
    // 1.20 is the cartons' volume, 20 × 0.5 × 0.4 × 0.3 = 1.2 m³. 4.00% is that share of the 6 × 2
    // × 2.5 = 30 m³ container, and 200.00 is 20 × 10 kg.
    const std::vector<std::string> summary = {
        SpanValue("二十尺柜"), SpanValue("1.20"),    SpanValue("4.00%"),    SpanValue("200.00"), SpanValue("2000.00"),
        SpanValue("100.00"),   SpanValue("1000.00"), SpanValue("1200.00"), SpanValue("2200.00"), "</TABLE>"};
    std::vector<std::string> summaryWithCorners = summary;
    // The warning sits just before the closing "</TABLE>", the last piece of the list.
    summaryWithCorners.insert(summaryWithCorners.end() - 1, kCornerWarning);
    const Case cases[] = {
        {"whole plan", SmallSolvedTask(), FormatPlanSummary, summary, {"角件"}},
        // A zone reaching down over the first three cartons along the length, first row only.
        {"whole plan, three cartons in a corner zone", SmallSolvedTask(1200, 300, 2300), FormatPlanSummary,
         summaryWithCorners, {}},
        {"step 0", SmallSolvedTask(), [](const CLoadResult& l) { return FormatLoadingStep(l, 0); },
         {"装柜步骤", CellValue("1"), "货物名称", CellValue("纸箱A"), "装柜方向", CellValue("立放,正向"),
          CellValue("(500.00,400.00,300.00)"), CellValue("10x2x1"), "本步装柜", CellValue("20"), "已经装柜",
          CellValue("20")},
         {"集装箱:"}},
        {"the middle of 0..20", SmallSolvedTask(), [](const CLoadResult& l) { return FormatBoxesLoaded(l, 0.5); },
         {"已经装上货物数量", CellValue("10"), "百分比", CellValue("50.00%")}, {}},
        {"a third counts whole boxes only", SmallSolvedTask(),
         [](const CLoadResult& l) { return FormatBoxesLoaded(l, 1.0 / 3); }, {CellValue("6"), CellValue("33.33%")},
         {}},
        {"all boxes", SmallSolvedTask(), [](const CLoadResult& l) { return FormatBoxesLoaded(l, 1.0); },
         {CellValue("20"), CellValue("100.00%")}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string html = c.figures(c.loaded);
        // rfind at position 0 is a prefix test: each figure must be a complete document starting
        // with "<HTML>".
        EXPECT_EQ(html.rfind("<HTML>", 0), 0u) << "a complete document";
        ExpectInOrder(html, c.expected);
        for (const std::string& piece : c.absent)
            EXPECT_FALSE(Holds(html, piece)) << piece;
    }
}

TEST(PlanFiguresTest, LaterStepsCountTheBoxesOfEveryStepBefore)
{
    CLoadResult loaded = SmallSolvedTask();
    // Lying on its side: 400 along the length, 300 across, 500 up.
    AddBlock(loaded, Carton("纸箱B"), 5, 3, 2, 1, 5000, 0, 0);
    const std::string html = FormatLoadingStep(loaded, 1);
    ExpectInOrder(html, {CellValue("2"), CellValue("纸箱B"), CellValue("卧放,横向"), CellValue("(400.00,300.00,500.00)"),
                         CellValue("3x2x1"), CellValue("6"), CellValue("26")});
}

TEST(PlanFiguresTest, AStepOutsideTheBlocksGivesTheWholePlan)
{
    const CLoadResult loaded = SmallSolvedTask();
    const std::string whole = FormatPlanSummary(loaded);
    ASSERT_TRUE(Holds(whole, SpanValue("1.20")));
    // Any index outside the blocks, negative or past the end, up to the int limits, renders the
    // summary; an empty plan does so even for step 0.
    for (const int step : {-1, -2, 1, 2, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        EXPECT_EQ(FormatLoadingStep(loaded, step), whole) << step;
    const CLoadResult empty = MakeLoaded(6000, 2000, 2500, kColour);
    EXPECT_EQ(FormatLoadingStep(empty, 0), FormatPlanSummary(empty));
}

TEST(PlanFiguresTest, AContainerWithoutVolumeShowsZeroPercent)
{
    CLoadResult loaded = SmallSolvedTask();
    // A zero length makes the container volume zero. The share must print 0.00% rather than an
    // infinity or NaN, while the cargo volume stays 1.20.
    loaded.container.REAL_L = 0;
    const std::string html = FormatPlanSummary(loaded);
    ExpectInOrder(html, {SpanValue("1.20"), SpanValue("0.00%")});
    for (const char* bad : {"inf", "nan", "INF", "NAN"})
        EXPECT_FALSE(Holds(html, bad)) << bad;
}

TEST(PlanFiguresTest, BoxesLoadedStaysWithinTheContainer)
{
    struct Case
    {
        double fraction;
        std::string boxes;
        std::string percent;
    };
    const CLoadResult loaded = SmallSolvedTask();
    // Fractions are clamped: below 0 or NaN count as no boxes, and above 1 or infinity as all 20.
    const Case cases[] = {
        {0.0, "0", "0.00%"},
        {-0.5, "0", "0.00%"},
        {1.5, "20", "100.00%"},
        {std::numeric_limits<double>::quiet_NaN(), "0", "0.00%"},
        {std::numeric_limits<double>::infinity(), "20", "100.00%"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fraction);
        ExpectInOrder(FormatBoxesLoaded(loaded, c.fraction), {CellValue(c.boxes), CellValue(c.percent)});
    }
    // With no blocks, 0.5 loads 0 boxes, yet the percent still follows the fraction.
    ExpectInOrder(FormatBoxesLoaded(MakeLoaded(6000, 2000, 2500, kColour), 0.5), {CellValue("0"), CellValue("50.00%")});
}

TEST(PlanFiguresTest, NamesWithMarkupShowAsText)
{
    CLoadResult loaded = SmallSolvedTask();
    loaded.container.NAME = "<script>alert('柜')</script>";
    // Replaces the goods of block 0, so the step row shows a name with tags, an ampersand and
    // quotes.
    loaded.placedBlocks[0].Create(Carton("<b>纸箱</b> & \"co\""), 0, 10, 2, 1, CPoint3D());

    const std::string summary = FormatPlanSummary(loaded);
    EXPECT_TRUE(Holds(summary, SpanValue("&lt;script&gt;alert(&#39;柜&#39;)&lt;/script&gt;"))) << summary;
    EXPECT_FALSE(Holds(summary, "<script>"));

    const std::string step = FormatLoadingStep(loaded, 0);
    EXPECT_TRUE(Holds(step, CellValue("&lt;b&gt;纸箱&lt;/b&gt; &amp; &quot;co&quot;"))) << step;
    EXPECT_FALSE(Holds(step, "<b>"));
}
}  // namespace
