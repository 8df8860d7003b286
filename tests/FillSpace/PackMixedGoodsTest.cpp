/*
 * Tests the mixed-goods packer, which loads goods lines into a container group by group in space
 * order. Pack runs the packer at one level and expects it to return 1, and List builds CGoodsQty
 * lines from Line records that point at shared goods. Each test checks the load with IsSoundLoad
 * and counts boxes per goods with Placed; where needed, it repeats the call or compares the result
 * with a single-goods packer through SameResult. The cases cover space-order groups, goods and
 * containers that can never be used, huge counts, levels outside 1 to 5 and the one-line
 * single-goods retry.
 */
#include "Element/FillSpace/PackMixedGoods.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Element/FillSpace/PackSingleGoods.h"
#include "MixedLoadCheck.h"
#include "MixedTestRecords.h"

namespace
{

using mixedtest::IsSoundLoad;
using mixedtest::MakeContainer;
using mixedtest::MakeGoods;
using mixedtest::MakeGoodsAllowing;
using mixedtest::Placed;
using mixedtest::SameResult;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The largest 32-bit count; two such lines of the same goods together pass 32 bits.
constexpr std::uint32_t kMaxCount = std::numeric_limits<std::uint32_t>::max();

// Blocks and spaces of one call; Pack checks the return code itself.
struct Load
{
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
};

Load Pack(const CContainerData& container, const CGoodsQtyArray& goods, int level = 1)
{
    CAlgoSettings settings;
    settings.ComputeLevel = level;
    Load load;
    // Every call through Pack must return 1, even for empty lists, unplaceable goods and bad
    // levels.
    EXPECT_EQ(PackMixedGoods(container, goods, load.blocks, load.spaces, settings), 1);
    return load;
}

struct Line
{
    // The pointed-to goods must outlive the List call, which copies them into each CGoodsQty.
    const CBoxData* goods;
    std::uint32_t count;
    std::uint32_t spaceOrder;
};

CGoodsQtyArray List(const std::vector<Line>& lines)
{
    CGoodsQtyArray list;
    for (const Line& line : lines)
        list.Add(CGoodsQty(*line.goods, line.count, line.spaceOrder));
    return list;
}

// A 1 m cube: eight 500 mm cubes or sixty-four 250 mm cubes tile it.
const CContainerData kCube = MakeContainer(1000, 1000, 1000);
const CBoxData kCube500 = MakeGoods(500, 500, 500, "500");
const CBoxData kCube250 = MakeGoods(250, 250, 250, "250");
// Only one 600 mm cube fits the 1 m cube, because two would need 1200 mm on some axis.
const CBoxData kCube600 = MakeGoods(600, 600, 600, "600");
// A thousand 100 mm cubes tile the 1 m cube, 10 on each axis.
const CBoxData kCube100 = MakeGoods(100, 100, 100, "100");

struct Expected
{
    const CBoxData* goods;
    std::uint64_t boxes;
};

TEST(PackMixedGoods, SpaceOrderCases)
{
    struct Case
    {
        const char* what;
        std::vector<Line> lines;
        std::vector<Expected> placed;
        // When unset, the spaces are not checked; otherwise the value is compared with whether any
        // space came out.
        std::optional<bool> spacesEmpty;
    };
    // For example, in the second case only 8 of the nine 500 mm cubes fit, so the order 5 group
    // never finishes and the order 3 line gets no box.
    const std::vector<Case> cases = {
        {"orders 5 and 3, both fit",
         {{&kCube250, 8, 3}, {&kCube500, 4, 5}},
         {{&kCube500, 4}, {&kCube250, 8}},
         {}},
        {"order 5 cannot all be placed: nothing of order 3, no spaces out",
         {{&kCube500, 9, 5}, {&kCube250, 8, 3}},
         {{&kCube500, 8}, {&kCube250, 0}},
         true},
        {"equal orders form one group",
         {{&kCube600, 10, 2}, {&kCube100, 5, 2}},
         {{&kCube600, 1}, {&kCube100, 5}},
         {}},
        {"the same goods at a higher order blocks the lower group",
         {{&kCube600, 10, 5}, {&kCube100, 5, 2}},
         {{&kCube600, 1}, {&kCube100, 0}},
         true},
        {"empty list", {}, {}, true},
        {"a line of count 0 blocks nothing",
         {{&kCube500, 0, 5}, {&kCube250, 8, 3}},
         {{&kCube500, 0}, {&kCube250, 8}},
         {}},
        {"the same goods twice in one group",
         {{&kCube250, 3, 4}, {&kCube250, 4, 4}},
         {{&kCube250, 7}},
         {}},
        {"the same goods under two orders, the lower listed first",
         {{&kCube250, 3, 3}, {&kCube250, 2, 5}, {&kCube500, 2, 5}},
         {{&kCube250, 5}, {&kCube500, 2}},
         {}},
        {"only count 0 lines", {{&kCube500, 0, 1}, {&kCube250, 0, 1}}, {}, true},
    };
    for (const Case& c : cases)
    {
        const CGoodsQtyArray goods = List(c.lines);
        for (int level = 1; level <= 5; ++level)
        {
            SCOPED_TRACE(std::string(c.what) + ", level " + std::to_string(level));
            const Load load = Pack(kCube, goods, level);
            EXPECT_TRUE(IsSoundLoad(kCube, goods, load.blocks, load.spaces));
            for (const Expected& e : c.placed)
                EXPECT_EQ(Placed(load.blocks, *e.goods), e.boxes) << e.goods->NAME;
            // An empty expectation list means that no block at all may come out.
            if (c.placed.empty())
            {
                EXPECT_EQ(load.blocks.GetSize(), 0);
            }
            if (c.spacesEmpty)
            {
                EXPECT_EQ(load.spaces.GetSize() == 0, *c.spacesEmpty);
            }
            // A second call on the same list must give the identical result at every level.
            const Load again = Pack(kCube, goods, level);
            EXPECT_TRUE(SameResult(load.blocks, load.spaces, again.blocks, again.spaces));
        }
    }
}

TEST(PackMixedGoods, HigherOrderBlocksComeFirst)
{
    // Three orders interleaved in the list; each group must be placed before the next starts.
    const CBoxData a = MakeGoods(300, 200, 150, "a");
    const CBoxData b = MakeGoods(250, 250, 120, "b");
    const CBoxData c = MakeGoods(180, 160, 140, "c");
    const CContainerData container = MakeContainer(2400, 1200, 1000);
    // The list order is 1, 7, 4, and IsSoundLoad checks that the blocks come out in the order 7,
    // then 4, then 1.
    const CGoodsQtyArray goods = List({{&c, 20, 1}, {&a, 20, 7}, {&b, 20, 4}});
    for (int level = 1; level <= 5; ++level)
    {
        SCOPED_TRACE(level);
        const Load load = Pack(container, goods, level);
        EXPECT_TRUE(IsSoundLoad(container, goods, load.blocks, load.spaces));
        EXPECT_EQ(Placed(load.blocks, a), 20u);
        EXPECT_EQ(Placed(load.blocks, b), 20u);
        EXPECT_EQ(Placed(load.blocks, c), 20u);
    }
}

TEST(PackMixedGoods, LeavesTheListAloneAndReplacesOldOutputs)
{
    const CGoodsQtyArray goods = List({{&kCube250, 3, 3}, {&kCube250, 2, 5}, {&kCube500, 2, 5}, {&kCube100, 0, 1}});
    // A copy that shows the call leaves its input list unchanged.
    const CGoodsQtyArray before = goods;
    const Load fresh = Pack(kCube, goods);

    Load reused;
    // A stale block and space must be replaced, not appended to, so the result matches a fresh
    // call.
    reused.blocks.Add(CPlacedBlock(kCube600, 0, 1, 1, 1, CPoint3D(0, 0, 0)));
    reused.spaces.Add(CPlacement(5, 5, 5, 0, 0, 0, 0));
    CAlgoSettings settings;
    settings.ComputeLevel = 1;
    PackMixedGoods(kCube, goods, reused.blocks, reused.spaces, settings);
    EXPECT_TRUE(SameResult(fresh.blocks, fresh.spaces, reused.blocks, reused.spaces));

    ASSERT_EQ(goods.GetSize(), before.GetSize());
    for (int i = 0; i < goods.GetSize(); ++i)
    {
        EXPECT_EQ(goods[i].goods, before[i].goods);
        EXPECT_EQ(goods[i].count, before[i].count);
        EXPECT_EQ(goods[i].spaceOrder, before[i].spaceOrder);
    }

    // An empty list empties outputs that held an older result.
    PackMixedGoods(kCube, CGoodsQtyArray(), reused.blocks, reused.spaces, settings);
    EXPECT_EQ(reused.blocks.GetSize(), 0);
    EXPECT_EQ(reused.spaces.GetSize(), 0);
}

TEST(PackMixedGoods, LinesThatCanNeverBePlaced)
{
    CBoxData tooLong = MakeGoods(1100, 100, 100, "too long");
    CBoxData noOrientation = MakeGoodsAllowing(100, 100, 100, 0u, "no orientation");
    CBoxData zero = MakeGoods(0, 100, 100, "zero");
    // The two negative sizes multiply to a positive volume, yet the goods must still place
    // nothing.
    CBoxData negative = MakeGoods(-100, -100, 100, "negative");
    CBoxData notANumber = MakeGoods(100, kNaN, 100, "NaN");
    // Only bit 0 of the mask is set, so orientation code 0 is the only one allowed, and the test
    // expects it to fit nowhere in the cube.
    CBoxData lyingOnly = MakeGoodsAllowing(100, 100, 1200, 0b000001u, "upright only, too tall");
    for (const CBoxData* bad : {&tooLong, &noOrientation, &zero, &negative, &notANumber, &lyingOnly})
    {
        for (int level = 1; level <= 5; ++level)
        {
            SCOPED_TRACE(bad->NAME + ", level " + std::to_string(level));
            // In the same group as good goods: the good goods still load.
            const CGoodsQtyArray together = List({{bad, 5, 3}, {&kCube250, 8, 3}});
            const Load load = Pack(kCube, together, level);
            EXPECT_TRUE(IsSoundLoad(kCube, together, load.blocks, load.spaces));
            EXPECT_EQ(Placed(load.blocks, *bad), 0u);
            EXPECT_EQ(Placed(load.blocks, kCube250), 8u);

            // Above good goods: its group never empties, so nothing else starts.
            const CGoodsQtyArray above = List({{bad, 5, 5}, {&kCube250, 8, 3}});
            const Load blocked = Pack(kCube, above, level);
            EXPECT_EQ(blocked.blocks.GetSize(), 0);
            EXPECT_EQ(blocked.spaces.GetSize(), 0);

            // Alone: the one-line retry from level 3 places nothing either.
            const CGoodsQtyArray alone = List({{bad, 5, 0}});
            const Load single = Pack(kCube, alone, level);
            EXPECT_EQ(single.blocks.GetSize(), 0);
        }
    }
}

TEST(PackMixedGoods, ContainersWithoutUsableRoom)
{
    const double inf = std::numeric_limits<double>::infinity();
    const CGoodsQtyArray two = List({{&kCube250, 8, 3}, {&kCube500, 4, 5}});
    const CGoodsQtyArray one = List({{&kCube250, 8, 3}});
    // The containers have zero width, a negative length, a NaN height, an infinite length, and a
    // 200 mm length that is too short for a 250 mm cube.
    for (const CContainerData& container : {MakeContainer(1000, 0, 1000), MakeContainer(-1000, 1000, 1000),
                                            MakeContainer(1000, 1000, kNaN), MakeContainer(inf, 1000, 1000),
                                            MakeContainer(200, 1000, 1000)})
    {
        for (int level = 1; level <= 5; ++level)
        {
            SCOPED_TRACE(std::to_string(container.REAL_L) + " x " + std::to_string(container.REAL_W) + " x "
                         + std::to_string(container.REAL_H) + ", level " + std::to_string(level));
            for (const CGoodsQtyArray* goods : {&two, &one})
            {
                const Load load = Pack(container, *goods, level);
                EXPECT_EQ(load.blocks.GetSize(), 0);
                EXPECT_EQ(load.spaces.GetSize(), 0);
            }
        }
    }
}

TEST(PackMixedGoods, HugeCounts)
{
    // The largest count: what fits is placed and the counts never wrap.
    const CGoodsQtyArray goods = List({{&kCube100, kMaxCount, 2}, {&kCube100, kMaxCount, 2}, {&kCube250, 1, 1}});
    for (int level = 1; level <= 5; ++level)
    {
        SCOPED_TRACE(level);
        const Load load = Pack(kCube, goods, level);
        EXPECT_TRUE(IsSoundLoad(kCube, goods, load.blocks, load.spaces));
        EXPECT_EQ(Placed(load.blocks, kCube100), 1000u);
        EXPECT_EQ(Placed(load.blocks, kCube250), 0u);
    }
}

TEST(PackMixedGoods, LevelsOutsideOneToFive)
{
    const CGoodsQtyArray two = List({{&kCube250, 8, 3}, {&kCube500, 4, 5}});
    const CGoodsQtyArray one = List({{&kCube250, 100, 3}});
    for (const int level : {0, -1, 6, 1000})
    {
        SCOPED_TRACE(level);
        EXPECT_EQ(Pack(kCube, two, level).blocks.GetSize(), 0);

        const Load single = Pack(kCube, one, level);
        // Levels 0 and -1 place nothing even for a single line; levels 6 and 1000 go on to the
        // comparison.
        if (level <= 2)
        {
            EXPECT_EQ(single.blocks.GetSize(), 0);
            continue;
        }
        // Above 5 only the single-goods retry places anything: it is taken as it is.
        CAlgoSettings settings;
        settings.ComputeLevel = level;
        Load expected;
        PackSingleGoodsWrapper(kCube250, kCube, expected.blocks, expected.spaces, settings);
        // Sixty-four 250 mm cubes tile the 1 m cube, 4 on each axis.
        EXPECT_EQ(expected.blocks.GetBoxCount(), 64);
        EXPECT_TRUE(SameResult(expected.blocks, expected.spaces, single.blocks, single.spaces));
        EXPECT_TRUE(IsSoundLoad(kCube, one, single.blocks, single.spaces));
    }
}

} // namespace

