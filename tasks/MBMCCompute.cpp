#include "tasks/MBMCCompute.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "tasks/AlgoConfig.h"
#include "tasks/GoodsBalance.h"
#include "tasks/PackingEngine.h"

namespace
{
// Repeated subtraction of the step leaves rounding noise where the target should be 0.
constexpr double kTargetTolerance = 1e-9;
// As many containers of one type as a mix may hold when the type has no limit.
constexpr std::int32_t kUnlimitedContainers = 100000;

// The types a plan may use: a limit of 0 allows none, any negative limit means no limit.
CContainerLimitArray UsableTypes(const CContainerLimitArray& types)
{
    CContainerLimitArray usable;
    for (const CContainerLimit& type : types)
    {
        if (type.countLimit == 0)
            continue;
        CContainerLimit copy = type;
        if (copy.countLimit < 0)
            copy.countLimit = CContainerLimit::kNoLimit;
        usable.Add(copy);
    }
    return usable;
}

// The candidate of the mix's types that fills its container best; the first of equals wins.
// Returns its index in the mix, or -1 when none loads anything.
int BestCandidate(const CContainerLimitArray& mix, const CGoodsQtyArray& remaining, const CAlgoSettings& settings,
                  CPackingEngine& engine, CLoadResult& best)
{
    int bestIndex = -1;
    double bestMeasure = 0.0;
    for (int i = 0; i < mix.GetSize(); ++i)
    {
        CLoadResult candidate = PackedResult(mix[i].container, remaining, settings, engine);
        const double measure = GetResultVolumeRatio(candidate);
        if (measure > bestMeasure)
        {
            bestMeasure = measure;
            bestIndex = i;
            best = std::move(candidate);
        }
    }
    if (bestIndex >= 0 && best.GetBoxCount() == 0)
        return -1;
    return bestIndex;
}

// One attempt: containers of the mix loaded pass by pass until the goods or the mix run out.
// Returns the goods left.
CGoodsQtyArray LoadPasses(const CGoodsQtyArray& goods, CContainerLimitArray mix, const CAlgoSettings& settings,
                          CPackingEngine& engine, CResultArray& loaded)
{
    CGoodsQtyArray remaining = goods;
    while (remaining.GetSize() > 0 && mix.GetSize() > 0)
    {
        CLoadResult best;
        const int index = BestCandidate(mix, remaining, settings, engine, best);
        if (index < 0)
            break;
        TakeBlocksOff(remaining, best.placedBlocks);
        loaded.Add(best);

        std::int32_t& count = mix[index].countLimit;
        if (count == 1)
        {
            mix.RemoveAt(index);
            continue;
        }
        // No limit (negative) never runs out: the plan repeats while the goods cover it.
        if (count > 0)
            --count;
        while (count != 0 && CoversPlan(remaining, best.placedBlocks))
        {
            TakeBlocksOff(remaining, best.placedBlocks);
            loaded.Add(best);
            if (count > 0)
                --count;
        }
        if (count == 0)
            mix.RemoveAt(index);
    }
    return remaining;
}

// Cost of a box in a full plan of the type; plans with a cost that is not a number go last.
double CostPerBox(const CLoadResult& plan)
{
    const double cost = plan.container.COST / static_cast<double>(plan.GetBoxCount());
    return std::isnan(cost) ? std::numeric_limits<double>::infinity() : cost;
}

// When no count of the types holds the quantity: what their limits allow, cheapest box first.
void LoadWithinLimits(const CGoodsQty& goods, std::uint32_t quantity, const CResultArray& fullPlans,
                      const CIntegerArray& limits, const CAlgoSettings& settings, CPackingEngine& engine,
                      CResultArray& results)
{
    std::vector<int> order;
    for (int i = 0; i < fullPlans.GetSize(); ++i)
    {
        if (fullPlans[i].GetBoxCount() > 0)
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return CostPerBox(fullPlans[a]) < CostPerBox(fullPlans[b]); });

    std::uint32_t left = quantity;
    for (const int i : order)
    {
        const auto boxes = static_cast<std::uint32_t>(fullPlans[i].GetBoxCount());
        const std::int32_t most = limits[i] < 0 ? kUnlimitedContainers : limits[i];
        for (std::int32_t used = 0; used < most && left > 0; ++used)
        {
            if (boxes <= left)
            {
                results.Add(fullPlans[i]);
                left -= boxes;
                continue;
            }
            CGoodsQtyArray rest;
            rest.Add(CGoodsQty(goods.goods, left, 0));
            results.Add(PackedResult(fullPlans[i].container, rest, settings, engine));
            left = 0;
        }
        if (left == 0)
            return;
    }
}
}  // namespace

