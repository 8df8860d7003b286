/*
 * Fills one free space with one goods type. First it rejects spaces and goods that cannot be used.
 * The slice generator then makes candidates grouped by orientation, and a 0/1 integer program
 * picks at most one per group so their widths fit. The picked slices are sorted deepest first and
 * laid side by side along y in strips. Above ComputeLevel 3 the same is done with x and y swapped,
 * and the plan with more boxes, or fewer blocks on a tie, is kept.
 */
#include "Element/FillSpace/SingleGoodsFill.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

#include "Element/FillSpace/AxisSwap.h"
#include "Element/FillSpace/LP/LinearProgram.h"
#include "Element/Orientation.h"

namespace
{

// Zero, negatives, NaN and infinities all fail.
bool PositiveFinite(double value) { return value > 0.0 && std::isfinite(value); }

bool GoodsSizesValid(const CBoxData& goods)
{
    return PositiveFinite(goods.LOAD_LENGTH) && PositiveFinite(goods.LOAD_WIDTH) && PositiveFinite(goods.LOAD_HEIGHT);
}

bool SpaceValid(const CPlacement& space)
{
    return PositiveFinite(space.L) && PositiveFinite(space.W) && PositiveFinite(space.H) &&
           std::isfinite(space.origin.x) && std::isfinite(space.origin.y) && std::isfinite(space.origin.z);
}

// Box counts are 32-bit throughout the engine; a space holding more boxes than that by volume is
// refused rather than counted wrong.
constexpr double kMostBoxes = 2147483647.0;

bool SpaceAcceptsGoods(const CPlacement& space, const CBoxData& goods)
{
    if (!GoodsSizesValid(goods) || !SpaceValid(space))
        return false;
    // When a side is shorter than the goods' shortest dimension, no orientation fits.
    if (space.GetMinSize() < goods.GetMinLoadSize())
        return false;
    if (CanStackOn(goods.STACK_CLASS, space.floorClass) == 0)
        return false;
    // A space of volume 10 with boxes of volume 3 gives floor(3.33) = 3.
    const double boxesByVolume = std::floor(space.GetVolume() / goods.GetLoadVolume());
    return boxesByVolume >= 1.0 && boxesByVolume <= kMostBoxes;
}

// Builds and solves the 0/1 program over the candidate groups.
int SolveSliceProgram(CSliceCandidateArray& chosen, const CSliceCandidateGroups& groups, const CBoxData& goods,
                      const CPlacement& space, double bestSoFar, int maxBlockCount)
{
    // One binary variable per candidate in every group, in group order.
    int columns = 0;
    for (const CSliceCandidateArray& group : groups)
        columns += group.GetSize();
    const bool lowerBoundRow = bestSoFar > 0;
    const bool blockLimitRow = maxBlockCount != -1;
    // With no lower bound, no block limit and 6 groups this gives 7 rows; with both it gives 9.
    const int rows = 1 + (lowerBoundRow ? 1 : 0) + (blockLimitRow ? 1 : 0) + groups.GetSize();

    CLinearProgram model;
    // An allocation failure is reported as 0, the same as a failed Create.
    try
    {
        if (!model.Create(rows, columns, CLinearProgram::kMaximise))
            return 0;
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }

    model.scaled = false;
    // Row 0: the widths of the chosen slices together are at most the space's width.
    CConstraint& width = model.rows[0];
    width.sense = CConstraint::kAtMost;
    width.rightHandSide = space.W;
    int row = 1;
    // Rows are taken in a fixed order: width, then the optional lower bound, then the optional
    // block limit, then one row per group. row advances only for rows present, so it matches the
    // count above.
    CConstraint* lowerBound = lowerBoundRow ? &model.rows[row++] : nullptr;
    if (lowerBound != nullptr)
    {
        lowerBound->sense = CConstraint::kAtLeast;
        lowerBound->rightHandSide = bestSoFar;
    }
    CConstraint* blockLimit = blockLimitRow ? &model.rows[row++] : nullptr;
    if (blockLimit != nullptr)
    {
        blockLimit->sense = CConstraint::kAtMost;
        blockLimit->rightHandSide = maxBlockCount;
    }

    int column = 0;
    for (const CSliceCandidateArray& group : groups)
    {
        // Each group is one orientation, and at most one of its candidates may be chosen.
        CConstraint& oneOfGroup = model.rows[row++];
        oneOfGroup.sense = CConstraint::kAtMost;
        oneOfGroup.rightHandSide = 1;
        for (const CSliceCandidate& candidate : group)
        {
            const double boxes = candidate.GetBoxCount();
            LPVariable& variable = model.variables[column];
            variable.integer = 1;
            variable.lowerBound = 0;
            variable.upperBound = 1;
            model.objective[column] = boxes;
            width.coefficients[column] = candidate.GetExtentY(goods);
            if (lowerBound != nullptr)
                lowerBound->coefficients[column] = boxes;
            if (blockLimit != nullptr)
                blockLimit->coefficients[column] = candidate.GetBlockCount();
            oneOfGroup.coefficients[column] = 1;
            ++column;
        }
    }

    // Without an optimum, 0 is returned before chosen is cleared, so it is left untouched.
    if (!model.Solve())
        return 0;

    chosen.SetSize(0);
    column = 0;
    for (const CSliceCandidateArray& group : groups)
        for (const CSliceCandidate& candidate : group)
            if (model.variables[column++].intValue != 0)
                chosen.Add(candidate);
    return 1;
}

std::uint32_t BoxCount(const CPlacedBlockArray& blocks) { return static_cast<std::uint32_t>(blocks.GetBoxCount()); }

}  // namespace

