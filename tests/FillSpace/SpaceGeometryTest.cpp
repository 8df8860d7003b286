/*
 * Tests the geometry that cuts a free space into smaller spaces around placed blocks: one block, a
 * filled region, two blocks side by side, in line or stacked. It also covers sorting spaces by x,
 * finding the largest space and stack-class checks. A parameterised suite builds each layout at a
 * non-zero origin and runs the matching cut. It passes blocks and pieces to the plan checker, then
 * checks that the block load volumes plus the piece volumes equal the space volume. Single-case
 * tests pin exact coordinates, sizes, floor classes and the order in which pieces are appended.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Element/ContainerData.h"
#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"
#include "support/PlanChecker.h"

namespace
{
// A one-carton block of the given extents in orientation A whose top carries supportClass. The
// goods may stand on anything (class 9) and overhang freely, so the plan checker judges only
// where the pieces lie and how they are classed.
CPlacedBlock MakeBlock(double X, double Y, double Z, CPoint3D at, std::uint8_t supportClass)
{
    // Only the load sizes are set, so the block's extents come out as X, Y and Z.
    CBoxData goods;
    goods.LOAD_LENGTH = X;
    goods.LOAD_WIDTH = Y;
    goods.LOAD_HEIGHT = Z;
    goods.STACK_CLASS = 9;
    goods.SUPPORT_PCT_LENGTH = goods.SUPPORT_PCT_WIDTH = goods.SUPPORT_PCT_HEIGHT = 0.0;
    // Every orientation rule gets supportClass, so whichever entry the block reads, its top
    // carries that class.
    for (CBoxOrient& rule : goods.ORIENT)
        rule.SUPPORT_STACK_CLASS = supportClass;
    // Orientation 0 with one carton on each axis gives a block whose load extents are exactly X by
    // Y by Z at the point given.
    return CPlacedBlock(goods, 0, 1, 1, 1, at);
}

// Each field is compared on its own, so a failure names the coordinate, size or class that
// differs.
void ExpectSpace(const CPlacement& s, double x, double y, double z, double L, double W, double H, int cls)
{
    EXPECT_EQ(s.origin.x, x);
    EXPECT_EQ(s.origin.y, y);
    EXPECT_EQ(s.origin.z, z);
    EXPECT_EQ(s.L, L);
    EXPECT_EQ(s.W, W);
    EXPECT_EQ(s.H, H);
    EXPECT_EQ(s.floorClass, cls);
}

// Selects which split function the parameterised test calls and where the second block goes:
// beside the first in y (SideBySide), ahead of it in x (InLine) or on its top in z (TwoBlocks).
enum class Cut
{
    Block,
    Region,
    SideBySide,
    InLine,
    TwoBlocks,
};

struct Extents
{
    double X, Y, Z;
};

struct LayoutCase
{
    const char* name;
    Cut cut;
    Extents first;
    Extents second;  // unused by Block and Region
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

// Four distinct classes let a piece's floorClass show what it rests on: the space floor, the first
// block, the second block or the region top.
constexpr std::uint8_t kSpaceClass = 2;
constexpr std::uint8_t kFirstClass = 3;
constexpr std::uint8_t kSecondClass = 5;
constexpr std::uint8_t kRegionTopClass = 7;

class CutLayouts : public ::testing::TestWithParam<LayoutCase>
{
};

// Every cut, over every layout: the blocks and the pieces tile the space exactly (inside it,
// pairwise disjoint, volumes adding up), pieces on the floor carry the space's class and pieces
// on a block that block's support class (checked independently by the plan checker).
TEST_P(CutLayouts, TileTheSpaceAndClassEachPiece)
{
    const LayoutCase& c = GetParam();
    // The origin is not zero, so a cut that measured from zero instead of from the space origin
    // would show in the coordinates.
    const CPlacement space(1000, 800, 600, 100, 200, 50, kSpaceClass);
    const double x = space.origin.x;
    const double y = space.origin.y;
    const double z = space.origin.z;

    CPlacedBlockArray blocks;
    CPlacementArray pieces;
    // Block and Region hand back three pieces through these out parameters; the other cuts append
    // straight to pieces.
    CPlacement front;
    CPlacement side;
    CPlacement top;
    const CPlacedBlock b1 = MakeBlock(c.first.X, c.first.Y, c.first.Z, CPoint3D(x, y, z), kFirstClass);
    blocks.Add(b1);
    switch (c.cut)
    {
    case Cut::Block:
        SplitSpaceAroundBlock(space, b1, front, side, top);
        // AddNonEmpty drops zero-size pieces (it returns -1 then). BlockFillsSpace therefore ends
        // with no pieces, and the volume sum still holds.
        pieces.AddNonEmpty(front);
        pieces.AddNonEmpty(side);
        pieces.AddNonEmpty(top);
        break;
    case Cut::Region:
    {
        // The region is filled by a block standing for its contents; its top class is the
        // caller's.
        blocks.RemoveAll();
        blocks.Add(MakeBlock(c.first.X, c.first.Y, c.first.Z, CPoint3D(x, y, z), kRegionTopClass));
        const CPlacement region(c.first.X, c.first.Y, c.first.Z, x, y, z, kSpaceClass);
        // Set before the call because SplitSpaceAroundRegion leaves top.floorClass as given, which
        // the next check confirms.
        top.floorClass = kRegionTopClass;
        SplitSpaceAroundRegion(space, region, front, side, top);
        EXPECT_EQ(top.floorClass, kRegionTopClass);
        pieces.AddNonEmpty(front);
        pieces.AddNonEmpty(side);
        pieces.AddNonEmpty(top);
        break;
    }
    case Cut::SideBySide:
    {
        const CPlacedBlock b2 =
            MakeBlock(c.second.X, c.second.Y, c.second.Z, CPoint3D(x, y + c.first.Y, z), kSecondClass);
        blocks.Add(b2);
        SplitSpaceAroundBlocksSideBySide(space, b1, b2, pieces);
        break;
    }
    case Cut::InLine:
    {
        const CPlacedBlock b2 =
            MakeBlock(c.second.X, c.second.Y, c.second.Z, CPoint3D(x + c.first.X, y, z), kSecondClass);
        blocks.Add(b2);
        SplitSpaceAroundBlocksInLine(space, b1, b2, pieces);
        break;
    }
    case Cut::TwoBlocks:
    {
        const CPlacedBlock b2 =
            MakeBlock(c.second.X, c.second.Y, c.second.Z, CPoint3D(x, y, z + c.first.Z), kSecondClass);
        blocks.Add(b2);
        // The appending form adds the rooms under any overhang, then front, side and top.
        AddSpacesAroundTwoBlocks(space, b1, b2, pieces);
        break;
    }
    }

    EXPECT_TRUE(PlanIsValidInSpace(space, blocks, pieces));
    double volume = 0;
    for (const CPlacedBlock& b : blocks)
        volume += b.GetLoadVolume();
    for (const CPlacement& p : pieces)
        volume += p.GetVolume();
    // The tolerance is relative: 1e-12 of 1000 x 800 x 600 = 4.8e8 allows 4.8e-4, which covers
    // only rounding.
    EXPECT_NEAR(volume, space.GetVolume(), space.GetVolume() * 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, CutLayouts,
    ::testing::Values(
        LayoutCase{"BlockInCorner", Cut::Block, {400, 300, 200}, {}},
        LayoutCase{"BlockFullLength", Cut::Block, {1000, 300, 200}, {}},
        LayoutCase{"BlockFillsSpace", Cut::Block, {1000, 800, 600}, {}},
        LayoutCase{"Region", Cut::Region, {500, 400, 300}, {}},
        LayoutCase{"RegionFullWidth", Cut::Region, {500, 800, 300}, {}},
        LayoutCase{"SideBySideShallower", Cut::SideBySide, {400, 300, 200}, {300, 200, 350}},
        LayoutCase{"SideBySideEqualDepth", Cut::SideBySide, {400, 300, 200}, {400, 500, 600}},
        LayoutCase{"InLine", Cut::InLine, {400, 300, 200}, {300, 500, 350}},
        LayoutCase{"InLineFillingLength", Cut::InLine, {400, 300, 200}, {600, 800, 100}},
        LayoutCase{"StackedWithin", Cut::TwoBlocks, {500, 400, 200}, {300, 200, 150}},
        LayoutCase{"StackedEqual", Cut::TwoBlocks, {500, 400, 200}, {500, 400, 150}},
        LayoutCase{"StackedFrontOverhang", Cut::TwoBlocks, {300, 400, 200}, {500, 200, 150}},
        LayoutCase{"StackedSideOverhang", Cut::TwoBlocks, {500, 200, 200}, {300, 400, 150}},
        LayoutCase{"StackedBothOverhang", Cut::TwoBlocks, {300, 200, 200}, {500, 400, 150}},
        LayoutCase{"StackedToTheTop", Cut::TwoBlocks, {300, 200, 200}, {500, 400, 400}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(SpaceGeometry, SpaceFromContainerIsTheWholeInside)
{
    CContainerData container;
    container.REAL_L = 12000;
    container.REAL_W = 2350;
    container.REAL_H = 2380;
    // The whole inside uses the REAL_ sizes, with origin 0 and floor class 0.
    ExpectSpace(SpaceFromContainer(container), 0, 0, 0, 12000, 2350, 2380, 0);
}

TEST(SpaceGeometry, FullLengthBlockLeavesOnlyTheSide)
{
    const CPlacement space(12000, 2350, 2380, 0, 0, 0, 0);
    const CPlacedBlock block = MakeBlock(12000, 1000, 2380, CPoint3D(0, 0, 0), 1);
    CPlacement front;
    CPlacement side;
    CPlacement top;
    SplitSpaceAroundBlock(space, block, front, side, top);
    // Both sizes are 12000 - 12000 = 0 and 2380 - 2380 = 0, so only the side piece is real.
    EXPECT_EQ(front.L, 0);
    EXPECT_EQ(top.H, 0);
    ExpectSpace(side, 0, 1000, 0, 12000, 1350, 2380, 0);
    CPlacementArray list;
    EXPECT_EQ(list.AddNonEmpty(front), -1);
    EXPECT_EQ(list.AddNonEmpty(top), -1);
}

TEST(SpaceGeometry, PiecesOnTheFloorKeepItsClassTheTopTakesTheBlocks)
{
    const CPlacement space(1000, 800, 600, 0, 0, 0, 2);
    const CPlacedBlock block = MakeBlock(400, 300, 200, CPoint3D(0, 0, 0), 3);
    CPlacement front;
    CPlacement side;
    CPlacement top;
    SplitSpaceAroundBlock(space, block, front, side, top);
    // The front spans the full width and height (1000 - 400 = 600 long). The side lies only along
    // the block's length (800 - 300 = 500 wide). The top is 600 - 200 = 400 high and takes the
    // block's class 3.
    ExpectSpace(front, 400, 0, 0, 600, 800, 600, 2);
    ExpectSpace(side, 0, 300, 0, 400, 500, 600, 2);
    ExpectSpace(top, 0, 0, 200, 400, 300, 400, 3);
}

TEST(SpaceGeometry, SideBySideAppendsFivePiecesInOrder)
{
    const CPlacement space(1000, 800, 600, 0, 0, 0, 2);
    const CPlacedBlock b1 = MakeBlock(400, 300, 200, CPoint3D(0, 0, 0), 3);
    const CPlacedBlock b2 = MakeBlock(300, 200, 350, CPoint3D(0, 300, 0), 5);
    CPlacementArray list;
    SplitSpaceAroundBlocksSideBySide(space, b1, b2, list);
    // The pieces come in this order: the front beyond the deeper block 1 at x 400, and the gap in
    // front of block 2 from x 300 to 400. Then come the side beyond block 2 (y 500, as long as
    // block 1), block 1's top and block 2's top (600 - 350 = 250 high, class 5).
    ASSERT_EQ(list.GetSize(), 5);
    ExpectSpace(list[0], 400, 0, 0, 600, 800, 600, 2);
    ExpectSpace(list[1], 300, 300, 0, 100, 200, 600, 2);
    ExpectSpace(list[2], 0, 500, 0, 400, 300, 600, 2);
    ExpectSpace(list[3], 0, 0, 200, 400, 300, 400, 3);
    ExpectSpace(list[4], 0, 300, 350, 300, 200, 250, 5);
}

TEST(SpaceGeometry, SideBySideRefusesADeeperSecondBlock)
{
    const CPlacement space(1000, 800, 600, 0, 0, 0, 0);
    const CPlacedBlock b1 = MakeBlock(300, 300, 200, CPoint3D(0, 0, 0), 1);
    const CPlacedBlock b2 = MakeBlock(400, 200, 200, CPoint3D(0, 300, 0), 1);
    CPlacementArray list;
#ifdef NDEBUG
    // Without assertions the negative gap in front of block 2 is dropped.
    SplitSpaceAroundBlocksSideBySide(space, b1, b2, list);
    EXPECT_EQ(list.GetSize(), 4);
#else
    // EXPECT_DEATH matches the text of the failing assertion on the depths.
    EXPECT_DEATH(SplitSpaceAroundBlocksSideBySide(space, b1, b2, list), "X2 <= X1");
#endif
}

TEST(SpaceGeometry, InLineAppendsSideAndTopOfBothAndTheFrontOfTheSecond)
{
    const CPlacement space(1000, 800, 600, 0, 0, 0, 2);
    const CPlacedBlock b1 = MakeBlock(400, 300, 200, CPoint3D(0, 0, 0), 3);
    const CPlacedBlock b2 = MakeBlock(300, 500, 350, CPoint3D(400, 0, 0), 5);
    CPlacementArray list;
    SplitSpaceAroundBlocksInLine(space, b1, b2, list);
    // The order is block 1's side (800 - 300 = 500 wide) and block 1's top. Then come the
    // full-width front beyond block 2 at x 400 + 300 = 700, block 2's side (800 - 500 = 300) and
    // block 2's top (600 - 350 = 250).
    ASSERT_EQ(list.GetSize(), 5);
    ExpectSpace(list[0], 0, 300, 0, 400, 500, 600, 2);
    ExpectSpace(list[1], 0, 0, 200, 400, 300, 400, 3);
    ExpectSpace(list[2], 700, 0, 0, 300, 800, 600, 2);
    ExpectSpace(list[3], 400, 500, 0, 300, 300, 600, 2);
    ExpectSpace(list[4], 400, 0, 350, 300, 500, 250, 5);
}

TEST(SpaceGeometry, EqualStackedBlocksAppendNothingThemselves)
{
    const CPlacement space(1000, 800, 600, 0, 0, 0, 0);
    const CPlacedBlock b1 = MakeBlock(500, 400, 200, CPoint3D(0, 0, 0), 3);
    const CPlacedBlock b2 = MakeBlock(500, 400, 150, CPoint3D(0, 0, 200), 5);
    CPlacement front;
    CPlacement side;
    CPlacement top;
    CPlacementArray list;
    // Front, side and top come back through the out parameters; only rooms under an overhang go to
    // the list, and equal footprints leave none.
    SplitSpaceAroundTwoBlocks(space, b1, b2, front, side, top, list);
    EXPECT_EQ(list.GetSize(), 0);
    ExpectSpace(front, 500, 0, 0, 500, 800, 600, 0);
    ExpectSpace(side, 0, 400, 0, 500, 400, 600, 0);
    // The top starts on the upper block at 200 + 150 = 350 and carries its class 5.
    ExpectSpace(top, 0, 0, 350, 500, 400, 250, 5);

    // The appending form adds front, side and top after its own (none here).
    AddSpacesAroundTwoBlocks(space, b1, b2, list);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[0], front);
    EXPECT_EQ(list[1], side);
    EXPECT_EQ(list[2], top);
}

TEST(SpaceGeometry, UpperBlockOverhangingBothWaysLeavesTheTwoRoomsUnderIt)
{
    const CPlacement space(1000, 800, 600, 0, 0, 0, 1);
    const CPlacedBlock b1 = MakeBlock(300, 200, 250, CPoint3D(0, 0, 0), 3);
    const CPlacedBlock b2 = MakeBlock(500, 400, 150, CPoint3D(0, 0, 250), 5);
    CPlacement front;
    CPlacement side;
    CPlacement top;
    CPlacementArray list;
    SplitSpaceAroundTwoBlocks(space, b1, b2, front, side, top, list);
    // The 500 x 400 upper block over the 300 x 200 lower one leaves two floor-class rooms 250
    // high. One lies in front (x 300 to 500 across y 0 to 400) and one beside (y 200 to 400 along
    // x 0 to 300), so the corner under the overhang is counted once.
    ASSERT_EQ(list.GetSize(), 2);
    ExpectSpace(list[0], 300, 0, 0, 200, 400, 250, 1);
    ExpectSpace(list[1], 0, 200, 0, 300, 200, 250, 1);
}

CPlacementArray SpacesAtX(const std::vector<double>& xs)
{
    CPlacementArray list;
    for (std::size_t i = 0; i < xs.size(); ++i)
        list.Add(CPlacement(10.0 + static_cast<double>(i), 1, 1, xs[i], 0, 0, 0));  // L tags the space
    return list;
}

TEST(SpaceGeometry, SortSpacesByXOrdersAscending)
{
    CPlacementArray list = SpacesAtX({5, 3, 3, 1});
    SortSpacesByX(list);
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list[0].origin.x, 1);
    EXPECT_EQ(list[1].origin.x, 3);
    EXPECT_EQ(list[2].origin.x, 3);
    EXPECT_EQ(list[3].origin.x, 5);
}

TEST(SpaceGeometry, SortSpacesByXIsTheExchangeProcedure)
{
    // P, Q, R at x 3, 3, 1: the first pass exchanges P and R, so P ends behind Q.
    CPlacementArray list = SpacesAtX({3, 3, 1});
    // The sort is not stable: P came before Q and ends after it.
    SortSpacesByX(list);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[0].L, 12);  // R
    EXPECT_EQ(list[1].L, 11);  // Q
    EXPECT_EQ(list[2].L, 10);  // P
}

TEST(SpaceGeometry, FindLargestSpace)
{
    CPlacementArray list;
    // An empty list yields -1, as does a list whose every space has a zero or negative side.
    EXPECT_EQ(FindLargestSpace(list), -1);
    list.Add(CPlacement(0, 5, 5, 0, 0, 0, 0));
    list.Add(CPlacement(5, -1, 5, 0, 0, 0, 0));
    EXPECT_EQ(FindLargestSpace(list), -1);
    list.Add(CPlacement(2, 3, 4, 0, 0, 0, 0));
    list.Add(CPlacement(4, 3, 2, 0, 0, 0, 0));
    list.Add(CPlacement(1, 1, 1, 0, 0, 0, 0));
    // Volumes 24, 24 and 1 at indices 2, 3 and 4: the tie goes to the earlier index.
    EXPECT_EQ(FindLargestSpace(list), 2);
}

TEST(SpaceGeometry, IsStackAllowedComparesStackAndFloorClass)
{
    CBoxData goods;
    goods.STACK_CLASS = 1;
    CPlacement space;
    for (std::uint8_t floor : {0, 1, 2})
    {
        space.floorClass = floor;
        // Without a table a space is allowed when floorClass <= STACK_CLASS, so floors 0 and 1
        // pass and 2 does not.
        EXPECT_EQ(IsStackAllowed(goods, space), floor <= 1) << "floor class " << int(floor);
    }
    // A table decides by its own entry.
    CStackTable table;
    // The table is indexed by the goods' stack class, then by floor class. Row 1 is sized to 3, so
    // it reaches floor class 2.
    table.SetSize(2);
    table[1].SetSize(3);
    table[1][2] = 1;
    space.floorClass = 2;
    EXPECT_TRUE(IsStackAllowed(goods, space, &table));
    space.floorClass = 0;
    // With a table the entry alone decides, so floor 0 is refused even though it passes the class
    // comparison.
    EXPECT_FALSE(IsStackAllowed(goods, space, &table));
}
}  // namespace
