/*
 * Checks TakeFirstBoxes against a slow reference that expands every block into single boxes with
 * ListSingleBoxes, sorts them by position and keeps the first count. Both sides are compared as
 * sorted position lists, so the parts may split blocks differently as long as they cover the same
 * boxes. Fixed plans cover edge cases such as sub-millimetre offsets, overlaps and far positions.
 * Seeded random grids cover mixtures of touching blocks. One huge block checks that the result
 * stays a few parts instead of being listed box by box.
 */
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "BoxListing.h"
#include "SceneFixtures.h"
#include "presentation/FirstBoxes.h"

namespace
{
constexpr COLORREF kColour = MakeColour(10, 20, 30);

CPlacedBlock Block(const CBoxData& goods, int orientation, std::uint32_t nx, std::uint32_t ny, std::uint32_t nz,
                   double x, double y, double z)
{
    // The orientation is narrowed to the byte CPlacedBlock takes; the counts and corner pass
    // through unchanged.
    return CPlacedBlock(goods, static_cast<std::uint8_t>(orientation), nx, ny, nz, CPoint3D(x, y, z));
}

// The first count boxes of the box-by-box listing in loading order.
CPlacedBlockArray ReferenceFirstBoxes(const CPlacedBlockArray& blocks, int count)
{
    CPlacedBlockArray boxes = ListSingleBoxes(blocks);
    boxes.SortByPosition();
    CPlacedBlockArray first;
    // A count beyond the listing stops at its end, so asking for more boxes than exist yields all
    // of them.
    for (int i = 0; i < count && i < boxes.GetSize(); ++i)
        first.Add(boxes[i]);
    return first;
}

struct PlanCase
{
    const char* name;
    CPlacedBlockArray blocks;
};

std::vector<PlanCase> Plans()
{
    const CBoxData a = MakeGoods("a", 300, 200, 100, kColour);
    const CBoxData b = MakeGoods("b", 200, 250, 150, kColour);
    const CBoxData odd = MakeGoods("odd", 333.3, 121.7, 95.5, kColour);
    const CBoxData tiny = MakeGoods("tiny", 0.5, 0.25, 0.4, kColour);
    std::vector<PlanCase> plans;
    // Blocks are added in the order listed, which matters for the plan that lists the far block
    // first.
    auto plan = [&](const char* name, std::initializer_list<CPlacedBlock> blocks) {
        PlanCase c{name, {}};
        for (const CPlacedBlock& block : blocks)
            c.blocks.Add(block);
        plans.push_back(c);
    };
    plan("one block", {Block(a, 0, 4, 3, 2, 0, 0, 0)});
    plan("side by side across", {Block(a, 0, 3, 2, 2, 0, 0, 0), Block(a, 0, 3, 2, 2, 0, 400, 0)});
    plan("side by side, listed far one first", {Block(a, 0, 3, 2, 2, 0, 400, 0), Block(a, 0, 3, 2, 2, 0, 0, 0)});
    plan("stacked", {Block(a, 0, 2, 2, 2, 0, 0, 0), Block(b, 1, 3, 2, 1, 0, 0, 200)});
    plan("different pitch along x", {Block(a, 0, 4, 1, 2, 0, 0, 0), Block(b, 0, 6, 1, 1, 0, 200, 0)});
    plan("rotated goods", {Block(b, 3, 2, 3, 2, 0, 0, 0), Block(b, 5, 3, 1, 2, 0, 500, 0)});
    // 10.0 and 10.4 share a millimetre but are not equal: whole-millimetre keys and exact runs
    // both matter.
    plan("sub-millimetre offsets", {Block(a, 0, 2, 2, 2, 10.0, 0, 0), Block(a, 0, 2, 2, 2, 10.4, 400, 0.5),
                                    Block(a, 0, 1, 3, 2, 310.0, 0, 0.2)});
    plan("fractional sizes", {Block(odd, 0, 3, 3, 3, 0, 0, 0), Block(odd, 2, 2, 2, 2, 0, 365.1, 0)});
    plan("overlapping blocks", {Block(a, 0, 3, 2, 2, 0, 0, 0), Block(b, 0, 3, 2, 2, 100, 100, 50)});
    // The tiny goods give 5 x 4 x 3 = 60 boxes, each smaller than a millimetre, so their positions
    // cannot be told apart by whole-millimetre keys alone.
    plan("boxes below a millimetre", {Block(tiny, 0, 5, 4, 3, 0, 0, 0), Block(a, 0, 2, 1, 1, 0, 10, 0)});
    // The negative corner checks ordering below zero, and 5e6 puts the second block far from the
    // first.
    plan("negative and far positions", {Block(a, 0, 2, 2, 2, -600, -400, -200), Block(a, 0, 2, 2, 2, 5e6, 0, 0)});
    return plans;
}

// For every count from none to all, the parts hold exactly the boxes the sorted listing starts
// with.
TEST(FirstBoxes, PartsHoldTheFirstBoxesOfTheSortedListing)
{
    for (const PlanCase& plan : Plans())
    {
        const int total = ListSingleBoxes(plan.blocks).GetSize();
        // The cheap count must match the full listing before any count is tried.
        ASSERT_EQ(CountDrawableBoxes(plan.blocks), static_cast<std::uint64_t>(total)) << plan.name;
        // Runs one past the total, so total + 1 must give the same boxes as total.
        for (int count = 0; count <= total + 1; ++count)
        {
            CPlacedBlockArray parts;
            TakeFirstBoxes(plan.blocks, static_cast<std::uint64_t>(count), parts);
            EXPECT_EQ(SortedPositions(ListSingleBoxes(parts)), SortedPositions(ReferenceFirstBoxes(plan.blocks, count)))
                << plan.name << ", " << count << " boxes";
        }
    }
}

// Plans of whole-millimetre blocks on a grid, some touching, some sharing layers.
TEST(FirstBoxes, RandomGridPlansMatchTheSortedListing)
{
    // The fixed seed makes every round reproducible.
    std::mt19937 random(24);
    std::uniform_int_distribution<int> size(1, 4);
    std::uniform_int_distribution<int> cell(0, 6);
    std::uniform_int_distribution<int> orientation(0, 5);
    const CBoxData goods = MakeGoods("g", 100, 60, 50, kColour);
    for (int round = 0; round < 60; ++round)
    {
        CPlacedBlockArray blocks;
        // Cycles through 1 to 5 blocks per round. Corners are multiples of 50 on a 7-cell grid, so
        // blocks of 100 x 60 x 50 goods often touch or overlap.
        const int blockCount = 1 + round % 5;
        for (int b = 0; b < blockCount; ++b)
            blocks.Add(Block(goods, orientation(random), size(random), size(random), size(random), 50.0 * cell(random),
                             50.0 * cell(random), 50.0 * cell(random)));
        const int total = ListSingleBoxes(blocks).GetSize();
        // When total is 1, total / 3 and total - 1 are both 0, so an empty request is covered too.
        for (int count : {1, total / 3, total / 2, total - 1})
        {
            CPlacedBlockArray parts;
            TakeFirstBoxes(blocks, static_cast<std::uint64_t>(count), parts);
            ASSERT_EQ(SortedPositions(ListSingleBoxes(parts)), SortedPositions(ReferenceFirstBoxes(blocks, count)))
                << "round " << round << ", " << count << " boxes";
        }
    }
}

// A block of more than two billion boxes: half of it comes as a few parts, never box by box.
TEST(FirstBoxes, AHugeBlockComesInAFewParts)
{
    CPlacedBlockArray blocks;
    // The block holds 46340 x 46340 x 1 = 2147395600 boxes, just under 2147483647. With 1 mm
    // goods, a count along an axis equals a length in millimetres, which the bounds below rely on.
    blocks.Add(Block(MakeGoods("mm", 1, 1, 1, kColour), 0, 46340, 46340, 1, 0, 0, 2392));
    const std::uint64_t total = CountDrawableBoxes(blocks);
    ASSERT_EQ(total, 2147395600u);
    // Take total / 2 + 12345 = 1073710145: total / 2 is exactly 23170 whole rows of 46340, so the
    // parts are those rows plus 12345 boxes of the next row, within the three-part limit.
    for (std::uint64_t count : {total / 2 + 12345, total - 1, std::uint64_t(1), total})
    {
        CPlacedBlockArray parts;
        TakeFirstBoxes(blocks, count, parts);
        EXPECT_LE(parts.GetSize(), 3);
        std::uint64_t boxes = 0;
        for (const CPlacedBlock& part : parts)
            boxes += part.GetBoxCount();
        EXPECT_EQ(boxes, count);
        // Whole layers across x first, then rows along y, then the start of one row.
        for (const CPlacedBlock& part : parts)
        {
            EXPECT_EQ(part.position.z, 2392);
            EXPECT_LE(part.position.x + part.nx, 46340);
            EXPECT_LE(part.position.y + part.ny, 46340);
        }
    }
}
}  // namespace
