/*
 * Tests the twelve wall generators and the chooser case by case. It checks how type 1 shrinks its
 * block to the count, which inputs give no wall (type 0), and where each type's blocks land when
 * materialized. It also covers the tie rules, stacking and overhang limits, the types each
 * computation level runs, and that skipping lines changes no choice. kGenerators is indexed by
 * type, so Make can run any generator by its number. Most cases use the 600 x 400 x 500
 * orientation-A carton in spaces sized to whole boxes, so the expected counts and positions follow
 * from simple division.
 */
#include <algorithm>
#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "Element/FillSpace/WallChooser.h"
#include "Element/FillSpace/WallPattern.h"
#include "WallFixtures.h"
#include "support/PlanChecker.h"

using namespace wallfx;

namespace
{
using Generator = CWallPattern (*)(const CPlacement&, const CGoodsQtyArray&, int, std::uint8_t, std::uint32_t,
                                   double, const CStackTable*);

// Index = type.
constexpr Generator kGenerators[13] = {
    nullptr,
    MakeWallPatternType1,
    MakeWallPatternType2,
    MakeWallPatternType3,
    MakeWallPatternType4,
    MakeWallPatternType5,
    MakeWallPatternType6,
    MakeWallPatternType7,
    MakeWallPatternType8,
    MakeWallPatternType9,
    MakeWallPatternType10,
    MakeWallPatternType11,
    MakeWallPatternType12,
};

CWallPattern Make(int type, const CPlacement& space, const CGoodsQtyArray& goods, std::uint32_t d,
                  double best = 0.0, int g = 0, std::uint8_t o = 0)
{
    return kGenerators[type](space, goods, g, o, d, best, nullptr);
}

// 600 x 400 x 500, only orientation A (600 along x, 400 across, 500 up), stack and support class 1.
const Carton kBox{};

// The deepest wall the search asks for: whole boxes of the orientation in the space's length.
std::uint32_t Deepest(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o)
{
    // The division truncates: 2400 / 600 gives 4. An orientation deeper than the space gives 0, so
    // the depth loops that use this run no case for it.
    return static_cast<std::uint32_t>(space.L / goods[g].goods.GetLoadDeep(o));
}

// Counts only the first GetSlotCount slots, each as nx * ny * nz boxes.
std::uint32_t TotalBoxes(const CWallPattern& p)
{
    std::uint32_t n = 0;
    for (int k = 0; k < p.GetSlotCount(); ++k)
        n += p.blocks[k].nx * p.blocks[k].ny * p.blocks[k].nz;
    return n;
}
}  // namespace

// In 12000 x 2350 x 2380 the box fits 20 deep (12000 / 600), 5 across (2350 / 400) and 4 high
// (2380 / 500). The cases trace the shrinking. With 1000 boxes the full 20 x 5 x 4 = 400 fit. With
// 30, depth goes first: 1 x 5 x 4 = 20, since two deep would need 40. With 7 the height drops to 1
// x 5 x 1, and with 3 the width drops to 1 x 3 x 1. maxVert 2 caps the height at 2.
TEST(WallGenerator, TypeOneShrinksToTheCountDepthFirst)
{
    const CPlacement space = MakeSpace(12000, 2350, 2380);
    struct Case
    {
        std::uint32_t count;
        std::int32_t maxVert;
        CWallBlock expected;
    };
    const Case cases[] = {
        {1000, 0, {0, 20, 5, 4, 0}}, {30, 0, {0, 1, 5, 4, 0}}, {7, 0, {0, 1, 5, 1, 0}},
        {3, 0, {0, 1, 3, 1, 0}},     {1000, 2, {0, 20, 5, 2, 0}},
    };
    for (const Case& c : cases)
    {
        Carton box = kBox;
        box.maxVert = c.maxVert;
        const CGoodsQtyArray goods = MakeLines({{box, c.count}});
        const CWallPattern p = Make(1, space, goods, 20);
        SCOPED_TRACE(Describe(p));
        EXPECT_EQ(p.type, 1);
        EXPECT_EQ(p.blocks[0], c.expected);
    }
}

