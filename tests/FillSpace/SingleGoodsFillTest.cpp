/*
 * Tests the single-goods filler and the slice steps it is built on. PackSingleGoodsInSpace must
 * return 0 and leave prefilled outputs alone on rejected input, and replace them on success. The
 * compute level decides whether leftover spaces come back and whether a turned plan competes. The
 * block limit in Settings bounds how many slices SelectSlicesLP picks. OrderSlicesByDepth and
 * PlaceSlices are driven directly to trace slice order and positions, and every plan is checked
 * with PlanIsValidInSpace.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/FillSpace/SingleGoodsFill.h"
#include "Element/FillSpace/SliceCandidate.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"
#include "SingleGoodsRecords.h"
#include "support/PlanChecker.h"

namespace
{
using namespace singletest;

// Outputs that already hold something, to see whether a call leaves them alone.
struct PrefilledOutputs
{
    // Seeds each list with one known entry, so Untouched can tell whether a call added, removed or
    // changed anything.
    PrefilledOutputs()
    {
        blocks.Add(CPlacedBlock(MakeGoods(10, 10, 10), A, 1, 1, 1, CPoint3D(1, 2, 3)));
        spaces.AddNonEmpty(CPlacement(5, 6, 7, 8, 9, 10, 0));
    }
    // True only while both lists still hold exactly the seeded entries.
    bool Untouched() const
    {
        return blocks.GetSize() == 1 && blocks[0].position == CPoint3D(1, 2, 3) && spaces.GetSize() == 1 &&
               spaces[0] == CPlacement(5, 6, 7, 8, 9, 10, 0);
    }
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
};

// A default container, passed wherever the filler takes one.
const CContainerData kUnusedContainer;

TEST(SingleGoodsFillTest, RejectedSpacesLeaveTheOutputsAlone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    CBoxData stackOne = MakeGoods(300, 400, 500);
    CBoxData tall = MakeGoods(310, 400, 500);
    struct Case
    {
        const char* what;
        CBoxData goods;
        CPlacement space;
    };
    // Each case must be rejected. 310 exceeds a space height of 300. Stack class 1 may not stand
    // on floor class 2. A 100 x 200 x 300 box is 6,000,000 against a space of 150 x 150 x 240 =
    // 5,400,000. And 12032 x 2352 x 2393 unit boxes come to about 6.8e10, beyond 2^32 - 1.
    const Case cases[] = {
        {"a side below the goods' shortest", tall, MakeSpace(12000, 2350, 300)},
        {"a floor the goods may not stand on", stackOne, MakeSpace(2000, 2000, 2000, 2)},
        {"less than one box by volume", MakeGoods(100, 200, 300), MakeSpace(150, 150, 240)},
        {"goods of length 0", MakeGoods(0, 400, 500), MakeSpace(2000, 2000, 2000)},
        {"goods of negative width", MakeGoods(300, -400, 500), MakeSpace(2000, 2000, 2000)},
        {"goods of undefined height", MakeGoods(300, 400, nan), MakeSpace(2000, 2000, 2000)},
        {"goods of infinite length", MakeGoods(inf, 400, 500), MakeSpace(2000, 2000, 2000)},
        {"a space of undefined length", stackOne, MakeSpace(nan, 2000, 2000)},
        {"a space of infinite width", stackOne, MakeSpace(2000, inf, 2000)},
        {"more boxes than 32-bit counts hold", MakeGoods(1, 1, 1), MakeSpace(12032, 2352, 2393)},
    };
    for (const Case& c : cases)
    {
        PrefilledOutputs out;
        // Settings(-1, 5) sets no block limit and the highest level these tests use.
        EXPECT_EQ(PackSingleGoodsInSpace(c.space, c.goods, kUnusedContainer, out.blocks, out.spaces, Settings(-1, 5)), 0)
            << c.what;
        EXPECT_TRUE(out.Untouched()) << c.what;
    }

    // The same goods pass once their class reaches the floor's.
    CBoxData stackTwo = stackOne;
    stackTwo.STACK_CLASS = 2;
    PrefilledOutputs out;
    EXPECT_EQ(PackSingleGoodsInSpace(MakeSpace(2000, 2000, 2000, 2), stackTwo, kUnusedContainer, out.blocks, out.spaces,
                                     Settings(-1, 5)),
              1);
    EXPECT_GT(out.blocks.GetBoxCount(), 0);
}

TEST(SingleGoodsFillTest, SpacesAreReturnedAboveLevelThree)
{
    const CBoxData goods = MakeGoods(600, 400, 300);
    const CPlacement space(5898, 2352, 2393, 0, 0, 0, 0);
    for (std::int32_t level = 1; level <= 5; ++level)
    {
        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        ASSERT_EQ(PackSingleGoodsInSpace(space, goods, kUnusedContainer, blocks, spaces, Settings(-1, level)), 1);
        EXPECT_GT(blocks.GetBoxCount(), 0) << "level " << level;
        // Levels 1 to 3 return no leftover spaces; levels 4 and 5 return some for this space.
        EXPECT_EQ(spaces.IsEmpty(), level <= 3) << "level " << level;
        EXPECT_TRUE(PlanIsValidInSpace(space, blocks, spaces)) << "level " << level;
    }
}

TEST(SingleGoodsFillTest, BlockLimitsBoundTheChosenSlices)
{
    // 300 x 400 x 500 standing (A or B) in 1000 x 1000 x 500: one slice holds at most 6 boxes
    // (3 x 2 in A, or 2 x 3 in B); a slice of A one box wide (3) beside one of B two wide (4) hold 7.
    const CBoxData goods = MakeGoods(300, 400, 500, Bit(A) | Bit(B));
    const CPlacement space = MakeSpace(1000, 1000, 500);

    CSliceCandidateArray chosen;
    // With one block allowed, the best is a single type-1 slice of 6 boxes. The fourth argument is
    // the lower bound on boxes that is tested below.
    ASSERT_EQ(SelectSlicesLP(chosen, goods, space, 0, 1, Settings(1, 5)), 1);
    ASSERT_EQ(chosen.GetSize(), 1);
    EXPECT_EQ(chosen[0].type, 1);
    EXPECT_EQ(chosen[0].GetBoxCount(), 6u);

    // With two blocks allowed, the best pair holds 7 boxes: A 400 wide (3 boxes) beside B 600 wide
    // (4 boxes), together exactly the 1000 width.
    ASSERT_EQ(SelectSlicesLP(chosen, goods, space, 0, 2, Settings(2, 5)), 1);
    std::uint32_t boxes = 0;
    double width = 0;
    std::set<int> groups;
    for (const CSliceCandidate& c : chosen)
    {
        boxes += c.GetBoxCount();
        width += c.GetExtentY(goods);
        // insert returns false for an orientation already seen.
        EXPECT_TRUE(groups.insert(c.blocks[0].orient).second) << "two slices of one orientation";
    }
    EXPECT_EQ(boxes, 7u);
    EXPECT_LE(width, space.W);

    // A lower bound above the optimum makes the program fail and keeps the output.
    const CSliceCandidateArray before = chosen;
    // 8 exceeds the optimum of 7, so the call returns 0 and chosen keeps its size; a bound of 7 is
    // still reachable.
    EXPECT_EQ(SelectSlicesLP(chosen, goods, space, 8, 2, Settings(2, 5)), 0);
    ASSERT_EQ(chosen.GetSize(), before.GetSize());
    EXPECT_EQ(SelectSlicesLP(chosen, goods, space, 7, 2, Settings(2, 5)), 1);

    // Through the filler: one block at most, or none at all.
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    ASSERT_EQ(PackSingleGoodsInSpace(space, goods, kUnusedContainer, blocks, spaces, Settings(1, 5)), 1);
    EXPECT_EQ(blocks.GetSize(), 1);
    EXPECT_EQ(blocks.GetBoxCount(), 6);
    EXPECT_TRUE(PlanIsValidInSpace(space, blocks, spaces));

    PrefilledOutputs out;
    // A block limit of 0 still succeeds, and afterwards the prefilled entries are gone, unlike on
    // rejection.
    ASSERT_EQ(PackSingleGoodsInSpace(space, goods, kUnusedContainer, out.blocks, out.spaces, Settings(0, 5)), 1);
    EXPECT_TRUE(out.blocks.IsEmpty());
    EXPECT_TRUE(out.spaces.IsEmpty());
}

TEST(SingleGoodsFillTest, NothingWorthTakingStillSucceedsEmpty)
{
    // Only upright, and upright it is twice as high as the space.
    const CBoxData goods = MakeGoods(100, 100, 1000, Bit(A));
    PrefilledOutputs out;
    // Unlike the rejected cases, this returns 1, and the prefilled entries are gone afterwards.
    ASSERT_EQ(PackSingleGoodsInSpace(MakeSpace(2000, 2000, 500), goods, kUnusedContainer, out.blocks, out.spaces,
                                     Settings(-1, 5)),
              1);
    EXPECT_TRUE(out.blocks.IsEmpty());
    EXPECT_TRUE(out.spaces.IsEmpty());
}

TEST(SingleGoodsFillTest, DeepestSlicesFirstByExchanges)
{
    const CBoxData goods = MakeGoods(300, 400, 500, kAll);
    // Depth is nx times the 300 length in A, so 3 gives 900 and 4 gives 1200; width is ny times
    // 400.
    CSliceCandidate shallowNarrow;  // 900 deep, 400 wide
    shallowNarrow.type = 1;
    shallowNarrow.blocks[0] = {3, 1, 1, A};
    CSliceCandidate shallowWide = shallowNarrow;  // 900 deep, 800 wide
    shallowWide.blocks[0].ny = 2;
    CSliceCandidate deep = shallowNarrow;  // 1200 deep
    deep.blocks[0].nx = 4;

    // The exchanges move the later of two equal depths ahead: 1200, then 800 wide, then 400 wide.
    CSliceCandidateArray slices;
    slices.Add(shallowNarrow);
    slices.Add(shallowWide);
    slices.Add(deep);
    OrderSlicesByDepth(slices, goods);
    ASSERT_EQ(slices.GetSize(), 3);
    EXPECT_EQ(slices[0].blocks[0].nx, 4u);
    EXPECT_EQ(slices[1].blocks[0].ny, 2u);
    EXPECT_EQ(slices[2].blocks[0].ny, 1u);

    // Depths 900, 1200, 1200 stand as 1200, 1200, 900 from the space's origin y.
    CSliceCandidate deepWide = deep;
    deepWide.blocks[0].ny = 2;
    slices.RemoveAll();
    slices.Add(shallowNarrow);
    slices.Add(deep);
    slices.Add(deepWide);
    OrderSlicesByDepth(slices, goods);
    const CPlacement space(1500, 2000, 600, 100, 200, 50, 0);
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    // Starting from y 200, the 400-wide first slice puts the next at 600, and the 800-wide second
    // puts the third at 1400. x and z stay at the space's origin, 100 and 50.
    PlaceSlices(goods, slices, space, blocks, spaces, Settings(-1, 5));
    ASSERT_EQ(blocks.GetSize(), 3);
    EXPECT_EQ(blocks[0].position, CPoint3D(100, 200, 50));
    EXPECT_EQ(blocks[0].nx, 4u);
    EXPECT_EQ(blocks[0].ny, 1u);
    EXPECT_EQ(blocks[1].position, CPoint3D(100, 600, 50));
    EXPECT_EQ(blocks[1].ny, 2u);
    EXPECT_EQ(blocks[2].position, CPoint3D(100, 1400, 50));
    EXPECT_EQ(blocks[2].nx, 3u);
    // Each slice's leftovers stay in its own strip: nothing overlaps, nothing leaves the space.
    EXPECT_FALSE(spaces.IsEmpty());
    EXPECT_TRUE(PlanIsValidInSpace(space, blocks, spaces));

    // Below level 4 the same placing keeps no spaces; it appends to what the lists held.
    CPlacedBlockArray more = blocks;
    CPlacementArray none;
    // Level 3 adds three blocks after the three copied ones, giving 6, and leaves the space list
    // empty.
    PlaceSlices(goods, slices, space, more, none, Settings(-1, 3));
    EXPECT_EQ(more.GetSize(), 6);
    EXPECT_TRUE(none.IsEmpty());
}

// The space's sizes L, W, H, the goods' sizes l, w, h, and the goods' orientation mask.
struct TurnedCase
{
    double L, W, H;
    double l, w, h;
    unsigned mask;
};

// Packs at the given level and checks three things: the plan is valid, each block's orientation is
// in the mask, and each block holds the same goods. An ASSERT failure here ends only this helper.
void Pack(const TurnedCase& c, std::int32_t level, CPlacedBlockArray& blocks, CPlacementArray& spaces)
{
    const CBoxData goods = MakeGoods(c.l, c.w, c.h, c.mask);
    const CPlacement space = MakeSpace(c.L, c.W, c.H);
    ASSERT_EQ(PackSingleGoodsInSpace(space, goods, kUnusedContainer, blocks, spaces, Settings(-1, level)), 1);
    EXPECT_TRUE(PlanIsValidInSpace(space, blocks, spaces)) << "level " << level;
    for (const CPlacedBlock& b : blocks)
    {
        EXPECT_TRUE((c.mask >> b.orient) & 1u) << "level " << level << ": orientation " << int(b.orient);
        EXPECT_TRUE(b.GetGoods() == goods) << "level " << level << ": the block holds other goods";
    }
}

TEST(SingleGoodsFillTest, TheTurnedPlanCompetesAboveLevelThree)
{
    // Standing on its side (C or E) this carton loads more boxes across the space than along it.
    const TurnedCase more = {2400, 1300, 700, 300, 400, 700, Bit(C) | Bit(E)};
    // Indexed by level 1 to 5; index 0 stays unused.
    CPlacedBlockArray blocks[6];
    CPlacementArray spaces[6];
    for (std::int32_t level = 1; level <= 5; ++level)
        Pack(more, level, blocks[level], spaces[level]);
    EXPECT_EQ(blocks[1].GetBoxCount(), blocks[3].GetBoxCount());
    EXPECT_EQ(blocks[2].GetBoxCount(), blocks[3].GetBoxCount());
    // Levels 4 and 5 load more than levels 1 to 3, which all load the same.
    EXPECT_GT(blocks[4].GetBoxCount(), blocks[3].GetBoxCount());
    EXPECT_EQ(blocks[5].GetBoxCount(), blocks[4].GetBoxCount());

    // Equal counts: the turned plan wins with fewer blocks.
    const TurnedCase fewer = {800, 1300, 300, 300, 600, 300, Bit(E) | Bit(F)};
    CPlacedBlockArray direct;
    CPlacedBlockArray turned;
    CPlacementArray unused;
    // At level 3 the turned plan does not compete; at level 5 it does.
    Pack(fewer, 3, direct, unused);
    Pack(fewer, 5, turned, unused);
    EXPECT_EQ(turned.GetBoxCount(), direct.GetBoxCount());
    EXPECT_LT(turned.GetSize(), direct.GetSize());
}

TEST(SingleGoodsFillTest, RepeatedCallsGiveIdenticalPlans)
{
    const CBoxData goods = MakeGoods(455, 330, 260);
    const CPlacement space(5898, 2352, 2393, 0, 0, 0, 0);
    CPlacedBlockArray first;
    CPlacementArray firstSpaces;
    // The return value goes unchecked; only sameness across runs is tested.
    PackSingleGoodsInSpace(space, goods, kUnusedContainer, first, firstSpaces, Settings(-1, 5));
    for (int run = 0; run < 3; ++run)
    {
        CPlacedBlockArray again;
        CPlacementArray againSpaces;
        PackSingleGoodsInSpace(space, goods, kUnusedContainer, again, againSpaces, Settings(-1, 5));
        ASSERT_EQ(again.GetSize(), first.GetSize());
        // Blocks and spaces must match position by position, not only as sets.
        for (int k = 0; k < first.GetSize(); ++k)
            EXPECT_TRUE(again[k] == first[k]) << "block " << k;
        ASSERT_EQ(againSpaces.GetSize(), firstSpaces.GetSize());
        for (int k = 0; k < firstSpaces.GetSize(); ++k)
            EXPECT_EQ(againSpaces[k], firstSpaces[k]) << "space " << k;
    }
}

} // namespace
