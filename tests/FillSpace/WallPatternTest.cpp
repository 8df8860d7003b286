/*
 * Checks how CWallPattern measures, refuses and archives patterns, mostly without building real
 * walls. Volume and extents are computed per type from only the slots that type uses. Unknown
 * types, line indexes outside the goods list and orientation codes above 5 make Materialize add
 * nothing. The archive test fixes the exact byte layout and checks both the round trip and that
 * truncated input fails.
 */
#include <array>

#include <gtest/gtest.h>

#include "Element/FillSpace/WallPattern.h"
#include "WallFixtures.h"
#include "support/ArchiveBytes.h"

using namespace wallfx;

namespace
{
// Goods 500 x 400 x 300 (orientation A: 500 along x, 400 across, 300 up) and 1000 x 100 x 200.
CGoodsQtyArray TwoGoods()
{
    // A box of goods 1 holds 60,000,000 mm³ and one of goods 2 holds 20,000,000; the volume tests
    // build on these figures.
    return MakeLines({{Carton{500, 400, 300}, 100}, {Carton{1000, 100, 200}, 100}});
}

// A pattern with slot extents set through counts of the 100 x 100 x 100 cube: slot k gets
// (x, y, z) mm as (x / 100, y / 100, z / 100) boxes.
CWallPattern CubePattern(int type, std::initializer_list<std::array<std::uint32_t, 3>> extents)
{
    // Slots not listed keep their default, shown in the default-pattern test as line -1 with zero
    // counts.
    CWallPattern p;
    p.type = type;
    int k = 0;
    for (const auto& e : extents)
        p.blocks[k++] = CWallBlock{0, e[0] / 100, e[1] / 100, e[2] / 100, 0};
    return p;
}

const CGoodsQtyArray& Cubes()
{
    // Static, so every call returns the same list, built once.
    static const CGoodsQtyArray cubes = MakeLines({{Carton{100, 100, 100}, 1000}});
    return cubes;
}
}  // namespace

TEST(WallPattern, DefaultIsNoWallAndBuildsNothing)
{
    const CGoodsQtyArray goods = TwoGoods();
    const CWallPattern p;
    EXPECT_EQ(p.type, 0);
    for (const CWallBlock& b : p.blocks)
        EXPECT_EQ(b, (CWallBlock{-1, 0, 0, 0, 0}));
    EXPECT_EQ(p.GetLoadedVolume(goods), 0.0);
    EXPECT_EQ(p.GetExtentX(goods), 0.0);
    EXPECT_EQ(p.GetExtentY(goods), 0.0);
    EXPECT_EQ(p.GetExtentZ(goods), 0.0);
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    p.Materialize(blocks, spaces, goods, MakeSpace(5000, 2000, 2000));
    EXPECT_EQ(blocks.GetSize(), 0);
    EXPECT_EQ(spaces.GetSize(), 0);
}

TEST(WallPattern, TypeOneMeasures)
{
    const CGoodsQtyArray goods = TwoGoods();
    const CWallPattern p(CWallBlock{0, 4, 3, 2, 0}, 1);
    // 4 x 3 x 2 = 24 boxes of 60,000,000 mm³; the extents are 4 x 500, 3 x 400 and 2 x 300.
    EXPECT_EQ(p.GetLoadedVolume(goods), 24 * 60000000.0);
    EXPECT_EQ(p.GetExtentX(goods), 2000.0);
    EXPECT_EQ(p.GetExtentY(goods), 1200.0);
    EXPECT_EQ(p.GetExtentZ(goods), 600.0);
}

TEST(WallPattern, VolumeCountsOnlyTheSlotsTheTypeUses)
{
    const CGoodsQtyArray goods = TwoGoods();
    const CWallBlock a{0, 1, 1, 1, 0};  // 60,000,000
    const CWallBlock b{1, 1, 1, 1, 0};  // 20,000,000
    // Slots alternate between the two goods, so changing only the type changes how many slots
    // count: type 1 uses one, type 3 two (80e6), type 9 three (a + b + a = 140e6), type 12 all
    // four.
    CWallPattern p(a, b, a, b, 1);
    EXPECT_EQ(p.GetLoadedVolume(goods), 60000000.0);
    p.type = 3;
    EXPECT_EQ(p.GetLoadedVolume(goods), 80000000.0);
    p.type = 9;
    EXPECT_EQ(p.GetLoadedVolume(goods), 140000000.0);
    p.type = 12;
    EXPECT_EQ(p.GetLoadedVolume(goods), 160000000.0);
    // Orientation C of goods 1 puts its 200 mm height across.
    EXPECT_EQ(CWallBlock({1, 2, 3, 1, 2}).GetExtentY(goods), 600.0);
}

