#include "Element/FillSpace/PackGoodsSet.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Element/FillSpace/PackMixedGoods.h"
#include "Element/FillSpace/PackSingleGoods.h"
#include "Element/FillSpace/UsableGoods.h"
#include "Element/GoodsQty.h"

namespace
{

constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();

thread_local std::uint64_t trialCount = 0;

bool CanBeLoadedWhole(const CGoodsSet& set)
{
    const int base = set.GetBaseIndex();
    if (base < 0 || set.amounts[base] < 1)
        return false;
    for (int i = 0; i < set.GetBoxCount(); ++i)
    {
        if (set.amounts[i] < 0 || !HasUsableLoadSizes(set.GetBoxAt(i)))
            return false;
    }
    return true;
}

// Whether the cartons of n sets all stay below the largest 32-bit count (the expansion holds its
// counts there instead of wrapping, which would misstate the sets).
bool ExpansionFits(const CGoodsSet& set, std::int32_t n)
{
    CGoodsQtyArray items;
    set.ExpandToItems(items, n);
    for (const CGoodsQty& item : items)
    {
        if (item.count >= static_cast<std::uint32_t>(kMaxCount))
            return false;
    }
    return true;
}

struct Trial
{
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
};

// Loads n sets; true when every carton of them was placed.
bool TryLoad(const CGoodsSet& set, std::int32_t n, const CContainerData& container, const CAlgoSettings& settings,
             Trial& trial)
{
    ++trialCount;
    CGoodsQtyArray items;
    set.ExpandToItems(items, n);
    PackMixedGoods(container, items, trial.blocks, trial.spaces, settings);
    // Compared as loaded: two members of the same goods make one line, a member of 0 cartons none.
    return LoadingLines(items).EqualsBlocks(trial.blocks);
}

} // namespace

std::uint64_t GoodsSetTrialCount()
{
    return trialCount;
}

std::int32_t EstimateMaxSets(const CGoodsSet& set, const CContainerData& container)
{
    if (set.GetBoxCount() < 1 || !CanBeLoadedWhole(set))
        return 0;
    const double setVolume = set.GetLoadVolume();
    if (!(container.REAL_L > 0.0 && container.REAL_W > 0.0 && container.REAL_H > 0.0) || !(setVolume > 0.0))
        return 0;
    const double ratio = container.REAL_L * container.REAL_W * container.REAL_H / setVolume;
    // Sets so small that the container holds 2^31 or more of them are no cartons to load.
    if (!(ratio >= 1.0) || ratio >= 2147483648.0)  // also NaN
        return 0;
    std::int32_t m = static_cast<std::int32_t>(ratio);

    // Fewer sets when their cartons would pass 32-bit counts: the largest n that fits.
    if (!ExpansionFits(set, m))
    {
        std::int32_t low = 0;  // fits
        std::int32_t high = m; // does not fit
        while (high - low > 1)
        {
            const std::int32_t mid = low + (high - low) / 2;
            if (ExpansionFits(set, mid))
                low = mid;
            else
                high = mid;
        }
        m = low;
    }
    return m;
}

int PackGoodsSet(const CGoodsSet& set, const CContainerData& container, CPlacedBlockArray& blocks,
                 CPlacementArray& spaces, const CAlgoSettings& settings)
{
    if (set.GetBoxCount() < 1)
        return 0;
    if (set.GetBoxCount() == 1 && set.GetAmount(0) == 1)
    {
        PackSingleGoods(set.GetBoxAt(0), container, blocks, spaces, settings);
        return 0;
    }

    // Bisection over 1 .. m for the largest count whose cartons are all placed: low always
    // succeeded (0 trivially), every count above high failed. At most ceil(log2(m + 1)) trials.
    Trial kept;
    std::int32_t low = 0;
    std::int32_t high = EstimateMaxSets(set, container);
    while (low < high)
    {
        const std::int32_t n = low + (high - low + 1) / 2;
        Trial trial;
        if (TryLoad(set, n, container, settings, trial))
        {
            kept = trial;
            low = n;
        }
        else
        {
            high = n - 1;
        }
    }

    blocks = kept.blocks;
    spaces = kept.spaces;
    return 1;
}
