/*
 * Lays out and draws the printed pages of one loaded container: page 0 shows a picture of the
 * whole plan with the container's figures, page 1 lists the loaded goods, and each later page
 * holds up to four loading steps, each a plan picture beside that step's figures. PrintResultPage
 * draws the header and footer shared by every page, then hands the content rectangle to the page's
 * own printer. All positions are fractions of the drawing rectangle, and PageHoldsLegibleRows
 * measures rows through the same helpers, so the check sees the rows the pages draw. Texts come
 * from the string table through DrawResText, each in a CPrintFont fitted to its row's height.
 */
#include "presentation/PrintPages.h"

#include <algorithm>
#include <climits>

#include "Element/GoodsQty.h"
#include "Element/Orientation.h"
#include "Element/Units.h"
#include "platform/StringTable.h"
#include "presentation/PageRects.h"
#include "presentation/PlanScene.h"
#include "presentation/PrintFont.h"
#include "presentation/PrintText.h"

namespace
{
// String-table ids loaded through Face and handed to SelectToFit as the title and body typefaces.
constexpr int kTitleFaceId = 63120;
constexpr int kTextFaceId = 63121;
constexpr int kGoodsListRows = 30;  // rows of the goods list when the goods fit
// Index of the goods list's first goods row: rows 1, 3 and 4 hold the box total, the column heads
// and the rule, so the 30 rows hold 24 goods.
constexpr int kGoodsListFirstRow = 6;
// Steps per page, used alike by the page count, the cell layout and the step numbering in
// PrintResultPage; changing it changes all three together.
constexpr int kStepsPerPage = 4;
// Width in pixels of every plan image; its height follows each rectangle's proportions.
constexpr int kPictureWidth = 1000;
// The smallest print a paper may need, about 4 points: A5 landscape's step figures (3.9
// points) still print, A6 landscape's (2.6) would not be read.
constexpr double kLegiblePoints = 3.5;

std::string Face(int id)
{
    return LoadResString(id);
}

// Boxes in one placed block, nx × ny × nz; the first factor is widened so the product is taken in
// long long rather than int.
long long BoxesOf(const CPlacedBlock& block)
{
    return static_cast<long long>(block.nx) * block.ny * block.nz;
}

long long TotalBoxes(const CLoadResult& loaded)
{
    long long total = 0;
    for (const CPlacedBlock& block : loaded.placedBlocks)
        total += BoxesOf(block);
    return total;
}

// The plan rendered 1000 pixels wide in the rectangle's proportions, whole or up to a step,
// stretched into the rectangle. A rectangle without area, or an image that cannot be made,
// leaves it blank.
void DrawPlanPicture(CPageSurface& surface, const CRect& rect, const CLoadResult& loaded, int step)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // Height keeps the rectangle's proportions at 1000 pixels wide: a 2000 × 1500 rectangle gives
    // 1500 × 1000 / 2000 = 750. The product is taken in long long, and the result is capped at
    // INT_MAX below.
    const long long height = static_cast<long long>(rect.Height()) * kPictureWidth / rect.Width();
    CPlanScene scene;
    scene.SetClearColor(255, 255, 255, 255);
    if (!scene.Create(kPictureWidth, static_cast<int>(std::min<long long>(height, INT_MAX))))
        return;
    scene.SetLoadResult(&loaded);
    // Drawing happens only with the scene's context made current; when that fails nothing is
    // drawn.
    if (!scene.MakeCurrent())
        return;
    scene.BeginScene();
    scene.DrawContainer();
    // A negative step, as the overview passes, draws the whole load; otherwise DrawSteps gets the
    // step index.
    if (step < 0)
        scene.DrawAll();
    else
        scene.DrawSteps(step);
    scene.EndScene();
    scene.ReleaseCurrent();
    CDibImage image;
    // The image is drawn stretched into the rectangle only when the scene hands one back.
    if (scene.GetImage(image))
        surface.DrawImage(rect, image);
}

// The overview's parts within the content rectangle.
CRect OverviewArea(const CRect& content)
{
    // 5% off each side; PageHoldsLegibleRows calls this too, so both see the same area.
    return InsetByFractions(content, 0.05, 0.05, 0.05, 0.05);
}

CRect OverviewTitleRect(const CRect& c)
{
    // The middle 80% of the width across the top 15% of the area.
    return GetSubRect(c, 0.1, 0.9, 0, 0.15);
}

CRect OverviewFigureRow(const CRect& c, int row)
{
    // Four rows (0 to 3) taken from the area's bottom fifth, across the same middle 80% as the
    // title.
    return GetRowRect(GetSubRect(c, 0.1, 0.9, 0.8, 1.0), row, 4, 10, 10);
}