TEST(WallPattern, ExtentsByType)
{
    struct Case
    {
        int type;
        std::initializer_list<std::array<std::uint32_t, 3>> slots;  // slot extents x, y, z in mm
        double x, y, z;
    };
    // Type 5 shows the x extent is the larger of the base length and the two uppers in line: 600 +
    // 500 = 1100 beats a 1000 base, but a 1200 base wins; z is 500 plus the taller upper, 400.
    // Type 2 adds its second slot across (800 + 300), type 3 adds it upward (500 + 900).
    const Case cases[] = {
        {5, {{1000, 400, 500}, {600, 300, 200}, {500, 200, 400}}, 1100, 400, 900},
        {5, {{1200, 400, 500}, {600, 300, 200}, {500, 200, 400}}, 1200, 400, 900},
        {8, {{600, 800, 500}, {600, 700, 900}, {600, 600, 300}}, 600, 2100, 900},
        {10, {{600, 800, 500}, {600, 700, 900}, {600, 500, 300}, {500, 900, 200}}, 600, 1600, 1200},
        {10, {{600, 800, 1500}, {600, 700, 900}, {600, 500, 300}, {500, 900, 200}}, 600, 1600, 1700},
        {2, {{600, 800, 500}, {700, 300, 900}}, 700, 1100, 900},
        {3, {{600, 800, 500}, {700, 300, 900}}, 700, 800, 1400},
        {4, {{600, 800, 500}, {700, 300, 900}, {500, 600, 300}}, 700, 900, 1400},
        {6, {{600, 800, 500}, {700, 300, 900}, {500, 900, 300}}, 700, 900, 1700},
        {7, {{600, 800, 500}, {700, 300, 900}, {500, 400, 300}}, 700, 1200, 1200},
        {9, {{600, 800, 500}, {700, 300, 900}, {500, 400, 300}}, 1200, 1200, 900},
        {11, {{600, 800, 500}, {700, 300, 900}, {500, 400, 300}, {900, 900, 200}}, 1200, 1300, 900},
        {12, {{600, 800, 500}, {700, 300, 900}, {500, 400, 300}, {900, 900, 200}}, 900, 1600, 900},
    };
    for (const Case& c : cases)
    {
        const CWallPattern p = CubePattern(c.type, c.slots);
        SCOPED_TRACE(Describe(p));
        EXPECT_EQ(p.GetExtentX(Cubes()), c.x);
        EXPECT_EQ(p.GetExtentY(Cubes()), c.y);
        EXPECT_EQ(p.GetExtentZ(Cubes()), c.z);
    }
}

TEST(WallPattern, UnknownTypeMeasuresNothingAndBuildsNothing)
{
    const CGoodsQtyArray goods = TwoGoods();
    // Types below 1 and above 12 measure and build as no wall even though their slots name valid
    // lines.
    for (int type : {-1, 13, 1000})
    {
        CWallPattern p(CWallBlock{0, 2, 2, 2, 0}, CWallBlock{0, 1, 1, 1, 0}, type);
        EXPECT_EQ(p.GetLoadedVolume(goods), 0.0);
        EXPECT_EQ(p.GetExtentX(goods), 0.0);
        EXPECT_EQ(p.GetExtentY(goods), 0.0);
        EXPECT_EQ(p.GetExtentZ(goods), 0.0);
        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        p.Materialize(blocks, spaces, goods, MakeSpace(5000, 2000, 2000));
        EXPECT_EQ(blocks.GetSize(), 0);
        EXPECT_EQ(spaces.GetSize(), 0);
    }
}

TEST(WallPattern, LineOutsideTheListBuildsNothing)
{
    const CGoodsQtyArray goods = TwoGoods();
    for (std::int32_t index : {-1, 2, 99})
    {
        // Slot 1 names a line that is not in the two-line list.
        const CWallPattern p(CWallBlock{0, 1, 1, 1, 0}, CWallBlock{index, 1, 1, 1, 0}, 2);
        EXPECT_EQ(p.GetLoadedVolume(goods), 60000000.0);  // the named slot alone
        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        p.Materialize(blocks, spaces, goods, MakeSpace(5000, 2000, 2000));
        // The whole pattern is refused, not just the bad slot, so the valid first slot is not
        // built either.
        EXPECT_EQ(blocks.GetSize(), 0);
        EXPECT_EQ(spaces.GetSize(), 0);
    }
    // An orientation code above 5 is refused the same way.
    const CWallPattern bad(CWallBlock{0, 1, 1, 1, 6}, 1);
    EXPECT_EQ(bad.GetLoadedVolume(goods), 0.0);
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    bad.Materialize(blocks, spaces, goods, MakeSpace(5000, 2000, 2000));
    EXPECT_EQ(blocks.GetSize(), 0);
}

TEST(WallPattern, ArchiveFormIs72BytesWithEmptySlots)
{
    // The second slot's count 0x01020304 shows the byte order: it is stored as 04 03 02 01,
    // little-endian.
    const CWallPattern p(CWallBlock{3, 7, 2, 1, 5}, CWallBlock{0, 0x01020304u, 9, 8, 4}, 2);
    const std::vector<std::uint8_t> bytes = StoredBytes(p);
    // A 4-byte type, then four slots of four 4-byte integers and a 1-byte orientation: 4 + 4 x 17
    // = 72 bytes, with the unused slots written as -1 and zeros.
    EXPECT_EQ(bytes, HexBytes("02000000"
                              "03000000 07000000 02000000 01000000 05"
                              "00000000 04030201 09000000 08000000 04"
                              "FFFFFFFF 00000000 00000000 00000000 00"
                              "FFFFFFFF 00000000 00000000 00000000 00"));
    EXPECT_EQ(bytes.size(), CWallPattern::kMinArchiveBytes);
    // Every field starts different from p, so the load must overwrite all of them, empty slots
    // included.
    CWallPattern back(CWallBlock{9, 9, 9, 9, 1}, CWallBlock{9, 9, 9, 9, 1}, CWallBlock{9, 9, 9, 9, 1},
                      CWallBlock{9, 9, 9, 9, 1}, 11);
    LoadBytes(bytes, back);
    EXPECT_EQ(back, p);
    // Each shorter prefix of the 72 bytes must fail to load.
    ExpectEveryPrefixFails<CWallPattern>(bytes);
}