// Every case must give type 0 from all twelve generators and from the chooser at level 5. The last
// case needs floor class 2, which is above the carton's stack class 1.
TEST(WallGenerator, RejectionsGiveNoWall)
{
    const CPlacement space = MakeSpace(12000, 2350, 2380);
    struct Case
    {
        const char* what;
        CGoodsQtyArray goods;
        CPlacement space;
        int g;
        std::uint8_t o;
    };
    const Case cases[] = {
        {"count 0", MakeLines({{kBox, 0}}), space, 0, 0},
        {"orientation not allowed", MakeLines({{kBox, 10}}), space, 0, 1},
        {"line index past the list", MakeLines({{kBox, 10}}), space, 1, 0},
        {"negative line index", MakeLines({{kBox, 10}}), space, -1, 0},
        {"orientation code above 5", MakeLines({{kBox, 10}}), space, 0, 6},
        {"floor class above the stack class", MakeLines({{kBox, 10}}), MakeSpace(12000, 2350, 2380, 0, 0, 0, 2), 0,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int type = 1; type <= 12; ++type)
            EXPECT_EQ(Make(type, c.space, c.goods, 20, 0.0, c.g, c.o).type, 0) << "type " << type;
        EXPECT_EQ(BestWallPattern(c.space, c.goods, c.g, c.o, 20, Level(5)).type, 0);
    }
}

// Across the space 2350 / 400 = 5 boxes make a row, and 2380 / 500 = 4 make a column. So 3 boxes
// are too few for type 3, and 1 box too few for type 2, while type 1 still places that single box.
TEST(WallGenerator, TooFewBoxesForTheFirstBlock)
{
    const CPlacement space = MakeSpace(12000, 2350, 2380);
    // Type 3 needs one full row across (5 boxes); type 2 one column of full height (4 boxes).
    EXPECT_EQ(Make(3, space, MakeLines({{kBox, 3}}), 20).type, 0);
    const CGoodsQtyArray one = MakeLines({{kBox, 1}});
    EXPECT_EQ(Make(2, space, one, 20).type, 0);
    const CWallPattern single = Make(1, space, one, 20);
    EXPECT_EQ(single.blocks[0], (CWallBlock{0, 1, 1, 1, 0}));
}

// The 600 x 800 x 500 space holds one box deep, two across and one high. Types 1 and 2 load the
// same two boxes. The chooser must return the type-1 wall, because a later type replaces the best
// only when it loads strictly more.
TEST(WallGenerator, SmallSpaceTwoBoxes)
{
    const CPlacement space = MakeSpace(600, 800, 500);
    const CGoodsQtyArray goods = MakeLines({{kBox, 2}});
    const CWallPattern one = Make(1, space, goods, 1);
    EXPECT_EQ(one.type, 1);
    EXPECT_EQ(one.blocks[0], (CWallBlock{0, 1, 2, 1, 0}));
    const CWallPattern two = Make(2, space, goods, 1);
    EXPECT_EQ(two.type, 2);
    EXPECT_EQ(two.blocks[0], (CWallBlock{0, 1, 1, 1, 0}));
    EXPECT_EQ(two.blocks[1], (CWallBlock{0, 1, 1, 1, 0}));
    EXPECT_EQ(two.GetLoadedVolume(goods), one.GetLoadedVolume(goods));
    EXPECT_EQ(Make(3, space, goods, 1).type, 0);
    // Equal volume: the chooser keeps the earlier type.
    EXPECT_EQ(BestWallPattern(space, goods, 0, 0, 1, Level(5)), one);
}

// Block 1 may take both boxes or fewer, but the total over all blocks must not exceed the line's
// count.
TEST(WallGenerator, LaterBlocksUseOnlyTheBoxesLeft)
{
    // Three boxes fit across, but the line holds two: block 2 gets the one block 1 leaves.
    const CPlacement space = MakeSpace(600, 1200, 500);
    const CGoodsQtyArray goods = MakeLines({{kBox, 2}});
    const CWallPattern p = Make(2, space, goods, 1);
    EXPECT_EQ(p.type, 2);
    EXPECT_EQ(TotalBoxes(p), 2u);
}

TEST(WallGenerator, EqualCandidatesTheLaterWins)
{
    // Block 2 of line 1 or of line 2 loads the same: the later line is kept.
    const CPlacement space = MakeSpace(600, 800, 500);
    const CGoodsQtyArray goods = MakeLines({{kBox, 1}, {kBox, 1}, {kBox, 1}});
    const CWallPattern p = Make(2, space, goods, 1);
    EXPECT_EQ(p.type, 2);
    EXPECT_EQ(p.blocks[1].goodsIndex, 2);
}