// The header and the footer of a page: equally high bands at its top and bottom.
CRect HeaderBand(const CRect& page)
{
    // 5% of the page's height; the header's font is fitted to this band's height.
    return GetTopBand(page, 0.05);
}

CRect FooterBand(const CRect& page)
{
    return GetBottomBand(page, 0.05);
}

void PrintOverviewPage(const CLoadResult& loaded, const CRect& content, CPageSurface& surface, double unitsPerPoint)
{
    const CRect c = OverviewArea(content);
    {
        // The title's font lives only in this block, so the figure rows below select their own.
        CPrintFont font;
        const CRect title = OverviewTitleRect(c);
        font.SelectToFit(surface, Face(kTitleFaceId), 20, true, title.Height(), unitsPerPoint);
        DrawResText(surface, title, TextAlign::Centre, 63136);
    }
    // The picture fills the band between the title (top 15%) and the figure rows (from 80%), -1
    // asking for the whole plan.
    DrawPlanPicture(surface, GetSubRect(c, 0.1, 0.9, 0.15, 0.75), loaded, -1);

    CPrintFont font;
    auto row = [&](int i) { return OverviewFigureRow(c, i); };
    // One font, fitted to row 0's height, serves all four figure rows.
    font.SelectToFit(surface, Face(kTextFaceId), 12, false, row(0).Height(), unitsPerPoint);
    DrawResText(surface, row(0), TextAlign::Left, 63178, {loaded.container.NAME});
    // Volume divided by 1e9, cubic millimetres to cubic metres as the reports convert it, and the
    // volume ratio scaled to a percentage.
    DrawResText(surface, row(1), TextAlign::Left, 63179, {loaded.GetRealVolume() / 1e9, loaded.GetVolumeRatio() * 100});
    // Net and gross weight divided by 1000, grams to kilograms as in the summary report.
    DrawResText(surface, row(2), TextAlign::Left, 63180,
                {loaded.GetNetLoadWeight() / 1000, loaded.GetGrossWeight() / 1000});
    DrawResText(surface, row(3), TextAlign::Left, 63181,
                {loaded.GetRemainingLength(), loaded.GetRemainingWidth(), loaded.GetRemainingHeight()});
}

// The goods list's parts within the content rectangle: the title band, then rows of the list
// area.
CRect GoodsListArea(const CRect& content)
{
    return InsetByFractions(content, 0.05, 0.05, 0.05, 0.05);
}

CRect GoodsListRow(const CRect& c, int row, int rows, int gap)
{
    // The list takes the bottom 85% of the area, below the title band, split into the given number
    // of rows with the given gaps.
    return GetRowRect(GetBottomBand(c, 0.85), row, rows, gap, gap);
}

void PrintGoodsListPage(const CLoadResult& loaded, const CRect& content, CPageSurface& surface, double unitsPerPoint)
{
    const CRect c = GoodsListArea(content);
    {
        CPrintFont font;
        const CRect title = GetTopBand(c, 0.15);
        font.SelectToFit(surface, Face(kTitleFaceId), 16, true, title.Height(), unitsPerPoint);
        DrawResText(surface, title, TextAlign::Centre, 63193);
    }

    CGoodsQtyArray goods;
    // One entry per goods across all blocks, sorted by name, gives the list its order and
    // numbering.
    goods.AddBlocks(loaded.placedBlocks, 0);
    goods.SortByName();

    // Every goods gets a row on this page: past 24 goods the rows, their gaps and the font
    // shrink together.
    const int rows = std::max(kGoodsListRows, goods.GetSize() + kGoodsListFirstRow);
    // Worked through: 30 goods give rows = 36, points = 14 × 30 / 36 = 11 and gap = 20 × 30 / 36 =
    // 16; up to 24 goods keep 30 rows, 14 points and gap 20. The max keeps the font at 1 point or
    // more.
    const int points = rows > kGoodsListRows ? std::max(1, 14 * kGoodsListRows / rows) : 14;
    const int gap = rows > kGoodsListRows ? 20 * kGoodsListRows / rows : 20;
    auto row = [&](int i) { return GoodsListRow(c, i, rows, gap); };
    // Measured once from row 0; both fonts below are fitted to this height.
    const int rowHeight = row(0).Height();
    {
        CPrintFont font;
        font.SelectToFit(surface, Face(kTitleFaceId), points, true, rowHeight, unitsPerPoint);
        // Row 1 holds the total boxes and row 3 the column heads; row 2 stays blank.
        DrawResText(surface, row(1), TextAlign::Left, 63182, {TotalBoxes(loaded)});
        DrawResText(surface, row(3), TextAlign::Left, 63184,
                    {"", LoadResString(63185), LoadResString(63186), LoadResString(63187)});
    }
    // The rule runs along the top edge of row 4, between the heads and row 6 where goods begin.
    const CRect rule = row(4);
    surface.DrawLine(rule.left, rule.top, rule.right, rule.top);

    CPrintFont font;
    font.SelectToFit(surface, Face(kTextFaceId), points, false, rowHeight, unitsPerPoint);
    for (int k = 0; k < goods.GetSize(); ++k)
    {
        const CGoodsQty& item = goods[k];
        // Goods k goes on row 6 + k and is numbered from 1.
        DrawResText(surface, row(kGoodsListFirstRow + k), TextAlign::Left, 63183,
                    {k + 1, item.goods.NAME, item.goods.DESCRIPTION, item.count});
    }
}

