/*
 * Checks that CWallPattern::Materialize turns a pattern of up to four slots into placed blocks and
 * leftover spaces inside a given space. Each hand-built test fixes the exact order, positions and
 * box counts of the blocks, and the exact order, origin, sizes and floor class of the spaces
 * appended. PlanIsValidInSpace is then run on every result. The last test sweeps each generator
 * over several goods mixes and checks every wall it returns against goods counts, loaded volume
 * and extents, so generators and Materialize must agree.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Element/FillSpace/WallChooser.h"
#include "Element/FillSpace/WallPattern.h"
#include "WallFixtures.h"
#include "support/PlanChecker.h"

using namespace wallfx;

namespace
{
const Carton kBox{};  // 600 x 400 x 500 in A

// Holds the two arrays Materialize fills, so a test can read both back together.
struct Built
{
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
};

// Materializes into empty arrays, so index 0 of each result is the pattern's own first block and
// first space.
Built Build(const CWallPattern& p, const CGoodsQtyArray& goods, const CPlacement& space)
{
    Built b;
    p.Materialize(b.blocks, b.spaces, goods, space);
    return b;
}

// Goods are identified by the first field of their ID; in these tests line index 0 shows up as 1
// and line index 1 as 2.
void ExpectBlock(const CPlacedBlock& b, std::uint32_t goodsId, CPoint3D at, std::uint32_t boxes)
{
    EXPECT_EQ(b.GetGoods().ID.Data1, goodsId);
    EXPECT_EQ(b.position, at);
    EXPECT_EQ(b.GetBoxCount(), boxes);
}

// Spaces as origin, sizes and floor class.
void ExpectSpaces(const CPlacementArray& spaces, const std::vector<CPlacement>& expected)
{
    // Spaces are compared position by position, so the same spaces produced in another order fail
    // here.
    ASSERT_EQ(spaces.GetSize(), static_cast<int>(expected.size()));
    for (int i = 0; i < spaces.GetSize(); ++i)
    {
        SCOPED_TRACE("space " + std::to_string(i));
        EXPECT_EQ(spaces[i].origin, expected[i].origin);
        EXPECT_EQ(spaces[i].L, expected[i].L);
        EXPECT_EQ(spaces[i].W, expected[i].W);
        EXPECT_EQ(spaces[i].H, expected[i].H);
        EXPECT_EQ(spaces[i].floorClass, expected[i].floorClass);
    }
}

// Takes the origin first, while the CPlacement constructor takes sizes first, so expected spaces
// read as position then size.
CPlacement Piece(double x, double y, double z, double L, double W, double H, std::uint8_t floorClass)
{
    return CPlacement(L, W, H, x, y, z, floorClass);
}
}  // namespace

TEST(WallMaterialize, TypeFourWithOverhangOffersTheColumnsAboveOnly)
{
    // With support 0.7 only 560 of its 800 mm must rest on the 600 mm base box, which is where the
    // 240 mm of allowed overhang comes from.
    Carton longBox{800, 400, 500};
    longBox.support = 0.7;  // may reach 240 mm past the base along x
    longBox.supportClass = 2;
    const CGoodsQtyArray goods = MakeLines({{kBox, 10}, {longBox, 10}});
    const CPlacement space = MakeSpace(1000, 800, 1500);
    // Base slot is one box long, two across and one high, giving the 2-box block at the origin;
    // the long box stands on its first column and a plain box on its second.
    const CWallPattern p(CWallBlock{0, 1, 2, 1, 0}, CWallBlock{1, 1, 1, 1, 0}, CWallBlock{0, 1, 1, 1, 0}, 4);
    const Built b = Build(p, goods, space);
    ASSERT_EQ(b.blocks.GetSize(), 3);
    ExpectBlock(b.blocks[0], 1, CPoint3D(0, 0, 0), 2);
    ExpectBlock(b.blocks[1], 2, CPoint3D(0, 0, 500), 1);
    ExpectBlock(b.blocks[2], 1, CPoint3D(0, 400, 500), 1);
    // The front space starts at x 800, past the overhanging long box rather than the 600 mm base,
    // and the top above the long box carries its supportClass 2.
    ExpectSpaces(b.spaces, {Piece(800, 0, 0, 200, 800, 1500, 0), Piece(0, 0, 1000, 800, 400, 500, 2),
                            Piece(0, 400, 1000, 600, 400, 500, 1)});
    EXPECT_TRUE(PlanIsValidInSpace(space, b.blocks, b.spaces));
}

TEST(WallMaterialize, TypeFiveBaseCarryingTwoInLine)
{
    Carton upper = kBox;
    upper.supportClass = 3;
    upper.stackClass = 1;
    const CGoodsQtyArray goods = MakeLines({{kBox, 10}, {upper, 10}});
    const CPlacement space = MakeSpace(1200, 400, 1500);
    // The base is two boxes in line along x, 1200 mm, which fills both the length and the width of
    // the space, so only the tops above the upper pair remain.
    const CWallPattern p(CWallBlock{0, 2, 1, 1, 0}, CWallBlock{1, 1, 1, 1, 0}, CWallBlock{0, 1, 1, 1, 0}, 5);
    const Built b = Build(p, goods, space);
    ASSERT_EQ(b.blocks.GetSize(), 3);
    ExpectBlock(b.blocks[1], 2, CPoint3D(0, 0, 500), 1);
    ExpectBlock(b.blocks[2], 1, CPoint3D(600, 0, 500), 1);
    // The top above the upper box carries its supportClass 3.
    ExpectSpaces(b.spaces, {Piece(0, 0, 1000, 600, 400, 500, 3), Piece(600, 0, 1000, 600, 400, 500, 1)});
    EXPECT_TRUE(PlanIsValidInSpace(space, b.blocks, b.spaces));
}

TEST(WallMaterialize, TypeSixThreeStacked)
{
    const CGoodsQtyArray goods = MakeLines({{kBox, 10}});
    // The last argument gives the space floor class 1, which both leftover spaces below carry.
    const CPlacement space = MakeSpace(1000, 600, 1500, 0, 0, 0, 1);
    const CWallBlock one{0, 1, 1, 1, 0};
    const Built b = Build(CWallPattern(one, one, one, 6), goods, space);
    ASSERT_EQ(b.blocks.GetSize(), 3);
    EXPECT_EQ(b.blocks[2].position, CPoint3D(0, 0, 1000));
    // Three 500 mm boxes fill the 1500 mm height, so no top space is left: only the 400 mm front
    // and the 200 mm side strip.
    ExpectSpaces(b.spaces, {Piece(600, 0, 0, 400, 600, 1500, 1), Piece(0, 400, 0, 600, 200, 1500, 1)});
    EXPECT_TRUE(PlanIsValidInSpace(space, b.blocks, b.spaces));
}

TEST(WallMaterialize, TypeSevenCutsTheSideAroundTheUpperPair)
{
    Carton first = kBox;
    first.stackClass = 2;
    first.supportClass = 2;
    Carton second = kBox;
    second.stackClass = 2;
    second.supportClass = 3;
    const CGoodsQtyArray goods = MakeLines({{first, 10}, {second, 10}});
    const CPlacement space = MakeSpace(2000, 1200, 1500);
    // The base slot is two boxes high, 1000 mm; the second slot stands beside it at y 400 and the
    // third stands on the second.
    const CWallPattern p(CWallBlock{0, 1, 1, 2, 0}, CWallBlock{0, 1, 1, 1, 0}, CWallBlock{1, 1, 1, 1, 0}, 7);
    const Built b = Build(p, goods, space);
    ASSERT_EQ(b.blocks.GetSize(), 3);
    ExpectBlock(b.blocks[0], 1, CPoint3D(0, 0, 0), 2);
    ExpectBlock(b.blocks[1], 1, CPoint3D(0, 400, 0), 1);
    ExpectBlock(b.blocks[2], 2, CPoint3D(0, 400, 500), 1);
    // Block 1's front and top, then around blocks 2 and 3 in its side: the side beyond them and
    // the top above block 3.
    ExpectSpaces(b.spaces, {Piece(600, 0, 0, 1400, 1200, 1500, 0), Piece(0, 0, 1000, 600, 400, 500, 2),
                            Piece(0, 800, 0, 600, 400, 1500, 0), Piece(0, 400, 1000, 600, 400, 500, 3)});
    EXPECT_TRUE(PlanIsValidInSpace(space, b.blocks, b.spaces));
}

TEST(WallMaterialize, TypeEightColumnsAcross)
{
    const CGoodsQtyArray goods = MakeLines({{kBox, 10}});
    const CPlacement space = MakeSpace(1200, 1400, 1000);
    // A two-high base followed by two single boxes across y; three 400 mm columns reach y 1200,
    // leaving a 200 mm side strip in the 1400 mm width.
    const CWallPattern p(CWallBlock{0, 1, 1, 2, 0}, CWallBlock{0, 1, 1, 1, 0}, CWallBlock{0, 1, 1, 1, 0}, 8);
    const Built b = Build(p, goods, space);
    ASSERT_EQ(b.blocks.GetSize(), 3);
    EXPECT_EQ(b.blocks[1].position, CPoint3D(0, 400, 0));
    EXPECT_EQ(b.blocks[2].position, CPoint3D(0, 800, 0));
    ExpectSpaces(b.spaces, {Piece(600, 0, 0, 600, 1400, 1000, 0), Piece(0, 1200, 0, 600, 200, 1000, 0),
                            Piece(0, 400, 500, 600, 400, 500, 1), Piece(0, 800, 500, 600, 400, 500, 1)});
    EXPECT_TRUE(PlanIsValidInSpace(space, b.blocks, b.spaces));
}

TEST(WallMaterialize, TypeTwelveBlocksAndSpacesInOrder)
{
    Carton half{300, 400, 500};
    half.supportClass = 2;
    const CGoodsQtyArray goods = MakeLines({{kBox, 10}, {half, 10}});
    const CPlacement space = MakeSpace(2000, 1600, 1500);
    // Slot 1: a box at the origin; slot 4: a half box on it; slots 2 and 3 beside the column.
    const CWallPattern p(CWallBlock{0, 1, 1, 1, 0}, CWallBlock{0, 1, 1, 1, 0}, CWallBlock{1, 1, 1, 1, 0},
                         CWallBlock{1, 1, 1, 1, 0}, 12);
    const Built b = Build(p, goods, space);
    ASSERT_EQ(b.blocks.GetSize(), 4);
    ExpectBlock(b.blocks[0], 1, CPoint3D(0, 0, 0), 1);    // slot 1
    ExpectBlock(b.blocks[1], 2, CPoint3D(0, 0, 500), 1);  // slot 4
    ExpectBlock(b.blocks[2], 1, CPoint3D(0, 400, 0), 1);  // slot 2
    ExpectBlock(b.blocks[3], 2, CPoint3D(0, 800, 0), 1);  // slot 3
    ExpectSpaces(b.spaces, {
                               Piece(300, 0, 500, 300, 400, 1000, 1),   // on block 1 before block 4
                               Piece(600, 0, 0, 1400, 1600, 1500, 0),   // the column's front
                               Piece(0, 0, 1000, 300, 400, 500, 2),     // above block 4
                               Piece(300, 800, 0, 300, 400, 1500, 0),   // in front of block 3
                               Piece(0, 1200, 0, 600, 400, 1500, 0),    // beyond blocks 2 and 3
                               Piece(0, 400, 500, 600, 400, 1000, 1),   // above block 2
                               Piece(0, 800, 500, 300, 400, 1000, 2),   // above block 3
                           });
    EXPECT_TRUE(PlanIsValidInSpace(space, b.blocks, b.spaces));
}

TEST(WallMaterialize, OnlyAppends)
{
    const CGoodsQtyArray goods = MakeLines({{kBox, 10}});
    // The space sits at (3000, 100, 0), so the new block must be placed at the space's origin, not
    // the world origin.
    const CPlacement space = MakeSpace(1200, 800, 1000, 3000, 100, 0);
    Built b;
    // A block and a space already present must stay untouched at index 0.
    b.blocks.Add(CPlacedBlock(MakeGoods(kBox, 9), 0, 1, 1, 1, CPoint3D(0, 0, 0)));
    b.spaces.AddNonEmpty(Piece(0, 0, 0, 1, 1, 1, 0));
    CWallPattern(CWallBlock{0, 1, 1, 1, 0}, 1).Materialize(b.blocks, b.spaces, goods, space);
    ASSERT_EQ(b.blocks.GetSize(), 2);
    EXPECT_EQ(b.blocks[0].GetGoods().ID.Data1, 9u);
    EXPECT_EQ(b.blocks[1].position, CPoint3D(3000, 100, 0));
    EXPECT_EQ(b.spaces[0].L, 1.0);
    EXPECT_EQ(b.spaces.GetSize(), 4);  // the earlier one, then front, side and top
}

// Every wall that any generator proposes, for every line, orientation and depth the search would
// ask for, materialises into a valid plan inside the space.
TEST(WallMaterialize, EveryGeneratedWallIsValid)
{
    using Generator = CWallPattern (*)(const CPlacement&, const CGoodsQtyArray&, int, std::uint8_t, std::uint32_t,
                                       double, const CStackTable*);
    // Indexed by type so generators[type] is that type's generator; entry 0 is never called
    // because the loop starts at 1.
    const Generator generators[13] = {nullptr,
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
                                      MakeWallPatternType12};

    Carton plain{600, 400, 500, kAll};
    Carton upright{450, 350, 300, kUpright};

    Carton heavy{600, 400, 500, kAll, 2, 1};
    heavy.support = 0.7;
    Carton carriesTwo{500, 300, 250, kAll, 1, 2};  // nothing of class 1 may stand on it
    carriesTwo.support = 0.8;
    Carton bulky{800, 500, 400, kUpright, 3, 3};
    bulky.support = 0.6;

    Carton limited{400, 300, 350, kAll};
    limited.maxDeep = 2;
    limited.maxHorz = 3;
    limited.maxVert = 2;
    Carton flat{700, 450, 300, kUpright};
    flat.maxVert = 1;
    Carton fragile{300, 300, 600, kAll, 1, 2};  // its top may not carry itself
    Carton huge{1300, 300, 1100, kAll};         // too long, too wide or too tall in several orientations

    struct Mix
    {
        const char* name;
        CGoodsQtyArray goods;
        CPlacement space;
    };
    // The second space is offset from the origin and has floor class 1, so generators and
    // Materialize are also exercised away from the world origin.
    const Mix mixes[] = {
        {"plain", MakeLines({{plain, 40}, {upright, 30}}), MakeSpace(2400, 1200, 1000)},
        {"overhangs and classes", MakeLines({{heavy, 30}, {carriesTwo, 40}, {bulky, 10}}),
         MakeSpace(2000, 1400, 1300, 1000, 200, 300, 1)},
        {"limits", MakeLines({{limited, 60}, {flat, 20}, {fragile, 30}, {huge, 5}}), MakeSpace(2600, 1500, 1200)},
    };

    // Counts walls per type across all mixes; the final loop then requires every type to have
    // produced at least one wall somewhere.
    int seen[13] = {};
    for (const Mix& mix : mixes)
    {
        SCOPED_TRACE(mix.name);
        for (int type = 1; type <= 12; ++type)
            for (int g = 0; g < mix.goods.GetSize(); ++g)
                for (std::uint8_t o = 0; o < kOrientationCount; ++o)
                {
                    // Whole loads of this line in this orientation along the space length,
                    // truncated: a 600 mm load depth in a 2400 mm space gives 4, and a load longer
                    // than the space gives 0, which skips the depth loop.
                    const std::uint32_t deepest =
                        static_cast<std::uint32_t>(mix.space.L / mix.goods[g].goods.GetLoadDeep(o));
                    for (std::uint32_t d = 1; d <= std::min(deepest, 5u); ++d)
                    {
                        const CWallPattern p = generators[type](mix.space, mix.goods, g, o, d, 0.0, nullptr);
                        // Type 0 is how a generator reports that no wall fits; that is allowed and
                        // simply skipped.
                        if (p.type == 0)
                            continue;
                        ASSERT_EQ(p.type, type);
                        ++seen[type];
                        SCOPED_TRACE(Describe(p));
                        const Built b = Build(p, mix.goods, mix.space);
                        // Each slot the type uses must become exactly one placed block.
                        ASSERT_EQ(b.blocks.GetSize(), p.GetSlotCount());
                        ASSERT_TRUE(PlanIsValidInSpace(mix.space, b.blocks, b.spaces));
                        ASSERT_TRUE(WithinCounts(b.blocks, mix.goods));
                        // Exact equality: the volume the pattern reports must match what was
                        // actually placed.
                        EXPECT_EQ(b.blocks.GetLoadVolume(), p.GetLoadedVolume(mix.goods));
                        // The blocks stay within the pattern's extents.
                        for (const CPlacedBlock& block : b.blocks)
                        {
                            // The 1e-6 margin absorbs floating-point rounding in the far-edge
                            // sums.
                            EXPECT_LE(block.GetLoadFarX(), mix.space.origin.x + p.GetExtentX(mix.goods) + 1e-6);
                            EXPECT_LE(block.GetLoadFarY(), mix.space.origin.y + p.GetExtentY(mix.goods) + 1e-6);
                            EXPECT_LE(block.GetLoadFarZ(), mix.space.origin.z + p.GetExtentZ(mix.goods) + 1e-6);
                        }
                    }
                }
    }
    for (int type = 1; type <= 12; ++type)
        EXPECT_GT(seen[type], 0) << "no wall of type " << type;
}
