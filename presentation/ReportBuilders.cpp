/*
 * Builds the HTML pieces the reports assemble: a container block, a goods table of cartons and
 * pieces, a goods table of volumes and shares of the container, and a summary across all
 * containers followed by one goods table of them all. Each piece fills a template from the HTML
 * resources, escaping names and descriptions, with volumes converted from cubic millimetres to
 * cubic metres and weights from grams to kilograms. AllFixedGoodsLoaded compares a document's
 * non-open goods lines with the goods a container holds.
 */
#include "presentation/ReportBuilders.h"

#include "presentation/HtmlTemplate.h"
#include "presentation/PlanFigures.h"
#include "tasks/MBLFDoc.h"

namespace
{
constexpr double kCubicMillimetresPerCubicMetre = 1000000000.0;
constexpr double kGramsPerKilogram = 1000.0;
}  // namespace

CGoodsQtyArray GetLoadedGoods(const CLoadResult& result)
{
    CGoodsQtyArray goods;
    goods.AddBlocks(result.placedBlocks, 0);
    goods.SortByName();
    return goods;
}

std::string BuildContainerHtml(const CLoadResult& result)
{
    return FormatContainerFigures(HtmlTemplateId::kContainerBlock, result);
}

std::string BuildGoodsTableHtml(const CGoodsQtyArray& goods)
{
    // The table head carries the total count of all goods.
    std::string html = FormatHtmlResource(HtmlTemplateId::kGoodsTableHead, {goods.GetTotalCount()});
    for (const CGoodsQty& item : goods)
    {
        const auto count = static_cast<std::int32_t>(item.count);
        // Pieces per carton below 1 (imported data) count as 1, as everywhere else.
        const auto pieces = static_cast<std::uint32_t>(item.goods.PCS_COUNT < 1 ? 1 : item.goods.PCS_COUNT);
        // Pieces are cartons times pieces per carton: 12 cartons of 6 give 72.
        html += FormatHtmlResource(HtmlTemplateId::kGoodsTableRow,
                                   {EscapeHtml(item.goods.NAME), EscapeHtml(item.goods.DESCRIPTION), count,
                                    static_cast<std::int32_t>(item.count * pieces)});
    }
    html += LoadHtmlResource(HtmlTemplateId::kGoodsTableEnd);
    return html;
}

std::string BuildVolumeGoodsTableHtml(const CGoodsQtyArray& goods, const CLoadResult& result)
{
    const double containerVolume = result.container.GetVolume();
    std::string html = FormatHtmlResource(HtmlTemplateId::kVolumeGoodsTableHead, {goods.GetTotalCount()});
    for (const CGoodsQty& item : goods)
    {
        // Volume of all cartons of this goods: 2e9 mm³ in a 40e9 mm³ container gives a share of 5
        // and shows as 2 cubic metres.
        const double volume = item.goods.GetRealVolume() * item.count;
        // A container without volume has no share to show.
        const double share = containerVolume > 0 ? volume / containerVolume * 100.0 : 0.0;
        html += FormatHtmlResource(HtmlTemplateId::kVolumeGoodsRow,
                                   {EscapeHtml(item.goods.NAME), EscapeHtml(item.goods.DESCRIPTION),
                                    static_cast<std::int32_t>(item.count), volume / kCubicMillimetresPerCubicMetre,
                                    share});
    }
    html += LoadHtmlResource(HtmlTemplateId::kVolumeGoodsTableEnd);
    return html;
}

std::string BuildSummaryHtml(const CResultArray& results)
{
    CGoodsQtyArray goods;
    double value = 0;
    std::uint32_t boxes = 0;
    double volume = 0;
    double weight = 0;
    for (const CLoadResult& result : results)
    {
        // Goods of every container are gathered into one array, so the summary's table counts each
        // goods over all containers.
        goods.AddBlocks(result.placedBlocks, 0);
        value += result.GetValue();
        boxes += static_cast<std::uint32_t>(result.GetBoxCount());
        volume += result.GetRealVolume();
        weight += result.GetNetLoadWeight();
    }
    goods.SortByName();
    return FormatHtmlResource(HtmlTemplateId::kPlanSummary,
                              {static_cast<std::int32_t>(results.GetSize()), static_cast<std::int32_t>(boxes),
                               volume / kCubicMillimetresPerCubicMetre, weight / kGramsPerKilogram, value}) +
           BuildGoodsTableHtml(goods);
}

bool AllFixedGoodsLoaded(const CMBLFDoc& doc, const CGoodsQtyArray& goods)
{
    CGoodsQtyArray fixed;
    for (int i = 0; i < doc.goodsLines.GetSize(); ++i)
    {
        // A line with no flag, openFlags being shorter, counts as fixed.
        const bool open = i < doc.openFlags.GetSize() && doc.openFlags[i] != 0;
        if (!open)
            doc.goodsLines[i].Expand(fixed);
    }
    // True when the container's goods hold at least the expanded fixed lines.
    return goods.Covers(fixed);
}