// Step text sizes and the body's row count; PageHoldsLegibleRows checks the same sizes.
constexpr int kStepBodyPoints = 8;
constexpr int kStepTitlePoints = 9;
constexpr int kStepBodyRows = 14;

// The left part of a step cell, with the step's title and figures.
CRect StepTextRect(const CRect& cell)
{
    // The same 5% inset as PrintStepCell applies, then the left 40% of that, inset 5% again so the
    // text keeps clear of the picture on the right 60%.
    const CRect c = InsetByFractions(cell, 0.05, 0.05, 0.05, 0.05);
    return InsetByFractions(GetLeftPart(c, 0.4), 0.05, 0.05, 0.05, 0.05);
}

CRect StepTitleRect(const CRect& text)
{
    return GetTopBand(text, 0.13);
}

CRect StepBodyRow(const CRect& text, int row)
{
    // Fourteen rows from the bottom 87% of the text area, below the title's 13%, indented by
    // taking its right 90%.
    return GetRowRect(GetRightPart(GetBottomBand(text, 0.87), 0.9), row, kStepBodyRows, 3, 5);
}

CRect StepCellRect(const CRect& drawRect, int i)
{
    // Cell i of four, stacked down the drawing rectangle after the same trim that gives
    // PrintResultPage its content rectangle.
    return GetRowRect(InsetByFractions(drawRect, 0, 0, 0.05, 0.05), i, kStepsPerPage, 5, 5);
}

void PrintStepCell(const CLoadResult& loaded, int step, const CRect& cell, CPageSurface& surface, double unitsPerPoint)
{
    const CRect c = InsetByFractions(cell, 0.05, 0.05, 0.05, 0.05);
    // A line across the top of each cell separates it from the step above.
    surface.DrawLine(c.left, c.top, c.right, c.top);
    // The picture takes the right 60% of the inset cell, drawn for this step.
    DrawPlanPicture(surface, InsetByFractions(GetRightPart(c, 0.6), 0.05, 0.05, 0.05, 0.05), loaded, step);

    const CRect t = StepTextRect(cell);
    auto row = [&](int i) { return StepBodyRow(t, i); };
    // The body size the rows can hold, which may fall below 8 points on small paper; the title is
    // scaled from it.
    const double bodyPoints = FitPointsToRow(kStepBodyPoints, row(0).Height(), unitsPerPoint);
    {
        // The title shrinks with its body: at its full size over a shrunk body its line would
        // fill its band and meet the first row.
        CPrintFont font;
        const CRect title = StepTitleRect(t);
        // Keeps the 9 : 8 ratio: a body fitted at 6 points gives a title of 9 × 6 / 8 = 6.75.
        const double titlePoints = kStepTitlePoints * bodyPoints / kStepBodyPoints;
        font.SelectToFit(surface, Face(kTitleFaceId), titlePoints, true, title.Height(), unitsPerPoint);
        DrawResText(surface, title, TextAlign::Left, 63122, {step + 1});
    }

    // step is below GetBlockCount, as PrintResultPage checks before calling.
    const CPlacedBlock& block = loaded.placedBlocks[step];
    const CBoxData& goods = block.GetGoods();
    const int unit = goods.DIMENSION_UNIT;
    const bool oriented = IsValidOrientation(block.orient);
    auto size = [&](double (CBoxData::*real)(std::uint8_t) const) {
        // Sizes of the goods as placed, converted from millimetres to the goods' own unit; an
        // orientation code outside the valid set shows 0 rather than being passed to the getters.
        return oriented ? MMToLength((goods.*real)(block.orient), unit) : 0.0;
    };
    long long loadedSoFar = 0;
    // Boxes in every block up to and including this one, so step 0 shows its own block's count.
    for (int i = 0; i <= step; ++i)
        loadedSoFar += BoxesOf(loaded.placedBlocks[i]);

    CPrintFont font;
    font.SelectToFit(surface, Face(kTextFaceId), kStepBodyPoints, false, row(0).Height(), unitsPerPoint);
    const std::string unitName = GetLengthUnitName(unit);
    // Rows 1, 6 and 11 stay blank, spacing the name, the sizes, the counts along each axis and the
    // totals into groups.
    DrawResText(surface, row(0), TextAlign::Left, 63123, {goods.NAME});
    DrawResText(surface, row(2), TextAlign::Left, 63124, {GetOrientationName(block.orient)});
    DrawResText(surface, row(3), TextAlign::Left, 63125, {size(&CBoxData::GetRealDeep), unitName});
    DrawResText(surface, row(4), TextAlign::Left, 63126, {size(&CBoxData::GetRealHorz), unitName});
    DrawResText(surface, row(5), TextAlign::Left, 63127, {size(&CBoxData::GetRealVert), unitName});
    DrawResText(surface, row(7), TextAlign::Left, 63128);
    DrawResText(surface, row(8), TextAlign::Left, 63129, {block.nx});
    DrawResText(surface, row(9), TextAlign::Left, 63130, {block.ny});
    DrawResText(surface, row(10), TextAlign::Left, 63131, {block.nz});
    DrawResText(surface, row(12), TextAlign::Left, 63132, {BoxesOf(block)});
    DrawResText(surface, row(13), TextAlign::Left, 63133, {loadedSoFar});
}
}  // namespace