namespace
{

// The boxes of one line loaded by the wall loop alone: a second line of goods that fits nowhere,
// at a lower space order, leaves the first group's loading as it is but turns the retry off.
Load WallsOnly(const CContainerData& container, const CBoxData& goods, std::uint32_t count, int level)
{
    // Static, so the pointer kept in the Line record stays valid after the call; a 5 m cube fits
    // none of these containers.
    static const CBoxData nowhere = MakeGoods(5000, 5000, 5000, "nowhere");
    return Pack(container, List({{&goods, count, 2}, {&nowhere, 1, 1}}), level);
}

TEST(PackMixedGoods, OneLineSingleGoodsRetry)
{
    // Cartons whose walls leave more room unused than the single-goods packer does.
    const CBoxData goods = MakeGoods(430, 270, 190, "carton");
    CAlgoSettings level3;
    level3.ComputeLevel = 3;
    Load single;
    ASSERT_EQ(PackSingleGoodsWrapper(goods, kCube, single.blocks, single.spaces, level3), 1);
    // The level-3 single load's box count is the threshold the cases are built around.
    const std::uint32_t singleCount = static_cast<std::uint32_t>(single.blocks.GetBoxCount());

    struct Case
    {
        const char* what;
        std::uint32_t count;
        int level;
        bool retryTaken;
    };
    // The retry is expected only when the single load does not exceed the line's count;
    // singleCount - 1 is the case where it would place too many.
    const std::vector<Case> cases = {
        {"level 3, the single load reaches the count exactly", singleCount, 3, true},
        {"level 3, a count above the single load", singleCount + 5, 3, true},
        {"level 3, the single load would pass the count", singleCount - 1, 3, false},
        {"level 5, the single load reaches the count", singleCount, 5, true},
        {"level 2: no retry", singleCount, 2, false},
        {"level 1: no retry", singleCount, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CGoodsQtyArray one = List({{&goods, c.count, 2}});
        const Load walls = WallsOnly(kCube, goods, c.count, c.level);
        // The fixture is only meaningful when the walls fall short of both counts.
        ASSERT_LT(static_cast<std::uint32_t>(walls.blocks.GetBoxCount()), std::min(c.count, singleCount));

        const Load load = Pack(kCube, one, c.level);
        EXPECT_TRUE(IsSoundLoad(kCube, one, load.blocks, load.spaces));
        // At level 3 the result must equal the level-3 single load exactly; at level 5 only the
        // box count is compared, since the reference was packed at level 3.
        if (c.retryTaken && c.level == 3)
        {
            EXPECT_TRUE(SameResult(single.blocks, single.spaces, load.blocks, load.spaces));
        }
        else if (c.retryTaken)
        {
            EXPECT_EQ(static_cast<std::uint32_t>(load.blocks.GetBoxCount()), singleCount);
        }
        else
        {
            // Without the retry, the result equals the wall loop's load of the same line at the
            // same level.
            EXPECT_TRUE(SameResult(walls.blocks, walls.spaces, load.blocks, load.spaces));
        }
    }
}

} // namespace