// Three 400-wide columns at y 0, 400 and 800 fill the 1200 width exactly, so no free space is left
// over.
TEST(WallGenerator, TypeEightThreeColumnsAcross)
{
    const CPlacement space = MakeSpace(600, 1200, 500);
    const CGoodsQtyArray goods = MakeLines({{kBox, 3}});
    const CWallPattern p = Make(8, space, goods, 1);
    ASSERT_EQ(p.type, 8);
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    p.Materialize(blocks, spaces, goods, space);
    ASSERT_EQ(blocks.GetSize(), 3);
    const double ys[] = {0, 400, 800};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(blocks[k].GetBoxCount(), 1u);
        EXPECT_EQ(blocks[k].position, CPoint3D(0, ys[k], 0));
    }
    EXPECT_EQ(spaces.GetSize(), 0);
}

// At depth 2, block 1 is two boxes along x at y 0. Blocks 2 and 3 stand one behind the other at y
// 400, at x 0 and x 600, using four boxes in all. With three boxes there is no type-9 wall.
TEST(WallGenerator, TypeNineColumnAndTwoInLine)
{
    const CPlacement space = MakeSpace(1200, 800, 500);
    const CGoodsQtyArray four = MakeLines({{kBox, 4}});
    const CWallPattern p = Make(9, space, four, 2);
    ASSERT_EQ(p.type, 9);
    EXPECT_EQ(p.blocks[0], (CWallBlock{0, 2, 1, 1, 0}));
    EXPECT_EQ(p.blocks[1], (CWallBlock{0, 1, 1, 1, 0}));
    EXPECT_EQ(p.blocks[2], (CWallBlock{0, 1, 1, 1, 0}));
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    p.Materialize(blocks, spaces, four, space);
    ASSERT_EQ(blocks.GetSize(), 3);
    EXPECT_EQ(blocks[1].position, CPoint3D(0, 400, 0));
    EXPECT_EQ(blocks[2].position, CPoint3D(600, 400, 0));
    EXPECT_EQ(Make(9, space, MakeLines({{kBox, 3}}), 2).type, 0);
}

// The base 1 x 2 x 1 covers the 800 width. Blocks 2 and 3 sit on it at z 500, at y 0 and y 400,
// and together they fill the 600 x 800 x 1000 space exactly. One box is too few for a type-4 wall.
TEST(WallGenerator, TypeFourBaseWithTwoBlocks)
{
    const CPlacement space = MakeSpace(600, 800, 1000);
    const CGoodsQtyArray four = MakeLines({{kBox, 4}});
    const CWallPattern p = Make(4, space, four, 1);
    ASSERT_EQ(p.type, 4);
    EXPECT_EQ(p.blocks[0], (CWallBlock{0, 1, 2, 1, 0}));
    EXPECT_EQ(p.blocks[1], (CWallBlock{0, 1, 1, 1, 0}));
    EXPECT_EQ(p.blocks[2], (CWallBlock{0, 1, 1, 1, 0}));
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    p.Materialize(blocks, spaces, four, space);
    ASSERT_EQ(blocks.GetSize(), 3);
    EXPECT_EQ(blocks[1].position, CPoint3D(0, 0, 500));
    EXPECT_EQ(blocks[2].position, CPoint3D(0, 400, 500));
    EXPECT_EQ(spaces.GetSize(), 0);  // the blocks fill the space
    EXPECT_EQ(Make(4, space, MakeLines({{kBox, 1}}), 1).type, 0);
}

TEST(WallGenerator, TypeFourPutsTheDeeperBlockFirst)
{
    // Block 2 (300 deep, one box deep at most) and a deeper block 3 (600) on a base 600 deep.
    Carton shallow{300, 400, 500};
    shallow.maxDeep = 1;
    const CGoodsQtyArray goods = MakeLines({{kBox, 2}, {shallow, 2}, {kBox, 1}});
    const CPlacement space = MakeSpace(1000, 800, 1000);
    const CWallPattern p = Make(4, space, goods, 1);
    SCOPED_TRACE(Describe(p));
    ASSERT_EQ(p.type, 4);
    EXPECT_EQ(p.blocks[1].goodsIndex, 2);
    EXPECT_EQ(p.blocks[2].goodsIndex, 1);
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    p.Materialize(blocks, spaces, goods, space);
    EXPECT_EQ(blocks[1].position, CPoint3D(0, 0, 500));
    EXPECT_EQ(blocks[2].position, CPoint3D(0, 400, 500));
    EXPECT_TRUE(PlanIsValidInSpace(space, blocks, spaces));
}