int GetPrintPageCount(const CLoadResult& loaded)
{
    // Two fixed pages plus the steps rounded up to whole pages: 9 blocks give (9 + 3) / 4 + 2 = 5
    // pages, none gives 2.
    return (loaded.GetBlockCount() + kStepsPerPage - 1) / kStepsPerPage + 2;
}

std::string GetOrientationName(int orientation)
{
    // The string table goes on past the six names.
    if (orientation < 0 || orientation >= kOrientationCount)
        return {};
    // Names sit at consecutive ids from kOrientationNameId, one per code.
    return LoadResString(kOrientationNameId + orientation);
}

void PrintResultPage(const CLoadResult& loaded, int pageIndex, CPageSurface& surface, const CPrintInfo& info)
{
    const CRect& r = info.drawRect;
    {
        CPrintFont font;
        // The header and footer share one 9-point font fitted to the header band, which is as high
        // as the footer band.
        font.SelectToFit(surface, Face(kTextFaceId), 9, false, HeaderBand(r).Height(), info.unitsPerPoint);
        DrawResText(surface, HeaderBand(r), TextAlign::Left, 105);
        // The page total is the job's page range: pages 3 to 7 give 5.
        DrawResText(surface, FooterBand(r), TextAlign::Right, 63135,
                    {info.currentPage, info.maxPage - info.minPage + 1});
    }
    // The page printers get this trimmed rectangle; the step cells are laid out from r with the
    // same trim in StepCellRect.
    const CRect content = InsetByFractions(r, 0, 0, 0.05, 0.05);
    // A negative index draws the header and footer only.
    if (pageIndex == 0)
        PrintOverviewPage(loaded, content, surface, info.unitsPerPoint);
    else if (pageIndex == 1)
        PrintGoodsListPage(loaded, content, surface, info.unitsPerPoint);
    else if (pageIndex >= 2)
    {
        for (int i = 0; i < kStepsPerPage; ++i)
        {
            // Page index 3, cell 2 is step 4 × 1 + 2 = 6; the last page may get fewer than four
            // steps, the check below leaving the remaining cells blank.
            const long long step = static_cast<long long>(kStepsPerPage) * (pageIndex - 2) + i;
            if (step < loaded.GetBlockCount())
                PrintStepCell(loaded, static_cast<int>(step), StepCellRect(r, i), surface, info.unitsPerPoint);
        }
    }
}

bool PageHoldsLegibleRows(const CPrintInfo& info)
{
    const CRect& r = info.drawRect;
    // The rectangles are built as the pages build them, from r.
    const CRect content = InsetByFractions(r, 0, 0, 0.05, 0.05);
    const CRect overview = OverviewArea(content);
    const CRect list = GoodsListArea(content);
    const CRect step = StepTextRect(StepCellRect(r, 0));
    // A row of each kind of text, with the size its font asks for.
    const std::pair<CRect, int> rows[] = {
        {HeaderBand(r), 9},
        {OverviewTitleRect(overview), 20},
        {OverviewFigureRow(overview, 0), 12},
        {GetTopBand(list, 0.15), 16},
        {GoodsListRow(list, 0, kGoodsListRows, 20), 14},
        {StepTitleRect(step), kStepTitlePoints},
        {StepBodyRow(step, 0), kStepBodyPoints},
    };
    // A row with no height, or a font fit below 3.5 points, makes the paper too small; the goods
    // list is checked at its full 30 rows and 14 points, the size it has with up to 24 goods.
    for (const auto& [row, points] : rows)
        if (row.Height() <= 0 || FitPointsToRow(points, row.Height(), info.unitsPerPoint) < kLegiblePoints)
            return false;
    return true;
}
