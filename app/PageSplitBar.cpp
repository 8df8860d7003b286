/*
 * Sets the bar's limits from the page height and moves its top in proportion to the height change.
 */
#include "app/PageSplitBar.h"

#include <cmath>

#include "controls/SplitBar.h"
#include "controls/SplitLimits.h"

wxRect FitSplitBar(CSplitBar& bar, wxSize page, int leastAbove, int leastBelow, int thickness, int& laidOutHeight)
{
    const int height = page.y;
    const CSplitLimits limits = LimitsKeepingParts(
        height, {static_cast<int>(0.2 * height), static_cast<int>(0.8 * height)}, leastAbove, leastBelow, thickness);
    bar.SetMinimum(limits.minimum);
    bar.SetMaximum(limits.maximum);
    wxRect rect = bar.GetRect();
    rect.x = 0;
    rect.width = page.x;
    // For example, a bar at y 300 laid out on a 600 page gives 300 × 900 / 600 = 450 on a 900
    // page.
    if (laidOutHeight > 0 && height > 0 && height != laidOutHeight)
        rect.y = static_cast<int>(std::lround(static_cast<double>(rect.y) * height / laidOutHeight));
    // A zero height is not recorded, so the next scaling starts from the last real height.
    if (height > 0)
        laidOutHeight = height;
    return bar.KeptWithinLimits(rect);
}