TEST(WallGenerator, TypeFourKeepsTheOrderWhenTheExchangeWouldOverhang)
{
    // Block 2 may not overhang at all; block 3 (deeper) may overhang the base by 250 across. It was
    // put beside block 2 reaching 100 past the base: exchanged, block 2 would overhang by 100.
    Carton base{400, 400, 500};
    Carton stiff{300, 400, 500};
    Carton soft{400, 500, 500};
    soft.support = 0.5;
    const CGoodsQtyArray goods = MakeLines({{base, 2}, {stiff, 2}, {soft, 1}});
    const CPlacement space = MakeSpace(1000, 1000, 1000);
    const CWallPattern p = Make(4, space, goods, 1);
    SCOPED_TRACE(Describe(p));
    ASSERT_EQ(p.type, 4);
    EXPECT_EQ(p.blocks[1].goodsIndex, 1);
    EXPECT_EQ(p.blocks[2].goodsIndex, 2);
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    p.Materialize(blocks, spaces, goods, space);
    EXPECT_TRUE(PlanIsValidInSpace(space, blocks, spaces));
}

// The line-2 carton is 1100 tall standing in a 1000 space and 1300 long lying across a 1200 width.
// Any wall a generator does return must still materialize into a valid plan.
TEST(WallGenerator, GoodsTallerOrWiderThanTheSpaceInSomeOrientations)
{
    // Line 1 stands in A only; line 2 is taller than the space standing and wider than it lying
    // across: the counts of 0 must make those candidates invalid, not divide by 0.
    const CPlacement space = MakeSpace(2400, 1200, 1000);
    const CGoodsQtyArray goods = MakeLines({{kBox, 20}, {Carton{1300, 300, 1100, kAll}, 20}});
    for (int type = 1; type <= 12; ++type)
        for (int g = 0; g < 2; ++g)
            for (std::uint8_t o = 0; o < 6; ++o)
                for (std::uint32_t d = 1; d <= std::min(4u, Deepest(space, goods, g, o)); ++d)
                {
                    const CWallPattern p = Make(type, space, goods, d, 0.0, g, o);
                    if (p.type == 0)
                        continue;
                    CPlacedBlockArray blocks;
                    CPlacementArray spaces;
                    p.Materialize(blocks, spaces, goods, space);
                    ASSERT_TRUE(PlanIsValidInSpace(space, blocks, spaces)) << Describe(p);
                }
}

// Support class 2 carries only stack class 2 and up, so the class-1 goods cannot stand on itself.
// Every slot must be one box high, and the wall 500 high, at every level and depth.
TEST(WallGenerator, GoodsThatCannotCarryThemselvesStandInOneLayer)
{
    Carton fragile = kBox;
    fragile.supportClass = 2;  // carries stack class 2 and up; the goods itself is class 1
    const CGoodsQtyArray goods = MakeLines({{fragile, 1000}});
    const CPlacement space = MakeSpace(12000, 2350, 2380);
    for (int level = 1; level <= 5; ++level)
        for (std::uint32_t d : {1u, 5u, 20u})
        {
            const CWallPattern p = BestWallPattern(space, goods, 0, 0, d, Level(level));
            ASSERT_NE(p.type, 0);
            for (int k = 0; k < p.GetSlotCount(); ++k)
                EXPECT_EQ(p.blocks[k].nz, 1u) << Describe(p);
            EXPECT_EQ(p.GetExtentZ(goods), 500.0);
        }
}