int SelectSlicesLP(CSliceCandidateArray& chosen, const CBoxData& goods, const CPlacement& space, double bestSoFar,
                   int maxBlockCount, const CAlgoSettings& settings)
{
    CSliceCandidateGroups groups;
    GenerateSliceCandidates(groups, goods, space, settings);
    return SolveSliceProgram(chosen, groups, goods, space, bestSoFar, maxBlockCount);
}

void OrderSlicesByDepth(CSliceCandidateArray& slices, const CBoxData& goods)
{
    // Pairwise exchanges: depths 2, 5, 3 become 5, 2, 3, then 5, 3, 2.
    for (int i = 0; i < slices.GetSize(); ++i)
        for (int j = i + 1; j < slices.GetSize(); ++j)
            if (slices[j].GetExtentX(goods) > slices[i].GetExtentX(goods))
                slices.Swap(i, j);
}

void PlaceSlices(const CBoxData& goods, const CSliceCandidateArray& chosen, const CPlacement& space,
                 CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings)
{
    // At level 3 or below the leftover pieces are discarded and only the blocks are kept.
    const bool keepSpaces = settings.ComputeLevel > 3;
    const double farY = space.origin.y + space.W;
    double runningY = space.origin.y;
    for (int k = 0; k < chosen.GetSize(); ++k)
    {
        const CSliceCandidate& slice = chosen[k];
        const double width = slice.GetExtentY(goods);
        // Each slice gets a strip of its own, so that the pieces left beside it cannot cover the
        // slices after it; the last strip takes the rest of the width.
        const bool last = k + 1 == chosen.GetSize();
        // In a space 10 wide from y 0 with widths 3 and 4, the strips are [0,3) and [3,10).
        const double stripWidth = last ? farY - runningY : width;
        const CPlacement strip(space.L, stripWidth, space.H, space.origin.x, runningY, space.origin.z,
                               space.floorClass);
        CPlacementArray pieces;
        slice.Materialize(goods, strip, blocks, pieces);
        if (keepSpaces)
            spaces.AddAllNonEmpty(pieces);
        // The running position advances by the slice's width, not the strip's, which only matters
        // for the last strip.
        runningY += width;
    }
}

int FillSpaceWithSlices(const CPlacement& space, const CBoxData& goods, CPlacedBlockArray& blocks,
                        CPlacementArray& spaces, double bestSoFar, const CAlgoSettings& settings)
{
    CSliceCandidateArray chosen;
    if (!SelectSlicesLP(chosen, goods, space, bestSoFar, settings.MaxBlockSingleBox, settings))
        return 0;
    OrderSlicesByDepth(chosen, goods);
    PlaceSlices(goods, chosen, space, blocks, spaces, settings);
    return 1;
}

int PackSingleGoodsInSpace(const CPlacement& space, const CBoxData& goods, const CContainerData& /*container*/,
                           CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings)
{
    if (!SpaceAcceptsGoods(space, goods))
        return 0;

    CPlacedBlockArray directBlocks;
    CPlacementArray directSpaces;
    // The result is ignored: a failed fill leaves the direct lists empty, counting 0 boxes.
    FillSpaceWithSlices(space, goods, directBlocks, directSpaces, 0.0, settings);
    const std::uint32_t directCount = BoxCount(directBlocks);

    CPlacedBlockArray turnedBlocks;
    CPlacementArray turnedSpaces;
    if (settings.ComputeLevel > 3)
    {
        CPlacement turnedSpace = space;
        CBoxData turnedGoods = goods;
        SwapSpaceXY(turnedSpace);
        SwapGoodsXY(turnedGoods);
        // Passing the direct count as bestSoFar makes the program fail unless the turned fill
        // reaches at least that many boxes; a failure leaves the turned lists empty.
        FillSpaceWithSlices(turnedSpace, turnedGoods, turnedBlocks, turnedSpaces, static_cast<double>(directCount),
                            settings);
        // Results are swapped back so they are in the caller's axes.
        SwapBlocksXY(turnedBlocks);
        SwapSpacesXY(turnedSpaces);
    }

    const std::uint32_t turnedCount = BoxCount(turnedBlocks);
    // At 40 boxes each, 3 turned blocks beat 5 direct ones. If both are empty, the direct plan is
    // chosen and 1 is still returned.
    const bool turnedWins = turnedCount > directCount ||
                            (turnedCount == directCount && turnedBlocks.GetSize() < directBlocks.GetSize());
    CPlacedBlockArray& winnerBlocks = turnedWins ? turnedBlocks : directBlocks;
    const CPlacementArray& winnerSpaces = turnedWins ? turnedSpaces : directSpaces;

    // Every block carries the caller's goods record, shared: after a turned win the blocks hold
    // the unturned goods, and no block keeps a copy of its own.
    const auto shared = std::make_shared<const CBoxData>(goods);
    for (CPlacedBlock& block : winnerBlocks)
        block.SetGoods(shared);

    // The outputs are replaced, not appended to.
    blocks = winnerBlocks;
    spaces = winnerSpaces;
    return 1;
}
