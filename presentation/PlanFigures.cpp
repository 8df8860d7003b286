/*
 * Builds the plan page's figure documents from a loaded container through the HTML templates.
 * Millimetre volumes become cubic metres, gram weights become kilograms, and names are escaped
 * before filling. A step index or a slider fraction picks what is counted.
 */
#include "presentation/PlanFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Element/Orientation.h"
#include "presentation/BoxShare.h"
#include "presentation/HtmlTemplate.h"
#include "presentation/PrintPages.h"

namespace
{
constexpr double kCubicMillimetresPerCubicMetre = 1000000000.0;
constexpr double kGramsPerKilogram = 1000.0;
}  // namespace

std::string FormatContainerFigures(int templateId, const CLoadResult& loaded)
{
    // The corner row is always passed, as empty text when no box is at a corner, so the template's
    // conversion count stays fixed.
    const std::int32_t corners = loaded.CountCornerBoxes();
    const std::string cornerRow =
        corners > 0 ? FormatHtmlResource(HtmlTemplateId::kCornerWarning, {corners}) : std::string();
    // These values must match the template's conversions in number, order and type, or
    // FormatHtmlResource gives an empty document.
    return FormatHtmlResource(templateId, {EscapeHtml(loaded.container.NAME),
                                           loaded.GetRealVolume() / kCubicMillimetresPerCubicMetre,
                                           loaded.GetVolumeRatio() * 100.0,
                                           loaded.GetNetLoadWeight() / kGramsPerKilogram,
                                           loaded.GetGrossWeight() / kGramsPerKilogram,
                                           loaded.GetValue(),
                                           loaded.GetRemainingLength(),
                                           loaded.GetRemainingWidth(),
                                           loaded.GetRemainingHeight(),
                                           cornerRow});
}

std::string FormatPlanSummary(const CLoadResult& loaded)
{
    return FormatContainerFigures(HtmlTemplateId::kPlanContainer, loaded);
}

std::string FormatLoadingStep(const CLoadResult& loaded, int step)
{
    if (step < 0 || step >= loaded.GetBlockCount())
        return FormatPlanSummary(loaded);

    const CPlacedBlock& block = loaded.placedBlocks[step];
    // Example: blocks of 12, 8 and 20 boxes with step 1 give loadedSoFar 20, shown as step 2.
    std::uint32_t loadedSoFar = 0;  // wraps as the container's own box count does
    for (int i = 0; i <= step; ++i)
        loadedSoFar += loaded.placedBlocks[i].GetBoxCount();
    // Files refuse other codes; a block built in memory with one has no size to show.
    const bool oriented = IsValidOrientation(block.orient);
    return FormatHtmlResource(HtmlTemplateId::kPlanStep,
                              {step + 1, EscapeHtml(block.GetGoods().NAME), GetOrientationName(block.orient),
                               oriented ? block.GetRealUnitX() : 0.0, oriented ? block.GetRealUnitY() : 0.0,
                               oriented ? block.GetRealUnitZ() : 0.0, static_cast<std::int32_t>(block.nx),
                               static_cast<std::int32_t>(block.ny), static_cast<std::int32_t>(block.nz),
                               static_cast<std::int32_t>(block.GetBoxCount()),
                               static_cast<std::int32_t>(loadedSoFar)});
}

std::string FormatBoxesLoaded(const CLoadResult& loaded, double fraction)
{
    // The slider gives 0 to 1; anything else (not a number counts as 0) would count boxes the
    // container does not hold.
    const double x = std::fmin(std::fmax(fraction, 0.0), 1.0);
    // A negative box count is taken as 0, and a fraction of 1.7 is shown as 100.00 percent.
    const std::int32_t boxes = std::max(loaded.GetBoxCount(), 0);
    return FormatHtmlResource(HtmlTemplateId::kPlanPartial,
                              {static_cast<std::int32_t>(BoxesInShare(x, static_cast<std::uint64_t>(boxes))),
                               x * 100.0});
}