TEST(WallGenerator, ChooserRunsTheTypesOfTheLevel)
{
    // Three lines of one box each: one block per line at most, so type 8 (three columns across)
    // beats every type of level 1.
    const CGoodsQtyArray three = MakeLines({{kBox, 1}, {kBox, 1}, {kBox, 1}});
    const CPlacement row = MakeSpace(600, 1200, 500);
    const double u = Unit(kBox);
    const CWallPattern level1 = BestWallPattern(row, three, 0, 0, 1, Level(1));
    // Level 1 finds only type 2, with two of the three boxes; levels 2 to 5 reach type 8 and all
    // three.
    EXPECT_EQ(level1.type, 2);
    EXPECT_EQ(level1.GetLoadedVolume(three), 2 * u);
    for (int level : {2, 3, 4, 5})
    {
        const CWallPattern p = BestWallPattern(row, three, 0, 0, 1, Level(level));
        EXPECT_EQ(p.type, 8);
        EXPECT_EQ(p.GetLoadedVolume(three), 3 * u);
    }

    // Single boxes in a room two boxes high: every type up to 9 either builds block 1 full height
    // (two boxes) or a full row across (three), so only type 1 finds a wall; type 12 puts one box on
    // another and two boxes of full height beside them.
    Carton tall = kBox;
    tall.H = 1000;
    const CGoodsQtyArray four = MakeLines({{kBox, 1}, {kBox, 1}, {tall, 1}, {tall, 1}});
    const CPlacement room = MakeSpace(600, 1200, 1000);
    for (int level : {1, 2, 3})
    {
        const CWallPattern p = BestWallPattern(room, four, 0, 0, 1, Level(level));
        // Levels 1 to 3 do not reach type 12, so only the single box of type 1 remains.
        EXPECT_EQ(p.type, 1);
        EXPECT_EQ(p.GetLoadedVolume(four), u);
    }
    for (int level : {4, 5})
    {
        const CWallPattern p = BestWallPattern(room, four, 0, 0, 1, Level(level));
        EXPECT_EQ(p.type, 12) << Describe(p);
        // The six units are two stacked 500-high boxes plus two tall boxes worth two units each.
        EXPECT_EQ(p.GetLoadedVolume(four), 6 * u);
    }
}

TEST(WallGenerator, ACandidateEqualToTheChoosersBestIsReturnedButNotTaken)
{
    // Type 1 already loads all four boxes (1 x 2 x 2); type 7 reaches the same volume.
    const CPlacement space = MakeSpace(600, 800, 1000);
    const CGoodsQtyArray goods = MakeLines({{kBox, 4}});
    const double all = 4 * Unit(kBox);
    EXPECT_EQ(Make(1, space, goods, 1).GetLoadedVolume(goods), all);
    EXPECT_EQ(Make(7, space, goods, 1, 0.0).GetLoadedVolume(goods), all);
    // A generator handed a best volume equal to what it loads still returns its wall (a tie), and
    // returns none once the best is above that.
    EXPECT_EQ(Make(7, space, goods, 1, all).type, 7);
    EXPECT_EQ(Make(7, space, goods, 1, all + 1).type, 0);
    // Type 7 only ties type 1's volume, so the chooser keeps the earlier type 1.
    EXPECT_EQ(BestWallPattern(space, goods, 0, 0, 1, Level(5)).type, 1);

}

TEST(WallGenerator, FourBlockTypesNeedStacking)
{
    Carton loose = kBox;
    loose.allowed = kAll;
    // With stack class 1 and support class 2 no box may stand on another, so types 10 to 12, which
    // put blocks on top of others, must find no wall in any orientation or depth.
    loose.supportClass = 2;  // nothing of stack class 1 stands on it
    const CGoodsQtyArray goods = MakeLines({{loose, 50}, {loose, 50}});
    const CPlacement space = MakeSpace(2400, 2350, 2380);
    for (int type : {10, 11, 12})
        for (std::uint8_t o = 0; o < 6; ++o)
            for (std::uint32_t d = 1; d <= 4; ++d)
                EXPECT_EQ(Make(type, space, goods, d, 0.0, 0, o).type, 0) << "type " << type;
}

TEST(WallGenerator, TypeTenOnOneLineUsesOnlyTheBoxesLeft)
{
    const CPlacement space = MakeSpace(600, 1200, 1000);
    // The 600 x 1200 x 1000 space holds at most 1 x 3 x 2 = 6 boxes, so with nine boxes type 10
    // fills it with 6.
    for (std::uint32_t count : {2u, 3u, 4u, 5u, 9u})
    {
        const CGoodsQtyArray goods = MakeLines({{kBox, count}});
        for (int type : {10, 11, 12})
        {
            const CWallPattern p = Make(type, space, goods, 1);
            if (p.type != 0)
            {
                EXPECT_LE(TotalBoxes(p), count) << Describe(p);
            }
        }
    }
    // Two boxes: block 1 and block 4 take both, nothing is left beside the column.
    for (int type : {10, 11, 12})
        EXPECT_EQ(Make(type, space, MakeLines({{kBox, 2}}), 1).type, 0);
    const CWallPattern nine = Make(10, space, MakeLines({{kBox, 9}}), 1);
    EXPECT_EQ(nine.type, 10);
    EXPECT_EQ(TotalBoxes(nine), 6u);
}

