/*
 * Builds a one-column-per-line integer program with a single volume row, solves it through
 * CLinearProgram, and turns the chosen quantities back into task lines. The bounds vector runs
 * beside the model: it is filled with each column's upper bound while the columns are set up, and
 * read again after Solve to check every returned quantity before any line reaches out. Nothing is
 * added to out until every quantity has passed that check.
 */
#include "Element/FillSpace/OpenQuantityLP.h"

#include <cmath>
#include <limits>
#include <vector>

#include "Element/FillSpace/CountBound.h"
#include "Element/FillSpace/LP/LinearProgram.h"
#include "Element/FillSpace/UsableGoods.h"

namespace
{

// Volumes enter the program in cubic decimetres.
constexpr double kCubicMmPerCubicDm = 1000000.0;

// Whether the line's goods could be loaded at all, so that choosing it means something.
bool IsLoadableLine(const CTaskGoods& line)
{
    if (line.kind == CTaskGoods::kGoodsLine)
        return HasUsableLoadSizes(line.goods);
    // A set line needs at least one member, and every member must have usable LOAD sizes.
    if (line.kind != CTaskGoods::kSetLine || line.set.GetBoxCount() < 1)
        return false;
    for (int i = 0; i < line.set.GetBoxCount(); ++i)
    {
        if (!HasUsableLoadSizes(line.set.GetBoxAt(i)))
            return false;
    }
    return true;
}

} // namespace

void SolveOpenQuantityLP(double volume, double factor, const CTaskGoodsArray& lines, CTaskGoodsArray& out)
{
    const std::size_t lineCount = static_cast<std::size_t>(lines.GetSize());
    if (lineCount == 0)
        return;
    // Kept apart from the model so that the solved quantities can be checked against exactly the
    // limits given.
    std::vector<double> bounds(lineCount);
    CLinearProgram model;
    if (!model.Create(1, static_cast<std::int32_t>(lineCount), CLinearProgram::kMaximise))
        return;
    CConstraint& row = model.rows[0];
    row.sense = CConstraint::kAtMost;
    // For example, 2,000,000 mm³ at factor 0.5 gives a right-hand side of 1 dm³.
    row.rightHandSide = volume * factor / kCubicMmPerCubicDm;
    for (std::size_t i = 0; i < lineCount; ++i)
    {
        const CTaskGoods& line = lines[static_cast<int>(i)];
        const double unitVolume = line.GetUnitLoadVolume() / kCubicMmPerCubicDm;
        // An unusable line gets objective 0, coefficient 0 and upper bound 0, so its column is
        // fixed at 0.
        const bool usable = IsLoadableLine(line) && unitVolume > 0.0 && std::isfinite(unitVolume);
        // A chosen quantity must fit the line's signed 32-bit quantity.
        bounds[i] = usable ? CountBound(line.quantity, std::numeric_limits<std::int32_t>::max()) : 0.0;
        model.objective[i] = usable ? unitVolume : 0.0;
        row.coefficients[i] = usable ? unitVolume : 0.0;
        LPVariable& variable = model.variables[i];
        variable.integer = 1;
        variable.lowerBound = 0.0;
        variable.upperBound = bounds[i];
    }
    if (!model.Solve())
        return;
    // A value outside its column's bounds is no solution.
    for (std::size_t i = 0; i < lineCount; ++i)
    {
        const std::int32_t q = model.variables[i].intValue;
        if (q < 0 || static_cast<double>(q) > bounds[i])
            return;
    }

    for (std::size_t i = 0; i < lineCount; ++i)
    {
        const std::int32_t q = model.variables[i].intValue;
        // Lines with quantity 0 are skipped, so out holds only chosen lines.
        if (q == 0)
            continue;
        // A copy, so every other field of the line stays as it was.
        CTaskGoods chosen = lines[static_cast<int>(i)];
        chosen.quantity = q;
        out.Add(chosen);
    }
}
