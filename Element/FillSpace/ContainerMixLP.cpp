#include "Element/FillSpace/ContainerMixLP.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Element/FillSpace/CountBound.h"
#include "Element/FillSpace/LP/LinearProgram.h"

namespace
{

// The most containers of one type a mix may hold when the type has no limit.
constexpr double kUnlimitedContainers = 100000.0;
// Volumes enter the programs in cubic decimetres.
constexpr double kCubicMmPerCubicDm = 1000000.0;

bool IsUsableCost(double cost)
{
    return std::isfinite(cost) && cost >= 0.0;
}

// One row "coefficients . n >= need", minimising costs . n over whole n within the bounds.
// Returns the counts, or an empty vector when there is no optimum or a count leaves its bounds.
std::vector<std::int32_t> SolveCheapestCover(const std::vector<double>& costs, const std::vector<double>& coefficients,
                                             const std::vector<double>& upperBounds, double need)
{
    const auto columns = static_cast<std::int32_t>(costs.size());
    CLinearProgram model;
    if (columns < 1 || !model.Create(1, columns, CLinearProgram::kMinimise))
        return {};
    CConstraint& row = model.rows[0];
    row.sense = CConstraint::kAtLeast;
    row.rightHandSide = need;
    for (std::size_t i = 0; i < costs.size(); ++i)
    {
        model.objective[i] = costs[i];
        row.coefficients[i] = coefficients[i];
        LPVariable& variable = model.variables[i];
        variable.integer = 1;
        variable.lowerBound = 0.0;
        variable.upperBound = upperBounds[i];
    }
    if (!model.Solve())
        return {};

    std::vector<std::int32_t> counts(costs.size());
    for (std::size_t i = 0; i < costs.size(); ++i)
    {
        const std::int32_t n = model.variables[i].intValue;
        if (n < 0 || static_cast<double>(n) > upperBounds[i])
            return {};
        counts[i] = n;
    }
    return counts;
}

} // namespace

void SolveContainerMixByVolumeLP(double goodsVolume, double fillRatio, const CContainerLimitArray& types,
                                 CContainerLimitArray& out)
{
    const std::size_t typeCount = static_cast<std::size_t>(types.GetSize());
    std::vector<double> costs(typeCount), volumes(typeCount), bounds(typeCount);
    bool usable = std::isfinite(goodsVolume) && goodsVolume >= 0.0 && std::isfinite(fillRatio) && fillRatio > 0.0;
    for (std::size_t i = 0; usable && i < typeCount; ++i)
    {
        const CContainerLimit& type = types[static_cast<int>(i)];
        const CContainerData& container = type.container;
        costs[i] = container.COST;
        usable = IsUsableCost(costs[i]);
        const double volume = container.REAL_L * container.REAL_W * container.REAL_H / kCubicMmPerCubicDm;
        // A type without inner volume holds nothing, whatever its limit.
        const bool holds = container.REAL_L > 0.0 && container.REAL_W > 0.0 && container.REAL_H > 0.0
            && std::isfinite(volume);
        volumes[i] = holds ? volume : 0.0;
        bounds[i] = holds ? CountBound(type.countLimit, kUnlimitedContainers) : 0.0;
    }

    std::vector<std::int32_t> counts;
    if (usable)
        counts = SolveCheapestCover(costs, volumes, bounds, goodsVolume / fillRatio / kCubicMmPerCubicDm);
    if (counts.empty())
    {
        out.RemoveAll();
        return;
    }
    for (std::size_t i = 0; i < typeCount; ++i)
    {
        if (counts[i] < 1)
            continue;
        CContainerLimit chosen = types[static_cast<int>(i)];
        chosen.countLimit = counts[i];
        out.Add(chosen);
    }
}

void SolveContainerMixByCapacityLP(std::int32_t quantity, const CResultArray& fullLoads,
                                   const CIntegerArray& limits, CResultArray& out)
{
    const std::size_t typeCount = static_cast<std::size_t>(fullLoads.GetSize());
    std::vector<double> costs(typeCount), boxes(typeCount), bounds(typeCount);
    bool usable = quantity >= 0 && limits.GetSize() == fullLoads.GetSize();
    for (std::size_t i = 0; usable && i < typeCount; ++i)
    {
        const CLoadResult& load = fullLoads[static_cast<int>(i)];
        costs[i] = load.container.COST;
        usable = IsUsableCost(costs[i]);
        const std::int32_t boxCount = load.GetBoxCount();
        // An empty load (or a count that wrapped) covers nothing: never take it.
        boxes[i] = boxCount > 0 ? static_cast<double>(boxCount) : 0.0;
        bounds[i] = boxCount > 0 ? CountBound(limits[static_cast<int>(i)], kUnlimitedContainers) : 0.0;
        // More loads of one type than cover the quantity alone never lower the cost; the cap keeps
        // a tie among free containers from asking for millions of copies.
        if (boxCount > 0)
            bounds[i] = std::min(bounds[i], std::ceil(static_cast<double>(quantity) / boxCount));
    }

    std::vector<std::int32_t> counts;
    if (usable)
        counts = SolveCheapestCover(costs, boxes, bounds, static_cast<double>(quantity));
    if (counts.empty())
    {
        out.RemoveAll();
        return;
    }
    // Size the output once: a mix may repeat a load many times.
    std::int64_t total = 0;
    for (const std::int32_t n : counts)
        total += n;
    if (out.GetSize() + total > std::numeric_limits<int>::max())
    {
        out.RemoveAll();
        return;
    }
    int next = out.GetSize();
    out.SetSize(static_cast<int>(next + total));
    for (std::size_t i = 0; i < typeCount; ++i)
    {
        for (std::int32_t copy = 0; copy < counts[i]; ++copy)
            out[next++] = fullLoads[static_cast<int>(i)];
    }
}