TEST(WallGenerator, FourBlockTypesKeepTheirBlocksInPlace)
{
    // Generous overhangs (support 0.1) would let every upper block reach far; the types bound it.
    Carton wide{500, 300, 400, kAll};
    wide.support = 0.1;
    Carton narrow{400, 250, 300, kAll};
    narrow.support = 0.1;
    narrow.maxHorz = 2;  // block 4 of this line: at most 2 across
    const CGoodsQtyArray goods = MakeLines({{wide, 12}, {narrow, 30}});
    const CPlacement space = MakeSpace(2000, 1600, 1400);
    int seen[13] = {};
    for (int type : {10, 11, 12})
        for (int g = 0; g < 2; ++g)
            for (std::uint8_t o = 0; o < 6; ++o)
                for (std::uint32_t d = 1; d <= std::min(4u, Deepest(space, goods, g, o)); ++d)
                {
                    const CWallPattern p = Make(type, space, goods, d, 0.0, g, o);
                    if (p.type == 0)
                        continue;
                    ++seen[type];
                    SCOPED_TRACE(Describe(p));
                    // The checks bound each block by the others' extents. Block 2 may reach no
                    // further in x than the deeper of blocks 1 and 4. For type 10, block 3 keeps
                    // to that depth and to the width left beside the column. For type 11, block 3
                    // is no wider than block 2, and the two together fit that depth. For type 12,
                    // block 3 is no deeper than block 2.
                    const CWallBlock& b1 = p.blocks[0];
                    const CWallBlock& b2 = p.blocks[1];
                    const CWallBlock& b3 = p.blocks[2];
                    const CWallBlock& b4 = p.blocks[3];
                    if (b4.goodsIndex == 1)
                    {
                        EXPECT_LE(b4.ny, 2u);
                    }
                    const double xc = std::max(b1.GetExtentX(goods), b4.GetExtentX(goods));
                    const double yc = std::max(b1.GetExtentY(goods), b4.GetExtentY(goods));
                    const double x2 = b2.GetExtentX(goods);
                    const double y2 = b2.GetExtentY(goods);
                    const double x3 = b3.GetExtentX(goods);
                    const double y3 = b3.GetExtentY(goods);
                    EXPECT_LE(x2, xc);
                    if (type == 10)
                    {
                        EXPECT_LE(x3, xc);
                        EXPECT_LE(y3, space.W - yc);
                    }
                    else if (type == 11)
                    {
                        EXPECT_LE(y3, y2);
                        EXPECT_LE(x2 + x3, xc);
                    }
                    else
                    {
                        EXPECT_LE(x3, x2);
                    }
                    CPlacedBlockArray blocks;
                    CPlacementArray spaces;
                    p.Materialize(blocks, spaces, goods, space);
                    EXPECT_TRUE(PlanIsValidInSpace(space, blocks, spaces));
                }
    // Each four-block type must produce at least one wall here, so the bounds above are actually
    // exercised.
    EXPECT_GT(seen[10], 0);
    EXPECT_GT(seen[11], 0);
    EXPECT_GT(seen[12], 0);
}

TEST(WallGenerator, SkippingHopelessLinesChangesNothing)
{
    Carton a{600, 400, 500, kAll};
    Carton b{450, 350, 300, kUpright};
    b.support = 0.7;
    Carton c{300, 300, 300, kAll};
    c.maxVert = 3;
    const CGoodsQtyArray goods = MakeLines({{a, 14}, {b, 9}, {c, 25}});
    const CPlacement space = MakeSpace(1800, 1500, 1300);
    for (int level : {2, 5})
        for (int g = 0; g < 3; ++g)
            for (std::uint8_t o = 0; o < 6; ++o)
                for (std::uint32_t d = 1; d <= 6; ++d)
                {
                    // The skip switch is global state: the chooser runs once without skipping and
                    // once with it, on the same inputs. The last call leaves skipping on for the
                    // tests that follow.
                    SetWallLineSkip(false);
                    const CWallPattern full = BestWallPattern(space, goods, g, o, d, Level(level));
                    SetWallLineSkip(true);
                    const CWallPattern skipped = BestWallPattern(space, goods, g, o, d, Level(level));
                    ASSERT_EQ(full, skipped) << Describe(full) << " / " << Describe(skipped);
                }
}