double GetFillTarget(const CAlgoSettings& settings)
{
    switch (settings.ComputeLevel)
    {
    case 1:
    case 2:
        return 0.95;
    case 3:
        return 0.96;
    case 4:
        return 0.98;
    case 5:
        return 1.0;
    default:
        return 0.0;
    }
}

double GetFillStep(const CAlgoSettings& settings)
{
    switch (settings.ComputeLevel)
    {
    case 1:
        return 0.05;
    case 2:
        return 0.03;
    case 3:
        return 0.02;
    case 4:
        return 0.01;
    case 5:
        return 0.005;
    default:
        return 0.0;
    }
}

double GetResultVolumeRatio(const CLoadResult& result)
{
    return result.GetVolumeRatio();
}

void ComputeMBMCSingle(const CGoodsQty& goods, std::uint32_t quantity, const CContainerLimitArray& types,
                       CResultArray& results, const CAlgoSettings& settings, CPackingEngine& engine)
{
    results.RemoveAll();
    quantity = std::min<std::uint32_t>(quantity, std::numeric_limits<std::int32_t>::max());
    if (quantity == 0)
        return;

    const CContainerLimitArray usable = UsableTypes(types);
    CResultArray fullPlans;
    CIntegerArray limits;
    for (const CContainerLimit& type : usable)
    {
        fullPlans.Add(PackedResult(type.container, goods.goods, settings, engine));
        limits.Add(type.countLimit);
    }

    std::vector<std::int32_t> counts;
    if (!engine.SolveContainerMixByCapacityLP(static_cast<std::int32_t>(quantity), fullPlans, limits, counts)
        || counts.size() != static_cast<std::size_t>(fullPlans.GetSize()))
    {
        LoadWithinLimits(goods, quantity, fullPlans, limits, settings, engine, results);
        return;
    }

    // Only the plans taken are built, however many containers the counts name.
    std::uint32_t total = 0;
    for (int i = 0; i < fullPlans.GetSize(); ++i)
    {
        const auto boxes = static_cast<std::uint32_t>(fullPlans[i].GetBoxCount());
        for (std::int32_t n = 0; n < counts[static_cast<std::size_t>(i)]; ++n)
        {
            if (static_cast<std::uint64_t>(total) + boxes > quantity)
            {
                // The first plan left over takes what the full ones leave, unless that is nothing.
                if (total < quantity)
                {
                    CGoodsQtyArray rest;
                    rest.Add(CGoodsQty(goods.goods, quantity - total, 0));
                    results.Add(PackedResult(fullPlans[i].container, rest, settings, engine));
                }
                return;
            }
            results.Add(fullPlans[i]);
            total += boxes;
        }
    }
}

int ComputeMBMC(const CGoodsQtyArray& goods, const CContainerLimitArray& types, CResultArray& results,
                CIniFile& config, CPackingEngine& engine)
{
    const CAlgoSettings settings = ReadAlgoSettings(config, true);
    const CGoodsQtyArray asked = WithoutEmptyEntries(goods);
    if (asked.GetSize() == 0)
    {
        results.RemoveAll();
        return 1;
    }
    if (asked.GetSize() == 1)
    {
        ComputeMBMCSingle(asked[0], asked[0].count, types, results, settings, engine);
        return 1;
    }

    const CContainerLimitArray usable = UsableTypes(types);
    double volume = 0.0;
    for (const CGoodsQty& entry : asked)
        volume += entry.GetTotalLoadVolume();
    double target = GetFillTarget(settings);
    const double step = GetFillStep(settings);
    bool retry = true;
    for (;;)
    {
        CContainerLimitArray mix;
        // At a target of 0 or less the program would get an endless volume: no mix.
        if (usable.GetSize() > 1 && target > kTargetTolerance)
            engine.SolveContainerMixByVolumeLP(volume, target, usable, mix);
        if (mix.GetSize() == 0)
        {
            retry = false;
            mix = usable;
        }

        CResultArray loaded;
        const CGoodsQtyArray remaining = LoadPasses(asked, mix, settings, engine, loaded);
        if (remaining.GetSize() == 0 || !retry)
        {
            results = loaded;
            return remaining.GetSize() == 0 ? 1 : 0;
        }
        target -= step;
    }
}
