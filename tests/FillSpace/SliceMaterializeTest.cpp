#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Element/BoxData.h"
#include "Element/FillSpace/SliceCandidate.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"
#include "support/PlanChecker.h"

namespace
{
// 300 x 400 x 500 (L x W x H): along x, y, z it measures 300, 400, 500 in A; 500, 300, 400 in D;
// 500, 400, 300 in E. Faces of A carry class 1, of E class 2, the rest class 3; the goods itself
// has class 3, so every face carries it and a wrong class on a space shows.
CBoxData SliceGoods()
{
    CBoxData goods;
    goods.LOAD_LENGTH = goods.REAL_LENGTH = 300;
    goods.LOAD_WIDTH = goods.REAL_WIDTH = 400;
    goods.LOAD_HEIGHT = goods.REAL_HEIGHT = 500;
    goods.SUPPORT_PCT_LENGTH = goods.SUPPORT_PCT_WIDTH = goods.SUPPORT_PCT_HEIGHT = 0.7;
    goods.STACK_CLASS = 3;
    for (CBoxOrient& rule : goods.ORIENT)
        rule.SUPPORT_STACK_CLASS = 3;
    goods.ORIENT[0].SUPPORT_STACK_CLASS = 1;
    goods.ORIENT[4].SUPPORT_STACK_CLASS = 2;
    return goods;
}

constexpr std::uint8_t A = 0;
constexpr std::uint8_t D = 3;
constexpr std::uint8_t E = 4;

CSliceCandidate Slice(std::int32_t type, std::vector<CSliceBlock> subs)
{
    CSliceCandidate slice;
    slice.type = type;
    for (std::size_t k = 0; k < subs.size(); ++k)
        slice.blocks[k] = subs[k];
    return slice;
}

void ExpectBlock(const CPlacedBlock& b, std::uint8_t orient, std::uint32_t nx, std::uint32_t ny, std::uint32_t nz,
                 double x, double y, double z)
{
    EXPECT_EQ(b.orient, orient);
    EXPECT_EQ(b.nx, nx);
    EXPECT_EQ(b.ny, ny);
    EXPECT_EQ(b.nz, nz);
    EXPECT_EQ(b.position, CPoint3D(x, y, z));
}

void ExpectSpace(const CPlacement& s, double x, double y, double z, double L, double W, double H, int cls)
{
    EXPECT_EQ(s, CPlacement(L, W, H, x, y, z, static_cast<std::uint8_t>(cls)));
}

struct TypeCase
{
    const char* name;
    CSliceCandidate slice;
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << c.name;
}

// One candidate of every layout, each within 2000 x 1200 x 1600 and within the overhang that
// the goods allow.
std::vector<TypeCase> EveryLayout()
{
    return {
        {"Type1", Slice(1, {{3, 2, 3, A}})},
        {"Type2", Slice(2, {{3, 1, 1, A}, {2, 1, 2, E}})},
        {"Type3", Slice(3, {{2, 1, 3, A}, {2, 1, 4, D}})},
        {"Type4", Slice(4, {{4, 2, 1, A}, {1, 2, 2, E}, {2, 2, 1, A}})},
        {"Type5", Slice(5, {{4, 2, 1, A}, {2, 1, 2, E}, {3, 1, 2, A}})},
        {"Type6", Slice(6, {{4, 2, 1, A}, {2, 2, 1, E}, {3, 2, 1, A}})},
        {"Type7", Slice(7, {{2, 2, 3, A}, {1, 2, 5, E}, {1, 2, 4, D}})},
        {"Type8", Slice(8, {{2, 2, 3, A}, {2, 1, 5, E}, {2, 1, 4, D}})},
        {"Type9", Slice(9, {{2, 2, 3, A}, {2, 2, 2, E}, {3, 2, 2, A}})},
        {"Type12", Slice(12, {{5, 2, 2, A}, {3, 2, 1, E}, {1, 2, 1, A}, {1, 2, 2, E}})},
    };
}

class EveryLayoutInAStrip : public ::testing::TestWithParam<TypeCase>
{
};

// In its own strip (as wide as the slice) and as the last slice (the rest of the width), on the
// container floor and on a block top: every box of the slice is placed, and blocks and spaces
// pass the plan checker within the strip, so no space reaches a neighbour's strip or floats.
TEST_P(EveryLayoutInAStrip, BlocksAndSpacesStayInTheStrip)
{
    const CBoxData goods = SliceGoods();
    const CSliceCandidate& slice = GetParam().slice;
    const double width = slice.GetExtentY(goods);
    for (const CPlacement& strip : {CPlacement(2000, width, 1800, 0, 0, 0, 0),
                                    CPlacement(2000, 1200, 1800, 0, 0, 0, 0),
                                    CPlacement(2000, width, 1800, 100, 700, 400, 3)})
    {
        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        slice.Materialize(goods, strip, blocks, spaces);
        EXPECT_EQ(blocks.GetSize(), slice.GetBlockCount());
        EXPECT_EQ(static_cast<std::uint32_t>(blocks.GetBoxCount()), slice.GetBoxCount());
        EXPECT_TRUE(PlanIsValidInSpace(strip, blocks, spaces)) << "strip width " << strip.W << " at z "
                                                                << strip.origin.z;
        for (const CPlacedBlock& b : blocks)
            EXPECT_EQ(b.GetSharedGoods(), blocks[0].GetSharedGoods()) << "one goods record per slice";
    }
}

INSTANTIATE_TEST_SUITE_P(SliceMaterialize, EveryLayoutInAStrip, ::testing::ValuesIn(EveryLayout()),
                         [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

TEST(SliceMaterialize, SlicesInNeighbouringStripsFormOneValidPlan)
{
    const CBoxData goods = SliceGoods();
    const CPlacement space(2000, 2600, 1600, 0, 0, 0, 0);
    const std::vector<CSliceCandidate> row = {EveryLayout()[4].slice, EveryLayout()[8].slice,
                                              EveryLayout()[0].slice};
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    double y = space.origin.y;
    for (std::size_t k = 0; k < row.size(); ++k)
    {
        const double width = row[k].GetExtentY(goods);
        const double stripWidth = k + 1 == row.size() ? space.origin.y + space.W - y : width;
        row[k].Materialize(goods, CPlacement(space.L, stripWidth, space.H, space.origin.x, y, space.origin.z, 0),
                           blocks, spaces);
        y += width;
    }
    EXPECT_TRUE(PlanIsValidInSpace(space, blocks, spaces));

    // Each slice cut in the whole width instead offers room that later slices fill.
    CPlacedBlockArray wideBlocks;
    CPlacementArray wideSpaces;
    y = space.origin.y;
    for (const CSliceCandidate& slice : row)
    {
        slice.Materialize(goods, CPlacement(space.L, space.W, space.H, space.origin.x, y, space.origin.z, 0),
                          wideBlocks, wideSpaces);
        y += slice.GetExtentY(goods);
    }
    EXPECT_FALSE(CheckPlanInSpace(space, wideBlocks, wideSpaces).empty());
}

TEST(SliceMaterialize, SingleBlockOffersTheSideNotTheFront)
{
    const CBoxData goods = SliceGoods();
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    Slice(1, {{3, 2, 2, A}}).Materialize(goods, CPlacement(1000, 1000, 1000, 0, 0, 0, 0), blocks, spaces);
    ASSERT_EQ(blocks.GetSize(), 1);
    ExpectBlock(blocks[0], A, 3, 2, 2, 0, 0, 0);
    EXPECT_EQ(blocks[0].GetLoadSizeX(), 900);
    EXPECT_EQ(blocks[0].GetLoadSizeY(), 800);
    EXPECT_EQ(blocks[0].GetLoadSizeZ(), 1000);
    ASSERT_EQ(spaces.GetSize(), 1);
    ExpectSpace(spaces[0], 0, 800, 0, 900, 200, 1000, 0);
}

TEST(SliceMaterialize, TwoStackedBlocksLeaveOnlyTheRoomUnderTheOverhang)
{
    const CBoxData goods = SliceGoods();
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    Slice(2, {{3, 1, 1, A}, {2, 1, 2, E}}).Materialize(goods, CPlacement(1000, 400, 1100, 0, 0, 0, 0), blocks, spaces);
    ASSERT_EQ(blocks.GetSize(), 2);
    ExpectBlock(blocks[0], A, 3, 1, 1, 0, 0, 0);
    ExpectBlock(blocks[1], E, 2, 1, 2, 0, 0, 500);
    EXPECT_EQ(blocks[1].GetLoadSizeX(), 1000);
    EXPECT_EQ(blocks[1].GetLoadSizeZ(), 600);
    ASSERT_EQ(spaces.GetSize(), 1);
    ExpectSpace(spaces[0], 900, 0, 0, 100, 400, 500, 0);
}

TEST(SliceMaterialize, EverythingStartsAtTheSliceOrigin)
{
    const CBoxData goods = SliceGoods();
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    const CPlacement strip(2000, 400, 1600, 0, 1200, 0, 0);
    Slice(3, {{2, 1, 3, A}, {2, 1, 4, D}}).Materialize(goods, strip, blocks, spaces);
    ASSERT_EQ(blocks.GetSize(), 2);
    ExpectBlock(blocks[0], A, 2, 1, 3, 0, 1200, 0);
    ExpectBlock(blocks[1], D, 2, 1, 4, 600, 1200, 0);
    // Top of 1, then the side of 2 (1 fills the strip's width, 2 fills its height).
    ASSERT_EQ(spaces.GetSize(), 2);
    ExpectSpace(spaces[0], 0, 1200, 1500, 600, 400, 100, 1);
    ExpectSpace(spaces[1], 600, 1500, 0, 1000, 100, 1600, 0);
}

TEST(SliceMaterialize, FrontUpperBlockStartsBehindTheLongerBackBlock)
{
    const CBoxData goods = SliceGoods();
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    // Back-lower 3 x 2 in A (900 long), back-upper 2 x 1 in E (1000 long), front-upper 1 x 1 in
    // A, front-lower 1 x 2 in E.
    const CSliceCandidate slice = Slice(12, {{3, 1, 2, A}, {2, 1, 1, E}, {1, 1, 1, A}, {1, 1, 2, E}});
    const CPlacement strip(1400, 400, 1300, 0, 0, 0, 0);
    slice.Materialize(goods, strip, blocks, spaces);
    ASSERT_EQ(blocks.GetSize(), 4);
    ExpectBlock(blocks[0], A, 3, 1, 2, 0, 0, 0);
    ExpectBlock(blocks[1], E, 2, 1, 1, 0, 0, 1000);
    ExpectBlock(blocks[2], E, 1, 1, 2, 900, 0, 0);
    ExpectBlock(blocks[3], A, 1, 1, 1, 1000, 0, 600);
    // Only the side of the region is offered, and the slice fills the strip's width.
    EXPECT_EQ(spaces.GetSize(), 0);
    EXPECT_TRUE(PlanIsValidInSpace(strip, blocks, spaces));
}

TEST(SliceMaterialize, RegionTopIsOfferedOnlyAboveTheTopmostSubBlocks)
{
    const CBoxData goods = SliceGoods();
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    // 1 (A, 1200 x 800 x 500); on it at the back 2 (E, 500 long, 600 high) and in front of it
    // 3 (A, 600 long, 500 high): the region is 1100 high, 3 leaves a gap of 100 above it.
    const CPlacement strip(2000, 1000, 1600, 0, 0, 0, 0);
    Slice(4, {{4, 2, 1, A}, {1, 2, 2, E}, {2, 2, 1, A}}).Materialize(goods, strip, blocks, spaces);
    ASSERT_EQ(blocks.GetSize(), 3);
    ExpectBlock(blocks[2], A, 2, 2, 1, 500, 0, 500);
    ASSERT_EQ(spaces.GetSize(), 3);
    ExpectSpace(spaces[0], 0, 800, 0, 1200, 200, 1600, 0);  // beside the region
    ExpectSpace(spaces[1], 0, 0, 1100, 500, 800, 500, 2);   // above 2, class of E
    ExpectSpace(spaces[2], 500, 0, 1000, 600, 800, 600, 1); // above 3, class of A
}

TEST(SliceMaterialize, OtherTypesAndEmptySlicesAddNothing)
{
    const CBoxData goods = SliceGoods();
    for (std::int32_t type : {0, 10, 11, 13, -1})
    {
        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        Slice(type, {{1, 1, 1, A}, {1, 1, 1, A}, {1, 1, 1, A}, {1, 1, 1, A}})
            .Materialize(goods, CPlacement(2000, 1200, 1600, 0, 0, 0, 0), blocks, spaces);
        EXPECT_EQ(blocks.GetSize(), 0) << "type " << type;
        EXPECT_EQ(spaces.GetSize(), 0) << "type " << type;
    }
    // A type-12 slice of a pattern that found nothing.
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    Slice(12, {}).Materialize(goods, CPlacement(2000, 1200, 1600, 0, 0, 0, 0), blocks, spaces);
    EXPECT_EQ(blocks.GetSize(), 0);
    EXPECT_EQ(spaces.GetSize(), 0);
}

TEST(SliceMaterialize, AppendsToWhatTheListsHold)
{
    const CBoxData goods = SliceGoods();
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    blocks.Add(CPlacedBlock(goods, A, 1, 1, 1, CPoint3D(5000, 0, 0)));
    spaces.Add(CPlacement(1, 1, 1, 6000, 0, 0, 0));
    Slice(1, {{3, 2, 2, A}}).Materialize(goods, CPlacement(1000, 1000, 1000, 0, 0, 0, 0), blocks, spaces);
    ASSERT_EQ(blocks.GetSize(), 2);
    ASSERT_EQ(spaces.GetSize(), 2);
    EXPECT_EQ(blocks[0].position.x, 5000);
    EXPECT_EQ(spaces[0].origin.x, 6000);
}
}  // namespace
